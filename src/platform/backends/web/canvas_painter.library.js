// The page's side of the canvas painter (canvas_painter.h): decodes the frames canvas_frame.h encodes and
// draws them on #vantoro-screen with the 2D context, as the desktop painter draws: shapes from sprites
// made once per size and colour with the desktop's shading, texts in the browser's fonts placed on the
// desktop's line box, pictures from the game's PNGs (read from Emscripten's file system, decoded by the
// browser) tinted through copies made once per colour.

const vantoroCanvasPainter = {
  $VantoroCanvas__deps: ['$FS'],
  $VantoroCanvas: {
    // The desktop's fonts (assets/fonts.json) where the machine has them, else a phone's own; a character
    // none of them has falls back to the browser's choice for its script.
    family: '"DejaVu Sans", "Noto Sans", Roboto, "Droid Sans", "Helvetica Neue", Arial, "Droid Sans Fallback", ' +
        'NanumGothic, sans-serif',
    assetsDir: '/assets',
    maxSprites: 256,
    maxWidths: 2048,
    maxTints: 16,
    // Operations, as CanvasOp numbers them.
    opRect: 0, opRoundedRect: 1, opDisc: 2, opRing: 3, opPiece: 4, opCell: 5, opCross: 6, opText: 7, opImage: 8,

    canvas: null,
    ctx: null,
    measurer: null,
    shares: null,
    decoder: null,
    strings: null,
    fonts: null,
    sprites: null,
    spriteCount: 0,
    images: null,
    styles: null,
    fill: null,
    font: null,
    alpha: 1,
    wantsRepaint: false,
    waker: 0,
    wakeQueued: false,

    init: function() {
      if (VantoroCanvas.strings) return;
      VantoroCanvas.decoder = new TextDecoder();
      VantoroCanvas.strings = [];
      VantoroCanvas.fonts = new Map();
      VantoroCanvas.sprites = new Map();
      VantoroCanvas.images = new Map();
      VantoroCanvas.styles = new Map();
    },

    // A 2D canvas of its own, off the page: for sprites, tinted pictures and measuring.
    scratch: function(w, h) {
      if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    },

    // A finished scratch canvas as what draws fastest: a bitmap of its own where there is one, since a
    // canvas as the source is copied again at every draw.
    finished: function(c) {
      return c.transferToImageBitmap ? c.transferToImageBitmap() : c;
    },

    // Bytes of the shared heap as a string; the decoder takes no view of shared memory, hence the copy.
    text: function(ptr, length) {
      return VantoroCanvas.decoder.decode(HEAPU8.slice(ptr, ptr + length));
    },

    screen: function() {
      const V = VantoroCanvas;
      if (V.canvas && V.canvas.isConnected && V.ctx) return V.ctx;
      V.canvas = document.getElementById('vantoro-screen');
      V.ctx = V.canvas ? V.canvas.getContext('2d', {alpha: false}) : null;
      if (!V.ctx) return null;
      V.forgetState();
      V.canvas.addEventListener('contextrestored', () => {
        V.forgetState();
        V.askRepaint();
      });
      return V.ctx;
    },

    // The context's drawing state is reset by a resize or a restore: set it all again.
    forgetState: function() {
      const ctx = VantoroCanvas.ctx;
      if (ctx) {
        // SDL_ttf sets glyphs at their own advances: DejaVu Sans keeps its kerning where FreeType does not read it.
        ctx.fontKerning = 'none';
        ctx.textAlign = 'left';
        ctx.textBaseline = 'alphabetic';
      }
      VantoroCanvas.fill = null;
      VantoroCanvas.font = null;
      VantoroCanvas.alpha = -1;
    },

    askRepaint: function() {
      const V = VantoroCanvas;
      V.wantsRepaint = true;
      if (!V.waker || V.wakeQueued) return;
      V.wakeQueued = true;
      queueMicrotask(() => {
        V.wakeQueued = false;
        if (V.waker) wasmTable.get(V.waker)();
      });
    },

    // colour: RGBA with red in the low byte.
    style: function(colour) {
      const rgb = colour & 0xffffff;
      let s = VantoroCanvas.styles.get(rgb);
      if (s === undefined) {
        s = 'rgb(' + (rgb & 255) + ',' + ((rgb >>> 8) & 255) + ',' + ((rgb >>> 16) & 255) + ')';
        if (VantoroCanvas.styles.size > 256) VantoroCanvas.styles.clear();
        VantoroCanvas.styles.set(rgb, s);
      }
      return s;
    },

    setFill: function(ctx, colour) {
      const s = VantoroCanvas.style(colour);
      if (s !== VantoroCanvas.fill) {
        ctx.fillStyle = s;
        VantoroCanvas.fill = s;
      }
    },

    setAlpha: function(ctx, colour) {
      const a = colour >>> 24;
      if (a !== VantoroCanvas.alpha) {
        ctx.globalAlpha = a / 255;
        VantoroCanvas.alpha = a;
      }
    },

    // The family's ascent and descent for a pixel of size, measured once at a size large enough that the
    // browser's rounding of them does not matter.
    lineShares: function() {
      const V = VantoroCanvas;
      if (V.shares) return V.shares;
      const m = V.measurerAt(1000 + 'px ' + V.family);
      const probe = m.measureText('Hg');
      V.shares = {
        ascent: (probe.fontBoundingBoxAscent || 930) / 1000,
        descent: (probe.fontBoundingBoxDescent || 240) / 1000,
      };
      return V.shares;
    },

    measurerAt: function(font) {
      const V = VantoroCanvas;
      if (!V.measurer) {
        V.measurer = V.scratch(1, 1).getContext('2d');
        V.measurer.fontKerning = 'none';
      }
      if (V.measurer.font !== font) V.measurer.font = font;
      return V.measurer;
    },

    // A size's font, its line box as SDL_ttf gives it (ascent and height rounded up) and its widths.
    fontAt: function(size) {
      const V = VantoroCanvas;
      let f = V.fonts.get(size);
      if (f) return f;
      const shares = V.lineShares();
      f = {
        font: size + 'px ' + V.family,
        ascent: Math.ceil(shares.ascent * size),
        height: Math.ceil((shares.ascent + shares.descent) * size),
        widths: new Map(),
      };
      V.fonts.set(size, f);
      return f;
    },

    widthOf: function(s, size) {
      const f = VantoroCanvas.fontAt(size);
      let w = f.widths.get(s);
      if (w !== undefined) return w;
      w = VantoroCanvas.measurerAt(f.font).measureText(s).width;
      if (f.widths.size >= VantoroCanvas.maxWidths) f.widths.clear();
      f.widths.set(s, w);
      return w;
    },

    // A large disc (a backdrop's) is filled as a path: its sprite would cost the first frame milliseconds of
    // per-pixel work for an edge the canvas smooths alike.
    largestDiscSprite: 96,
    disc: function(ctx, x, y, w, h) {
      const r = Math.min(w, h) / 2;
      ctx.beginPath();
      ctx.arc(x + w / 2, y + h / 2, r, 0, 2 * Math.PI);
      ctx.fill();
    },

    // The desktop's shape sprites (shape_sprites.cpp), pixel for pixel: coverage by a one-pixel box filter,
    // the colour scaled by a shade and mixed towards white by a glint.
    smoothstep: function(e0, e1, x) {
      const t = Math.min(Math.max((x - e0) / (e1 - e0), 0), 1);
      return t * t * (3 - 2 * t);
    },

    makeSprite: function(op, colour, w, h, param) {
      const V = VantoroCanvas;
      const c = V.scratch(w, h);
      const sctx = c.getContext('2d');
      const image = sctx.createImageData(w, h);
      const data = image.data;
      const cr = colour & 255, cg = (colour >>> 8) & 255, cb = (colour >>> 16) & 255;
      const side = Math.min(w, h);
      const r = side / 2;
      const stroke = Math.max(1, param);
      const holeR = side * 0.8 / 2;
      const edgeWidth = Math.min(Math.max(side * 0.07, 1), 5);
      const cx = w / 2, cy = h / 2;
      const cover = (inside) => Math.min(Math.max(inside + 0.5, 0), 1);
      const ss = V.smoothstep;
      const k = 0.70710678;
      let i = 0;
      for (let y = 0; y < h; ++y) {
        const dy = y + 0.5 - cy;
        for (let x = 0; x < w; ++x, i += 4) {
          const dx = x + 0.5 - cx;
          const dist = Math.sqrt(dx * dx + dy * dy);
          let alpha = 0, shade = 1, glint = 0;
          if (op === V.opDisc) {
            alpha = cover(r - dist);
          } else if (op === V.opRing) {
            alpha = cover(r - dist) * cover(dist - (r - stroke));
          } else if (op === V.opCross) {
            const half = stroke / 2;
            const reach = Math.max(r - half, 0);
            const fromDiagonal = (ux, uy) => {
              const along = Math.min(Math.max(dx * ux + dy * uy, -reach), reach);
              const ox = dx - along * ux, oy = dy - along * uy;
              return Math.sqrt(ox * ox + oy * oy);
            };
            alpha = cover(half - Math.min(fromDiagonal(k, k), fromDiagonal(k, -k)));
          } else if (op === V.opPiece) {
            const t = dist / r;
            const groove = 1 - 0.18 * (ss(0.70, 0.76, t) - ss(0.76, 0.84, t));
            const rim = 1 - 0.26 * ss(0.74, 0.80, t) - 0.12 * ss(0.85, 1, t);
            const dome = 1 - 0.08 * t * t;
            const hx = dx + 0.28 * r, hy = dy + 0.32 * r;
            const spot = 1 - ss(0, 0.52 * r, Math.sqrt(hx * hx + hy * hy));
            const onFace = 1 - ss(0.64 * r, 0.74 * r, dist);
            alpha = cover(r - dist);
            shade = dome * rim * groove;
            glint = 0.42 * spot * onFace;
          } else if (op === V.opCell) {
            alpha = 1 - cover(holeR - dist);
            shade = 1 - 0.3 * (1 - ss(0, edgeWidth, dist - holeR));
          }
          const lit = (ch) => {
            const shaded = ch * shade;
            return Math.round(Math.min(Math.max(shaded + (255 - shaded) * glint, 0), 255));
          };
          data[i] = lit(cr);
          data[i + 1] = lit(cg);
          data[i + 2] = lit(cb);
          data[i + 3] = Math.round(Math.min(Math.max(alpha, 0), 1) * 255);
        }
      }
      sctx.putImageData(image, 0, 0);
      return V.finished(c);
    },

    // Keyed by op and colour, then by size and stroke: numbers, so a frame builds no strings to look up.
    sprite: function(op, colour, w, h, param) {
      const V = VantoroCanvas;
      const outer = op * 0x1000000 + (colour & 0xffffff);
      let bySize = V.sprites.get(outer);
      if (!bySize) {
        bySize = new Map();
        V.sprites.set(outer, bySize);
      }
      const inner = (w * 0x4000 + h) * 0x4000 + Math.min(param, 0x3fff);
      let s = bySize.get(inner);
      if (s) return s;
      if (++V.spriteCount > V.maxSprites) {
        V.sprites.clear();
        V.sprites.set(outer, bySize);
        bySize.clear();
        V.spriteCount = 1;
      }
      s = V.makeSprite(op, colour, w, h, param);
      bySize.set(inner, s);
      return s;
    },

    roundedRect: function(ctx, x, y, w, h, r) {
      ctx.beginPath();
      if (ctx.roundRect) {
        ctx.roundRect(x, y, w, h, r);
      } else {
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
      }
      ctx.fill();
    },

    // A picture by texture name: read and handed to the browser to decode the first time it is named;
    // null until it is decoded (the canvas is then painted again), and for good when it cannot be.
    picture: function(name) {
      const V = VantoroCanvas;
      let entry = V.images.get(name);
      if (entry) return entry.bitmap;
      entry = {bitmap: null, tints: new Map()};
      V.images.set(name, entry);
      const path = V.assetsDir + '/images/' + name + '.png';
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.warn('image ' + path + ' could not be read; it is left out');
        return null;
      }
      const blob = new Blob([bytes], {type: 'image/png'});
      V.decode(blob).then((bitmap) => {
        entry.bitmap = bitmap;
        V.askRepaint();
      }, (e) => console.warn('image ' + path + ' could not be decoded (' + e + '); it is left out'));
      return null;
    },

    decode: function(blob) {
      if (typeof createImageBitmap === 'function') return createImageBitmap(blob);
      return new Promise((resolve, reject) => {
        const url = URL.createObjectURL(blob);
        const img = new Image();
        img.onload = () => { URL.revokeObjectURL(url); resolve(img); };
        img.onerror = () => { URL.revokeObjectURL(url); reject(new Error('not a picture')); };
        img.src = url;
      });
    },

    // The picture with its colours multiplied by the tint's, as SDL's colour modulation does, made once.
    tinted: function(name, bitmap, colour) {
      const rgb = colour & 0xffffff;
      if (rgb === 0xffffff) return bitmap;
      const entry = VantoroCanvas.images.get(name);
      let t = entry.tints.get(rgb);
      if (t) return t;
      const w = bitmap.width, h = bitmap.height;
      t = VantoroCanvas.scratch(w, h);
      const tctx = t.getContext('2d');
      tctx.drawImage(bitmap, 0, 0);
      const pixels = tctx.getImageData(0, 0, w, h);
      const d = pixels.data;
      const mr = rgb & 255, mg = (rgb >>> 8) & 255, mb = (rgb >>> 16) & 255;
      for (let i = 0; i < d.length; i += 4) {
        d[i] = (d[i] * mr / 255) | 0;
        d[i + 1] = (d[i + 1] * mg / 255) | 0;
        d[i + 2] = (d[i + 2] * mb / 255) | 0;
      }
      tctx.putImageData(pixels, 0, 0);
      t = VantoroCanvas.finished(t);
      if (entry.tints.size >= VantoroCanvas.maxTints) entry.tints.clear();
      entry.tints.set(rgb, t);
      return t;
    },

    offset: function(align, space, extent) {
      if (align === 0) return 0;
      if (align === 1) return Math.trunc((space - extent) / 2);
      return space - extent;
    },

    drawText: function(ctx, op, x, y, w, h, colour, size, s) {
      if (s === undefined) return;
      const V = VantoroCanvas;
      const f = V.fontAt(size);
      const width = Math.ceil(V.widthOf(s, size));
      if (V.font !== f.font) {
        ctx.font = f.font;
        V.font = f.font;
      }
      V.setFill(ctx, colour);
      const left = x + V.offset((op >>> 8) & 15, w, width);
      const top = y + V.offset((op >>> 12) & 15, h, f.height);
      ctx.fillText(s, left, top + f.ascent);
    },

    drawImage: function(ctx, x, y, w, h, colour, fill, name) {
      if (name === undefined) return;
      const V = VantoroCanvas;
      const bitmap = V.picture(name);
      if (!bitmap) return;
      const source = V.tinted(name, bitmap, colour);
      const sw = Math.max(1, Math.trunc(bitmap.width * fill));
      ctx.drawImage(source, 0, 0, sw, bitmap.height, x, y, w, h);
    },

    paint: function(wordsPtr, wordCount, bytesPtr, width, height) {
      const V = VantoroCanvas;
      V.init();
      const words = new Uint32Array(HEAPU8.buffer, wordsPtr, wordCount);
      const ints = new Int32Array(HEAPU8.buffer, wordsPtr, wordCount);
      const floats = new Float32Array(HEAPU8.buffer, wordsPtr, wordCount);
      const commands = words[1];
      const newStrings = words[3];
      if (words[2]) V.strings.length = 0;
      let at = 4;
      for (let n = 0; n < newStrings; ++n, at += 3) V.strings[words[at]] = V.text(bytesPtr + words[at + 1], words[at + 2]);

      const ctx = V.screen();
      if (!ctx) {
        V.wantsRepaint = true;
        return;
      }
      V.wantsRepaint = false;
      if (V.canvas.width !== width || V.canvas.height !== height) {
        V.canvas.width = width;
        V.canvas.height = height;
        V.forgetState();
      }
      V.setAlpha(ctx, 0xff000000);
      V.setFill(ctx, words[0]);
      ctx.fillRect(0, 0, width, height);
      for (let n = 0; n < commands; ++n, at += 8) {
        const op = words[at];
        const colour = words[at + 5];
        V.setAlpha(ctx, colour);
        switch (op & 255) {
          case V.opRect:
            V.setFill(ctx, colour);
            ctx.fillRect(ints[at + 1], ints[at + 2], ints[at + 3], ints[at + 4]);
            break;
          case V.opRoundedRect:
            V.setFill(ctx, colour);
            V.roundedRect(ctx, ints[at + 1], ints[at + 2], ints[at + 3], ints[at + 4], ints[at + 6]);
            break;
          case V.opText:
            V.drawText(ctx, op, ints[at + 1], ints[at + 2], ints[at + 3], ints[at + 4], colour, ints[at + 6],
                       V.strings[words[at + 7]]);
            break;
          case V.opDisc:
            if (Math.min(ints[at + 3], ints[at + 4]) <= V.largestDiscSprite) {
              ctx.drawImage(V.sprite(op, colour, ints[at + 3], ints[at + 4], ints[at + 6]), ints[at + 1], ints[at + 2]);
              break;
            }
            V.setFill(ctx, colour);
            V.disc(ctx, ints[at + 1], ints[at + 2], ints[at + 3], ints[at + 4]);
            break;
          case V.opImage:
            V.drawImage(ctx, floats[at + 1], floats[at + 2], floats[at + 3], floats[at + 4], colour, floats[at + 6],
                        V.strings[words[at + 7]]);
            break;
          default:
            ctx.drawImage(V.sprite(op, colour, ints[at + 3], ints[at + 4], ints[at + 6]), ints[at + 1], ints[at + 2]);
        }
      }
    },
  },

  vantoro_canvas_paint__deps: ['$VantoroCanvas'],
  vantoro_canvas_paint: function(words, wordCount, bytes, width, height) {
    VantoroCanvas.paint(words, wordCount, bytes, width, height);
  },

  vantoro_canvas_measure__deps: ['$VantoroCanvas'],
  vantoro_canvas_measure: function(text, length, size) {
    VantoroCanvas.init();
    return VantoroCanvas.widthOf(VantoroCanvas.text(text, length), size);
  },

  vantoro_canvas_take_repaint__deps: ['$VantoroCanvas'],
  vantoro_canvas_take_repaint: function() {
    const wanted = VantoroCanvas.wantsRepaint;
    VantoroCanvas.wantsRepaint = false;
    return wanted ? 1 : 0;
  },

  vantoro_canvas_wants_repaint__deps: ['$VantoroCanvas'],
  vantoro_canvas_wants_repaint: function() {
    return VantoroCanvas.wantsRepaint ? 1 : 0;
  },

  vantoro_canvas_set_waker__deps: ['$VantoroCanvas'],
  vantoro_canvas_set_waker: function(wake) {
    VantoroCanvas.waker = wake;
  },

  vantoro_canvas_set_assets__deps: ['$VantoroCanvas'],
  vantoro_canvas_set_assets: function(dir) {
    VantoroCanvas.assetsDir = UTF8ToString(dir);
  },

  vantoro_canvas_write_png__deps: ['$VantoroCanvas', '$FS'],
  vantoro_canvas_write_png: function(path) {
    const file = UTF8ToString(path);
    try {
      if (!VantoroCanvas.screen()) throw new Error('no canvas #vantoro-screen');
      const url = VantoroCanvas.canvas.toDataURL('image/png');
      const binary = atob(url.slice(url.indexOf(',') + 1));
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      FS.writeFile(file, bytes);
      return 1;
    } catch (e) {
      console.error('screenshot ' + file + ': ' + e);
      return 0;
    }
  },
};

mergeInto(LibraryManager.library, vantoroCanvasPainter);
