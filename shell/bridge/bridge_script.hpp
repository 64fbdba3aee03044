#pragma once
// The page side of the native bridge, run before the page's own scripts in the top frame of
// the application's own pages: `isVelto` and `__VELTO_INTERNALS__.invoke(cmd, args)`.
// Calls are POSTed to the IPC scheme; a call with an ArrayBuffer or typed array travels as
// raw bytes. The promise is fulfilled with the answer or rejected with the error text; the
// call never throws.

namespace velto {

inline constexpr const char* kBridgeScript = R"js((() => {
  if (window.top !== window.self || window.location.origin !== 'velto://localhost') return;
  const invoke = (cmd, args = {}) => {
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    let address;
    let body;
    try {
      address = 'ipc://localhost/' + (raw ? 'bytes/' : 'json/') + encodeURIComponent(String(cmd));
      body = raw ? args : JSON.stringify(args === undefined ? {} : args);
    } catch (error) {
      // What JSON cannot carry (a BigInt, a cycle) rejects the call like any other failure.
      return Promise.reject(error instanceof Error ? error.message : String(error));
    }
    return fetch(address, {
      method: 'POST',
      body,
      headers: { 'Content-Type': 'text/plain' },
      cache: 'no-store',
    }).then(async (response) => {
      const answer = JSON.parse(await response.text());
      if (response.ok) return answer;
      throw answer;
    });
  };
  const fixed = { writable: false, configurable: false, enumerable: false };
  Object.defineProperty(window, 'isVelto', { value: true, ...fixed });
  Object.defineProperty(window, '__VELTO_INTERNALS__', { value: Object.freeze({ invoke }), ...fixed });
})();)js";

inline constexpr const char* kIpcScheme = "ipc";

}  // namespace velto
