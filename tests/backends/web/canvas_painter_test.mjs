// The page's painter (canvas_painter.library.js) read against the frame layout canvas_frame.h writes, on a
// recording 2D context: where texts, shapes and pictures land, what it keeps between frames, and that a
// picture still decoding is left out until it arrives and then asks for a repaint.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const libraryFile = new URL('../../../src/platform/backends/web/canvas_painter.library.js', import.meta.url);

// A 2D context that records what is drawn; text is half its size wide per character.
function recordingContext(canvas) {
  const calls = [];
  const ctx = {
    canvas, calls, fillStyle: '#000', font: '10px sans-serif', globalAlpha: 1, fontKerning: 'auto',
    sizeOfFont() { return parseFloat(this.font); },
    measureText(s) {
      const size = this.sizeOfFont();
      return { width: s.length * size / 2, fontBoundingBoxAscent: 0.8 * size, fontBoundingBoxDescent: 0.2 * size };
    },
    fillRect(...a) { calls.push(['fillRect', this.fillStyle, this.globalAlpha, ...a]); },
    fillText(s, x, y) { calls.push(['fillText', s, x, y, this.font, this.fillStyle, this.globalAlpha]); },
    drawImage(source, ...a) { calls.push(['drawImage', source, ...a]); },
    beginPath() {}, arc(...a) { calls.push(['arc', ...a]); }, roundRect(...a) { calls.push(['roundRect', ...a]); }, fill() { calls.push(['fill', this.fillStyle]); },
    createImageData(w, h) { return { width: w, height: h, data: new Uint8ClampedArray(w * h * 4) }; },
    putImageData(image) { canvas.pixels = image; },
    getImageData() { return { data: new Uint8ClampedArray(canvas.pixels.data) }; },
  };
  return ctx;
}

function scratchCanvas(w, h) {
  const c = { width: w, height: h, made: true };
  c.ctx = recordingContext(c);
  c.getContext = () => c.ctx;
  c.transferToImageBitmap = () => ({ bitmapOf: c, width: w, height: h });
  return c;
}

// The library in a context of its own, with the page and Emscripten's runtime stubbed around it.
function loadPainter({ files = {} } = {}) {
  const heap = new Uint8Array(1 << 16);
  const screen = { width: 0, height: 0, isConnected: true, listeners: {} };
  screen.ctx = recordingContext(screen);
  screen.getContext = () => screen.ctx;
  screen.addEventListener = (type, f) => { screen.listeners[type] = f; };
  const decoded = [];
  const woken = [];
  const library = {};
  const sandbox = {
    LibraryManager: { library },
    mergeInto: (target, source) => Object.assign(target, source),
    HEAPU8: heap,
    FS: { readFile(path) { if (!(path in files)) throw new Error('ENOENT'); return files[path]; } },
    document: { getElementById: (id) => (id === 'vantoro-screen' ? screen : null) },
    OffscreenCanvas: function (w, h) { return scratchCanvas(w, h); },
    Blob, TextDecoder, console, queueMicrotask, Math, Map, Uint32Array, Int32Array, Float32Array,
    createImageBitmap: (blob) => new Promise((resolve) => decoded.push({ blob, resolve })),
    wasmTable: { get: (f) => () => woken.push(f) },
  };
  vm.createContext(sandbox);
  vm.runInContext(readFileSync(libraryFile, 'utf8'), sandbox);
  sandbox.VantoroCanvas = library.$VantoroCanvas;
  return { library, heap, screen, decoded, woken };
}

