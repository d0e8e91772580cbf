// The page's side of WebAudioDevice (web_audio_device.h). The AudioContext is made, or resumed, by the
// player's first touch or key, as browsers allow no sooner; a voice played before then is dropped unless
// it loops, and the looping ones start once the context runs. Buffers hold their samples until a context
// exists to make them in.

const vantoroWebAudio = {
  $VantoroAudio: {
    // A touch activates the page on its release, a mouse button or a key on its press.
    gestures: ['pointerdown', 'pointerup', 'touchend', 'keydown'],
    Context: null,
    ctx: null,
    buffers: null,
    voices: null,
    listening: false,

    listen: function(on) {
      const A = VantoroAudio;
      if (A.listening === on) return;
      A.listening = on;
      for (const type of A.gestures) {
        if (on) window.addEventListener(type, A.unlock, {capture: true, passive: true});
        else window.removeEventListener(type, A.unlock, {capture: true});
      }
    },

    // From a touch or a key: the one moment a context may start.
    unlock: function() {
      const A = VantoroAudio;
      // A context made before the page is activated stays suspended, and the browser warns of it.
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      if (!A.ctx) {
        try {
          A.ctx = new A.Context({latencyHint: 'interactive'});
        } catch (e) {
          console.warn('no sound: the audio context could not be made (' + e + ')');
          A.listen(false);
          return;
        }
        // A phone may suspend the context again (a call, the page hidden): the next touch resumes it.
        A.ctx.addEventListener('statechange', () => {
          if (A.ctx.state === 'running') {
            A.listen(false);
            A.startWaiting();
          } else if (A.ctx.state !== 'closed') {
            A.listen(true);
          }
        });
      }
      if (A.ctx.state !== 'running') A.ctx.resume().catch(() => {});
      if (A.ctx.state === 'running') {
        A.listen(false);
        A.startWaiting();
      }
    },

    running: function() {
      return VantoroAudio.ctx !== null && VantoroAudio.ctx.state === 'running';
    },

    audioBuffer: function(id) {
      const b = VantoroAudio.buffers.get(id);
      if (!b.buffer) {
        b.buffer = VantoroAudio.ctx.createBuffer(1, b.samples.length, b.rate);
        b.buffer.getChannelData(0).set(b.samples);
        b.samples = null;
      }
      return b.buffer;
    },

    start: function(id, v) {
      const A = VantoroAudio;
      const source = A.ctx.createBufferSource();
      source.buffer = A.audioBuffer(v.buffer);
      source.loop = v.loop;
      const gain = A.ctx.createGain();
      gain.gain.value = v.volume;
      source.connect(gain).connect(A.ctx.destination);
      source.onended = () => {
        gain.disconnect();
        if (A.voices.get(id) === v) A.voices.delete(id);
      };
      v.source = source;
      v.gain = gain;
      source.start();
    },

    startWaiting: function() {
      const A = VantoroAudio;
      // No destructuring here: Emscripten's minifier mangles it.
      A.voices.forEach((v, id) => {
        if (!v.source) A.start(id, v);
      });
    },
  },

  vantoro_audio_open__deps: ['$VantoroAudio'],
  vantoro_audio_open: function() {
    const A = VantoroAudio;
    A.Context = typeof window !== 'undefined' ? (window.AudioContext || window.webkitAudioContext) : null;
    if (!A.Context) return 0;
    A.buffers = new Map();
    A.voices = new Map();
    A.listen(true);
    return 1;
  },

  vantoro_audio_close__deps: ['$VantoroAudio'],
  vantoro_audio_close: function() {
    const A = VantoroAudio;
    A.listen(false);
    for (const v of A.voices.values())
      if (v.source) v.source.stop();
    A.voices.clear();
    A.buffers.clear();
    if (A.ctx) A.ctx.close().catch(() => {});
    A.ctx = null;
  },

  vantoro_audio_buffer__deps: ['$VantoroAudio'],
  vantoro_audio_buffer: function(samples, frames, rate) {
    const pcm = new Int16Array(HEAPU8.buffer, samples, frames);
    const data = new Float32Array(frames);
    for (let i = 0; i < frames; ++i) data[i] = pcm[i] / 32768;
    const id = VantoroAudio.buffers.size + 1;
    VantoroAudio.buffers.set(id, {samples: data, rate: rate, buffer: null});
    return id;
  },

  vantoro_audio_play__deps: ['$VantoroAudio'],
  vantoro_audio_play: function(voice, buffer, volume, loop) {
    const A = VantoroAudio;
    const v = {buffer: buffer, volume: volume, loop: loop !== 0, source: null, gain: null};
    if (!A.running() && !v.loop) return;
    A.voices.set(voice, v);
    if (A.running()) A.start(voice, v);
  },

  vantoro_audio_volume__deps: ['$VantoroAudio'],
  vantoro_audio_volume: function(voice, volume) {
    const v = VantoroAudio.voices.get(voice);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  },

  vantoro_audio_stop__deps: ['$VantoroAudio'],
  vantoro_audio_stop: function(voice) {
    const v = VantoroAudio.voices.get(voice);
    if (!v) return;
    VantoroAudio.voices.delete(voice);
    if (v.source) v.source.stop();
  },

  // Calls a C++ function of one pointer later, from the page's event loop; a number to cancel it by.
  vantoro_audio_call_later: function(call, arg, ms) {
    return setTimeout(() => wasmTable.get(call)(arg), ms);
  },

  vantoro_audio_cancel_call: function(id) {
    clearTimeout(id);
  },
};

mergeInto(LibraryManager.library, vantoroWebAudio);
