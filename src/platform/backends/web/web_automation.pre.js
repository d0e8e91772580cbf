// The page's automation (docs/automation.md): window.vantoro.run(script) plays a script on the browser's
// frames and answers {code, message}; dump() gives the snapshot as JSON text; ready settles once the
// first frame is painted. Scripts run one after another, in the order they were given.
(() => {
  let readyNow;
  let startedNow;
  const ready = new Promise((resolve) => (readyNow = resolve));
  const started = new Promise((resolve) => (startedNow = resolve));
  const waiting = new Map();
  let nextId = 1;
  let queue = Promise.resolve();

  Module.vantoroFirstPaint = () => readyNow();
  Module.vantoroStarted = () => startedNow();
  Module.vantoroScriptEnded = (id, code, message) => {
    const resolve = waiting.get(id);
    waiting.delete(id);
    if (resolve) resolve({ code, message });
  };

  function runNow(script) {
    return new Promise((resolve) => {
      const id = nextId++;
      waiting.set(id, resolve);
      // On the heap, not the stack ccall would use: a script may be long.
      const text = String(script);
      const size = lengthBytesUTF8(text) + 1;
      const at = Module._malloc(size);
      stringToUTF8(text, at, size);
      try {
        Module._vantoro_web_run(id, at);
      } finally {
        Module._free(at);
      }
    });
  }

  function run(script) {
    const result = queue.then(() => started).then(() => runNow(script));
    queue = result.catch(() => {});
    return result;
  }

  function dump() {
    return Module.ccall("vantoro_web_dump", "string", [], []);
  }

  if (typeof window !== "undefined") window.vantoro = Object.assign(window.vantoro || {}, { run, dump, ready });
})();
