/*
 * Holds the page side of the bridge as a raw string literal and substitutes the real local and IPC
 * origins into it on each call.
 */
#include "bridge/bridge_script.hpp"

#include <string_view>

#include "bridge/local_origin.hpp"

namespace velto {
namespace {

// The script stops in any frame other than the top one and on any other origin. The properties are
// non-writable and non-configurable, so page code cannot replace invoke. A response that is not ok
// rejects with its parsed body.
constexpr const char* kBridgeScript = R"js((() => {
  if (window.top !== window.self || window.location.origin !== 'LOCAL_ORIGIN') return;
  const invoke = (cmd, args = {}) => {
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    let address;
    let body;
    try {
      address = 'IPC_ORIGIN/' + (raw ? 'bytes/' : 'json/') + encodeURIComponent(String(cmd));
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

}  // namespace

std::string bridge_script() {
    std::string script = kBridgeScript;
    auto replace = [&script](std::string_view placeholder, std::string_view text) {
        // Each placeholder appears once in the script, and only the first occurrence is replaced.
        script.replace(script.find(placeholder), placeholder.size(), text);
    };
    replace("LOCAL_ORIGIN", kLocalOrigin);
    replace("IPC_ORIGIN", kIpcOrigin);
    return script;
}

}  // namespace velto
