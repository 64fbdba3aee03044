// Appended to the benchmark program's "/env.js": from the question sent to the answer's end
// painted, the longest stretch the page's event loop was held (a heartbeat every 5 ms) and the
// total time, reported to the simulator's request log at "/bench/markdown-render".
(() => {
  const sim = window.env.LUMENTRIX_API_HOST.replace(/\/lumentrix$/, '');
  let asked = null;
  let longest = 0;
  let last = performance.now();
  const beat = () => {
    const now = performance.now();
    if (asked !== null) longest = Math.max(longest, now - last);
    last = now;
    setTimeout(beat, 5);
  };
  beat();
  const fetched = window.fetch;
  window.fetch = (input, init) => {
    if (String(input instanceof Request ? input.url : input).includes('/query-executions')) {
      asked = performance.now();
      longest = 0;
      last = asked;
      const done = new MutationObserver(() => {
        if (!document.querySelector('.tvq-chat-message__actions')) return;
        done.disconnect();
        requestAnimationFrame(() =>
          setTimeout(() => {
            const total = performance.now() - asked;
            fetched(`${sim}/bench/markdown-render`, { method: 'POST', body: JSON.stringify({ total, longest }) });
          }),
        );
      });
      done.observe(document.body, { subtree: true, childList: true });
    }
    return fetched(input, init);
  };
})();