// A frame in canvas_frame.h's layout, written into the heap at 1024 (words) and 32768 (string bytes).
const ops = { Rect: 0, RoundedRect: 1, Disc: 2, Ring: 3, Piece: 4, Cell: 5, Cross: 6, Text: 7, Image: 8 };
function writeFrame(heap, { background = 0xff000000, forget = false, strings = [], commands = [] }) {
  const wordsAt = 1024;
  const bytesAt = 32768;
  const words = [background >>> 0, commands.length, forget ? 1 : 0, strings.length];
  const bytes = [];
  for (const [id, s] of strings) {
    const utf8 = new TextEncoder().encode(s);
    words.push(id, bytes.length, utf8.length);
    bytes.push(...utf8);
  }
  const view = new DataView(heap.buffer);
  let at = wordsAt + words.length * 4;
  for (const c of commands) {
    const floats = c.op === ops.Image;
    const op = c.op | ((c.h || 0) << 8) | ((c.v || 0) << 12);
    view.setUint32(at, op, true);
    [c.x, c.y, c.w, c.h2].forEach((v, k) => (floats ? view.setFloat32(at + 4 + 4 * k, v, true) : view.setInt32(at + 4 + 4 * k, v, true)));
    view.setUint32(at + 20, c.colour >>> 0, true);
    if (floats) view.setFloat32(at + 24, c.param, true); else view.setInt32(at + 24, c.param || 0, true);
    view.setUint32(at + 28, c.string || 0, true);
    at += 32;
  }
  words.forEach((w, k) => view.setUint32(wordsAt + 4 * k, w, true));
  heap.set(bytes, bytesAt);
  return [wordsAt, (at - wordsAt) / 4, bytesAt];
}

function paint(p, frame, width = 400, height = 300) {
  p.screen.ctx.calls.length = 0;
  p.library.vantoro_canvas_paint(...writeFrame(p.heap, frame), width, height);
  return p.screen.ctx.calls;
}

const white = 0xffffffff;

test('texts sit on the desktop line box, aligned in their box, their strings kept from frame to frame', () => {
  const p = loadPainter();
  const text = (h, v, string) => ({ op: ops.Text, h, v, x: 10, y: 20, w: 200, h2: 100, colour: white, param: 20, string });
  const first = paint(p, {
    background: 0xff302010, strings: [[0, 'Hi'], [1, 'Ход']],
    commands: [text(0, 2, 0), text(1, 1, 1), text(2, 0, 0)],
  });
  assert.deepEqual(first[0], ['fillRect', 'rgb(16,32,48)', 1, 0, 0, 400, 300], 'the background first, opaque');
  // Size 20: ascent ceil(0.8 * 20) = 16, line height 20; "Hi" is 20 wide, "Ход" 30.
  const texts = first.filter((c) => c[0] === 'fillText').map((c) => c.slice(1, 4));
  assert.deepEqual(texts, [['Hi', 10, 20 + 80 + 16], ['Ход', 10 + 85, 20 + 40 + 16], ['Hi', 10 + 180, 36]]);
  assert.equal(p.screen.width, 400, 'the canvas takes the frame size');
  assert.equal(p.screen.ctx.fontKerning, 'none', 'glyphs at their own advances, as SDL_ttf sets them');

  const second = paint(p, { commands: [text(0, 0, 1)] });
  assert.equal(second.find((c) => c[0] === 'fillText')[1], 'Ход', 'a string sent once is named by number after');
  const forgotten = paint(p, { forget: true, strings: [[0, 'new']], commands: [text(0, 0, 0), text(0, 0, 1)] });
  assert.deepEqual(forgotten.filter((c) => c[0] === 'fillText').map((c) => c[1]), ['new'],
    'after the table starts over, an old number names nothing');
});

