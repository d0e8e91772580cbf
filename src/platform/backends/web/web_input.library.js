// The page's side of the web backend that the C++ calls: the canvas's size and density, the text input's
// place, the first painted frame. The listeners themselves live in web_input.pre.js (Module.vantoroInput).
mergeInto(LibraryManager.library, {
  vantoro_web_attach: function () {
    Module.vantoroInput.attach();
  },
  vantoro_web_detach: function () {
    Module.vantoroInput.detach();
  },
  vantoro_web_canvas_width: function () {
    return Module.vantoroInput.canvas().width;
  },
  vantoro_web_canvas_height: function () {
    return Module.vantoroInput.canvas().height;
  },
  vantoro_web_density: function () {
    return Module.vantoroInput.density();
  },
  vantoro_web_touch_screen: function () {
    return Module.vantoroInput.touchScreen() ? 1 : 0;
  },
  vantoro_web_text_area: function (shown, x, y, w, h) {
    Module.vantoroInput.textArea(shown ? { x, y, w, h } : null);
  },
  vantoro_web_first_paint: function () {
    if (Module.vantoroFirstPaint) Module.vantoroFirstPaint();
  },
});
