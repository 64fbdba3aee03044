// Times get_app_data through the bridge and reports the median to the benchmark.
const runs = 300;
const times = [];
for (let i = 0; i < runs; i += 1) {
  const start = performance.now();
  await window.__VELTO_INTERNALS__.invoke('get_app_data', {});
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
await fetch('http://127.0.0.1:@COLLECTOR_PORT@/report', {
  method: 'POST',
  body: JSON.stringify({ runs, median: times[runs >> 1], p90: times[Math.floor(runs * 0.9)] }),
});
