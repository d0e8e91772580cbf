// The C++ side of the page's system services (web_system_services.cpp): new tabs, the goodbye page, the
// screen wake lock, the clipboard and the share sheet.
mergeInto(LibraryManager.library, {
  $vantoroSystemNotice: function (text) {
    const notice = document.getElementById('vantoro-notice');
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
  },

  vantoro_system_open_url__proxy: 'sync',
  vantoro_system_open_url: function (url) {
    // The opened page gets no handle back to this one and learns nothing of where it came from.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  vantoro_system_quit__proxy: 'sync',
  vantoro_system_quit: function () {
    // Replaced, so the back button does not lead into the game again.
    location.replace('goodbye.html');
  },

  $vantoroWakeLock: { wanted: false, lock: null, listening: false },

  $vantoroTakeWakeLock__deps: ['$vantoroWakeLock'],
  $vantoroTakeWakeLock: function () {
    const state = vantoroWakeLock;
    if (!state.wanted || state.lock || document.visibilityState !== 'visible') return;
    if (!navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then((lock) => {
      if (!state.wanted) {
        lock.release();
        return;
      }
      state.lock = lock;
      lock.addEventListener('release', () => {
        if (state.lock === lock) state.lock = null;
      });
    }).catch(() => {});
  },

  vantoro_system_keep_awake__deps: ['$vantoroWakeLock', '$vantoroTakeWakeLock'],
  vantoro_system_keep_awake__proxy: 'sync',
  vantoro_system_keep_awake: function (awake) {
    const state = vantoroWakeLock;
    state.wanted = !!awake;
    if (!state.listening) {
      // The browser lets the lock go whenever the page is hidden.
      state.listening = true;
      document.addEventListener('visibilitychange', vantoroTakeWakeLock);
    }
    if (state.wanted) {
      vantoroTakeWakeLock();
      return;
    }
    if (state.lock) {
      const lock = state.lock;
      state.lock = null;
      lock.release().catch(() => {});
    }
  },

  vantoro_system_write_clipboard__proxy: 'sync',
  vantoro_system_write_clipboard: function (text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(() => {});
    return 1;
  },

  vantoro_system_share__deps: ['$vantoroSystemNotice'],
  vantoro_system_share__proxy: 'sync',
  vantoro_system_share: function (textPointer) {
    const data = { text: UTF8ToString(textPointer) };
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
    navigator.share(data).catch((error) => {
      // Closing the sheet is the player's choice; a browser that would not open it gets the clipboard.
      if (error && error.name === 'AbortError') return;
      if (!navigator.clipboard || !navigator.clipboard.writeText) return;
      navigator.clipboard.writeText(data.text).then(
        () => vantoroSystemNotice('Copied to the clipboard \u2014 paste it to share'), () => {});
    });
    return 1;
  },
});
