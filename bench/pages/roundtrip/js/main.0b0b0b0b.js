// Times get_app_data through the bridge and reports the median to the benchmark's collector,
// which "/env.js" names.
const runs = 300;
const times = [];
for (let i = 0; i < runs; i += 1) {
  const start = performance.now();
  await window.__VELTO_INTERNALS__.invoke('get_app_data', {});
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
await fetch(`${window.collector}/report`, {
  method: 'POST',
  body: JSON.stringify({ runs, median: times[runs >> 1], p90: times[Math.floor(runs * 0.9)] }),
});