test('shapes: rectangles as given, round shapes from one sprite per size and colour', () => {
  const p = loadPainter();
  const cell = (x) => ({ op: ops.Cell, x, y: 0, w: 40, h2: 40, colour: 0xff0000ff });
  const calls = paint(p, {
    commands: [
      { op: ops.Rect, x: 1, y: 2, w: 3, h2: 4, colour: 0x8000ff00 },
      { op: ops.RoundedRect, x: 0, y: 0, w: 100, h2: 40, colour: white, param: 12 },
      cell(0), cell(40), cell(80),
    ],
  });
  assert.deepEqual(calls[1], ['fillRect', 'rgb(0,255,0)', 128 / 255, 1, 2, 3, 4], 'alpha as the global alpha');
  assert.deepEqual(calls[2], ['roundRect', 0, 0, 100, 40, 12]);
  const sprites = calls.filter((c) => c[0] === 'drawImage');
  assert.deepEqual(sprites.map((c) => c.slice(2)), [[0, 0], [40, 0], [80, 0]]);
  assert.ok(sprites.every((c) => c[1] === sprites[0][1]), 'the cells share one sprite');

  const discs = paint(p, {
    commands: [
      { op: ops.Disc, x: 0, y: 0, w: 96, h2: 96, colour: white },
      { op: ops.Disc, x: 10, y: 20, w: 600, h2: 400, colour: 0xff0000ff },
    ],
  });
  assert.equal(discs.filter((c) => c[0] === 'drawImage').length, 1, 'a small disc from its sprite');
  assert.deepEqual(discs.filter((c) => c[0] === 'arc'), [['arc', 310, 220, 200, 0, 2 * Math.PI]],
    'a large one filled as a path, inscribed in its box');

  const pixels = sprites[0][1].bitmapOf.pixels.data;
  const at = (x, y) => Array.from(pixels.slice((y * 40 + x) * 4, (y * 40 + x) * 4 + 4));
  assert.equal(at(20, 20)[3], 0, 'the hole is clear');
  assert.deepEqual(at(0, 0), [255, 0, 0, 255], 'the corner is the cell colour, opaque');
  assert.ok(at(20, 4)[0] < 255 && at(20, 4)[3] > 0, 'darker at the hole edge');
});

test('a picture shows once decoded, asks for a repaint then, fills from the left and is tinted once per colour', async () => {
  const png = new Uint8Array([137, 80, 78, 71]);
  const p = loadPainter({ files: { '/assets/images/bar.png': png } });
  p.library.vantoro_canvas_set_waker(7);
  const bar = (colour) => ({ op: ops.Image, x: 1.5, y: 2, w: 50, h2: 10, colour, param: 0.5, string: 0 });
  const before = paint(p, { strings: [[0, 'bar']], commands: [bar(white)] });
  assert.equal(before.filter((c) => c[0] === 'drawImage').length, 0, 'nothing while it decodes');
  assert.equal(p.library.vantoro_canvas_wants_repaint(), 0);

  const bitmap = { width: 4, height: 1 };
  p.decoded[0].resolve(bitmap);
  await new Promise((r) => setTimeout(r, 0));
  assert.deepEqual(p.woken, [7], 'the repaint listener is called');
  assert.equal(p.library.vantoro_canvas_take_repaint(), 1);

  const drawn = paint(p, { commands: [bar(white)] }).filter((c) => c[0] === 'drawImage');
  assert.deepEqual(drawn, [['drawImage', bitmap, 0, 0, 2, 1, 1.5, 2, 50, 10]], 'the left half of the picture');

  // A tinted copy multiplies the colours, as SDL's colour modulation does.
  const source = scratchCanvas(4, 1);
  const image = source.ctx.createImageData(4, 1);
  image.data.set([255, 255, 255, 255, 100, 200, 50, 128, 0, 0, 0, 0, 255, 0, 255, 255]);
  source.ctx.putImageData(image);
  const realScratch = p.library.$VantoroCanvas.scratch;
  p.library.$VantoroCanvas.scratch = (w, h) => {
    const c = realScratch(w, h);
    c.pixels = image;
    return c;
  };
  const tint = 0xff0080ff;  // red 255, green 128, blue 0
  const tinted = paint(p, { commands: [bar(tint), bar(tint)] }).filter((c) => c[0] === 'drawImage');
  assert.equal(tinted.length, 2);
  assert.equal(tinted[0][1], tinted[1][1], 'one copy per colour');
  assert.deepEqual(Array.from(tinted[0][1].bitmapOf.pixels.data.slice(0, 8)), [255, 128, 0, 255, 100, 100, 0, 128]);
});

test('a picture that is not there is left out, and the frame goes on', () => {
  const p = loadPainter();
  const calls = paint(p, {
    strings: [[0, 'missing']],
    commands: [
      { op: ops.Image, x: 0, y: 0, w: 10, h2: 10, colour: white, param: 1, string: 0 },
      { op: ops.Rect, x: 0, y: 0, w: 1, h2: 1, colour: white },
    ],
  });
  assert.equal(calls.filter((c) => c[0] === 'drawImage').length, 0);
  assert.equal(calls.at(-1)[0], 'fillRect');
  assert.equal(p.decoded.length, 0, 'nothing handed to the decoder');
});
