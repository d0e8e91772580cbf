// Asks the browser's client hints for the real Android version and model before main runs, since
// Chrome's user agent string gives fixed ones; a browser without them goes by the user agent alone.
(() => {
  if (typeof window === 'undefined') return;
  const HINTS_TIMEOUT_MS = 1000;
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(() => {
    const data = navigator.userAgentData;
    if (!data || !data.getHighEntropyValues) return;
    addRunDependency('vantoro-device-hints');
    const timeout = new Promise((resolve) => setTimeout(() => resolve({}), HINTS_TIMEOUT_MS));
    Promise.race([data.getHighEntropyValues(['platformVersion', 'model']), timeout])
      .catch(() => ({}))
      .then((hints) => { Module.vantoroDeviceHints = hints; })
      .finally(() => removeRunDependency('vantoro-device-hints'));
  });
})();
