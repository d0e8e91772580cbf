/*
 * Converts between world units and screen pixels and uses that to draw sprites and labels. Cameras
 * and renderers register with the engine while enabled; each render call takes its scale and
 * centre from the camera it is given and appends one command to the draw list, except for an empty
 * label.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/text_fit.h"

namespace vantoro {

namespace {
// A window squeezed to nothing still needs a finite projection.
Size usable(Size s) { return {std::max(s.w, 1), std::max(s.h, 1)}; }
}  // namespace

float Camera::pixelsPerUnit() const {
    const Size s = usable(engine().screenSize());
    // A screen 480 pixels high with size 5 gives 480 / 10 = 48 pixels per unit. The floor keeps a
    // zero or negative size from dividing by zero or flipping the view.
    return static_cast<float>(s.h) / (2.f * std::max(orthographicSize, 1e-3f));
}

Vec3 Camera::screenToWorld(Vec2 pixel) const {
    const Size s = usable(engine().screenSize());
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    // Screen y grows downwards and world y upwards, hence the minus: at 800×480, size 5 and a
    // camera at the origin, pixel (400, 0) becomes (0, 5).
    return {c.x + (pixel.x - s.w / 2.f) / ppu, c.y - (pixel.y - s.h / 2.f) / ppu, 0.f};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Size s = usable(engine().screenSize());
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    return {s.w / 2.f + (world.x - c.x) * ppu, s.h / 2.f - (world.y - c.y) * ppu};
}

void Camera::onEnable() { engine().addCamera(this); }

void Camera::onDisable() { engine().removeCamera(this); }

void Renderer::onEnable() { engine().addRenderer(this); }

void Renderer::onDisable() { engine().removeRenderer(this); }

void SpriteRenderer::render(DrawList& out, const Camera& camera) const {
    const float ppu = camera.pixelsPerUnit();
    const Vec2 centre = camera.worldToScreen(gameObject().position());
    const float w = size.x * ppu;
    const float h = size.y * ppu;
    // The rectangle starts at its top-left corner, so half the size comes off the centre; param is
    // in world units like size.
    out.shape(shape, {centre.x - w / 2, centre.y - h / 2, w, h}, color, param * ppu);
}

void TextLabel::render(DrawList& out, const Camera& camera) const {
    if (text.empty()) return;
    const float ppu = camera.pixelsPerUnit();
    const Vec2 centre = camera.worldToScreen(gameObject().position());
    const float h = size * ppu;
    // Wide box: a label is centred on its object and never wrapped.
    const float w = static_cast<float>(engine().screenSize().w) * 2.f;
    out.text(text, {centre.x - w / 2, centre.y - h / 2, w, h}, h * 0.8f, color, Align::Centre, Align::Centre,
             fitWithin(text, maxWidth * ppu, shortenFirst));
}

}  // namespace vantoro
