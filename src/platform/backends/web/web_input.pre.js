// The page's input for the web backend (web_backend.cpp): the canvas's pointers and touches in its own
// pixels, the keys, the window's size, and the hidden text input that carries typing (accents, IME) into
// the game's own text fields. Attached when the backend is made; the backend calls in through
// web_input.library.js.
// Any of the page's services may ask for a frame after work done outside the frames (a reply, a write).
Module.vantoroWake = () => Module._vantoro_web_wake();

Module.vantoroInput = (() => {
  const screenId = "vantoro-screen";
  const textId = "vantoro-text";
  // The keys a focused text input hands to the game rather than to its own editing.
  const fieldKeys = new Set(["Backspace", "Enter", "Escape", "Tab", "F1", "F2"]);
  const listeners = [];
  const touches = new Set();
  let canvas = null;
  let text = null;
  let area = null; // the focused game field, in canvas pixels
  let primary = null; // the pointer that moves the game's pointer
  let resizeObserver = null;

  const density = () => window.devicePixelRatio || 1;

  function on(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    listeners.push([target, type, handler, options]);
  }

  function findCanvas() {
    if (canvas) return canvas;
    canvas = document.getElementById(screenId);
    if (!canvas) {
      canvas = document.createElement("canvas");
      canvas.id = screenId;
      canvas.style.cssText = "position:fixed;left:0;top:0;width:100vw;height:100vh";
      document.body.appendChild(canvas);
    }
    fit();
    return canvas;
  }

  function findText() {
    if (text) return text;
    text = document.getElementById(textId);
    if (!text) {
      text = document.createElement("input");
      text.id = textId;
      text.autocomplete = "off";
      text.setAttribute("autocapitalize", "words");
      text.spellcheck = false;
      document.body.appendChild(text);
    }
    placeText();
    return text;
  }

  // The canvas's pixels follow its CSS size at the device-pixel ratio; true when they changed.
  function fit() {
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * density()));
    const height = Math.max(1, Math.round(box.height * density()));
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
  }

  function refit() {
    if (fit()) Module._vantoro_web_resized();
    placeText();
  }

  function pixelsOf(event) {
    const box = canvas.getBoundingClientRect();
    return [
      ((event.clientX - box.left) * canvas.width) / Math.max(box.width, 1),
      ((event.clientY - box.top) * canvas.height) / Math.max(box.height, 1),
    ];
  }

  // Over the game's field while it has the focus, so the browser keeps it in view above the keyboard;
  // off view otherwise.
  function placeText() {
    if (!text) return;
    const style = text.style;
    style.position = "fixed";
    if (!area || !canvas) {
      style.left = "-10000px";
      style.top = "0px";
      return;
    }
    const box = canvas.getBoundingClientRect();
    const scale = box.width / Math.max(canvas.width, 1);
    style.left = `${box.left + area.x * scale}px`;
    style.top = `${box.top + area.y * scale}px`;
    style.width = `${Math.max(area.w * scale, 1)}px`;
    style.height = `${Math.max(area.h * scale, 1)}px`;
  }

  // A phone raises its keyboard only for a focus inside a tap, so a tap on the focused field focuses
  // the input again (blurred first: the keyboard may have been put away meanwhile).
  function focusForTap(x, y) {
    if (!area || x < area.x || y < area.y || x >= area.x + area.w || y >= area.y + area.h) return;
    if (document.activeElement === text) text.blur();
    text.focus({ preventScroll: true });
  }

  function pointerDown(event) {
    event.preventDefault();
    const [x, y] = pixelsOf(event);
    focusForTap(x, y);
    if (event.pointerType === "touch") {
      touches.add(event.pointerId);
      Module._vantoro_web_touches(touches.size);
    }
    if (primary !== null || (event.pointerType === "mouse" && event.button !== 0)) return;
    primary = event.pointerId;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch {
      // A pointer already gone cannot be captured; its up still comes to the window.
    }
    Module._vantoro_web_pointer(1, x, y);
  }

  function pointerMove(event) {
    if (event.pointerType !== "mouse" && event.pointerId !== primary) return;
    event.preventDefault();
    const [x, y] = pixelsOf(event);
    Module._vantoro_web_pointer(0, x, y);
  }

  function pointerUp(event) {
    const [x, y] = pixelsOf(event);
    if (event.pointerId === primary) {
      event.preventDefault();
      primary = null;
      if (event.type === "pointerup") focusForTap(x, y);
      Module._vantoro_web_pointer(2, x, y);
    }
    if (touches.delete(event.pointerId)) Module._vantoro_web_touches(touches.size);
  }

  function keyDown(event) {
    // Keys that compose a character belong to the input method.
    if (event.isComposing || event.keyCode === 229) return;
    if (event.target === text && !fieldKeys.has(event.key)) return;
    const ctrl = event.ctrlKey || event.metaKey ? 1 : 0;
    const took = Module.ccall(
      "vantoro_web_key",
      "number",
      ["string", "string", "number", "number"],
      [event.code || "", event.key || "", ctrl, event.repeat ? 1 : 0],
    );
    if (took) event.preventDefault();
  }

  // What the input holds goes to the game as committed text and the input is emptied again; text still
  // being composed waits for its composition to end.
  function commitText() {
    const value = text.value;
    text.value = "";
    if (value) Module.ccall("vantoro_web_text", null, ["string"], [value]);
  }

  function textInput(event) {
    if (event.isComposing) return;
    commitText();
  }

  // A soft keyboard's delete may come without a key event of its own.
  function beforeInput(event) {
    if (event.inputType !== "deleteContentBackward" || text.value !== "") return;
    event.preventDefault();
    Module.ccall("vantoro_web_key", "number", ["string", "string", "number", "number"], ["Backspace", "Backspace", 0, 0]);
  }

  function attach() {
    findCanvas();
    findText();
    canvas.style.touchAction = "none";
    on(canvas, "pointerdown", pointerDown);
    on(canvas, "pointermove", pointerMove);
    on(canvas, "pointerup", pointerUp);
    on(canvas, "pointercancel", pointerUp);
    // No long-press menu or double-tap zoom over the game.
    on(canvas, "contextmenu", (event) => event.preventDefault());
    on(canvas, "touchstart", (event) => event.preventDefault(), { passive: false });
    on(window, "keydown", keyDown);
    on(window, "resize", refit);
    on(window, "orientationchange", refit);
    on(text, "input", textInput);
    on(text, "compositionend", commitText);
    on(text, "beforeinput", beforeInput);
    if (window.ResizeObserver) {
      resizeObserver = new ResizeObserver(refit);
      resizeObserver.observe(canvas);
    }
  }

  function detach() {
    // Emscripten's minifier mangles a destructuring loop head, so the entries are taken apart inside.
    for (const entry of listeners.splice(0)) entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    if (resizeObserver) resizeObserver.disconnect();
    resizeObserver = null;
  }

  function textArea(rect) {
    area = rect;
    placeText();
    if (area) text.focus({ preventScroll: true });
    else if (document.activeElement === text) text.blur();
  }

  const touchScreen = () => window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;

  return { attach, detach, canvas: findCanvas, density, touchScreen, textArea };
})();
