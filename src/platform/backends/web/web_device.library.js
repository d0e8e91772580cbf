// The C++ side of the device facts (web_device.cpp): what the browser says about itself.
mergeInto(LibraryManager.library, {
  vantoro_device_facts__deps: ['$vantoroNewText'],
  vantoro_device_facts__proxy: 'sync',
  vantoro_device_facts: function () {
    const hints = Module.vantoroDeviceHints || {};
    const data = navigator.userAgentData;
    return vantoroNewText(JSON.stringify({
      userAgent: navigator.userAgent || '',
      languages: navigator.languages && navigator.languages.length ? [...navigator.languages]
                                                                   : [navigator.language || ''],
      maxTouchPoints: navigator.maxTouchPoints || 0,
      platform: (data && data.platform) || '',
      platformVersion: hints.platformVersion || '',
      model: hints.model || '',
    }));
  },

  vantoro_device_online__proxy: 'sync',
  vantoro_device_online: function () {
    return navigator.onLine === false ? 0 : 1;
  },
});
