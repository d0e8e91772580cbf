// The C++ side of the browser's HTTP client (web_fetch.cpp): fetch() with a time-out, no cookies, no
// redirect to another scheme, the reply read up to a bound; replies wait here for the next poll.
mergeInto(LibraryManager.library, {
  $vantoroFetchState: function () {
    if (!Module.vantoroFetch) Module.vantoroFetch = { live: new Map(), replies: [] };
    return Module.vantoroFetch;
  },

  // The body up to `maxBytes`, read as it streams in and stopped the moment it goes past.
  $vantoroReadCapped: async function (response, maxBytes) {
    const declared = Number(response.headers.get('Content-Length'));
    if (declared > maxBytes) throw new RangeError('the reply is larger than ' + maxBytes + ' bytes');
    const bytes = new Uint8Array(maxBytes);
    let length = 0;
    if (!response.body) return bytes.subarray(0, 0);
    const reader = response.body.getReader();
    for (;;) {
      const chunk = await reader.read();
      if (chunk.done) return bytes.subarray(0, length);
      if (length + chunk.value.length > maxBytes) {
        reader.cancel();
        throw new RangeError('the reply is larger than ' + maxBytes + ' bytes');
      }
      bytes.set(chunk.value, length);
      length += chunk.value.length;
    }
  },

  vantoro_fetch_start__deps: ['$vantoroFetchState', '$vantoroReadCapped'],
  vantoro_fetch_start__proxy: 'sync',
  vantoro_fetch_start: function (id, post, urlText, bodyText, timeoutMs, maxBytes) {
    const state = vantoroFetchState();
    const url = UTF8ToString(urlText);
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    state.live.set(id, { controller, timer });
    const land = (reply) => {
      if (!state.live.has(id)) return;
      clearTimeout(timer);
      state.live.delete(id);
      state.replies.push(Object.assign({ id, status: 0, body: new Uint8Array(0), error: '' }, reply));
      if (typeof Module.vantoroWake === 'function') Module.vantoroWake();
    };
    // No cookies or stored credentials go out, and the page's address stays home.
    const init = { method: post ? 'POST' : 'GET', credentials: 'omit', redirect: 'follow', cache: 'no-store',
                   referrerPolicy: 'no-referrer', signal: controller.signal };
    if (post) {
      init.body = UTF8ToString(bodyText);
      init.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
    }
    (async () => {
      const response = await fetch(url, init);
      // The form carries the device id; a redirect may not move it to another scheme.
      if (response.redirected && new URL(response.url).protocol !== new URL(url).protocol) {
        throw new TypeError('the server redirected to another scheme');
      }
      const body = await vantoroReadCapped(response, maxBytes);
      land({ status: response.status, body });
    })().catch((error) => {
      if (controller.signal.aborted) return land({ error: 'the request timed out' });
      if (error instanceof RangeError) return land({ error: error.message });
      // A network that is down and a server that does not allow this page (CORS) look alike here.
      land({ error: 'the server could not be reached or does not allow this page: ' + error.message });
    });
  },

  vantoro_fetch_abandon__deps: ['$vantoroFetchState'],
  vantoro_fetch_abandon__proxy: 'sync',
  vantoro_fetch_abandon: function (id) {
    const state = vantoroFetchState();
    const live = state.live.get(id);
    if (live) {
      state.live.delete(id);
      clearTimeout(live.timer);
      live.controller.abort();
    }
    state.replies = state.replies.filter((reply) => reply.id !== id);
  },

  vantoro_fetch_replies_waiting__deps: ['$vantoroFetchState'],
  vantoro_fetch_replies_waiting__proxy: 'sync',
  vantoro_fetch_replies_waiting: function () {
    return vantoroFetchState().replies.length;
  },

  // Hands over the oldest reply: its id and status, and its body and error in memory the caller frees.
  vantoro_fetch_next_reply__deps: ['$vantoroFetchState', '$vantoroNewText', 'malloc'],
  vantoro_fetch_next_reply__proxy: 'sync',
  vantoro_fetch_next_reply: function (idOut, statusOut, bodyOut, bodyLengthOut, errorOut) {
    const reply = vantoroFetchState().replies.shift();
    if (!reply) return 0;
    const body = _malloc(Math.max(1, reply.body.length));
    HEAPU8.set(reply.body, body);
    HEAP32[idOut >> 2] = reply.id;
    HEAP32[statusOut >> 2] = reply.status;
    HEAP32[bodyOut >> 2] = body;
    HEAP32[bodyLengthOut >> 2] = reply.body.length;
    HEAP32[errorOut >> 2] = vantoroNewText(reply.error);
    return 1;
  },
});
