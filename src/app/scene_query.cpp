/*
 * Resolves a name to a place on the screen or to a text, trying the immediate-mode controls first
 * and the engine's objects second, so a control hides an object of the same name. When neither has
 * the name, the result is an empty optional, or false from isShown.
 */
#include "app/scene_query.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {

const Gui::Control* controlNamed(const Engine& engine, std::string_view name) {
    for (const auto& c : engine.gui().controls())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

bool isShown(const Engine& engine, std::string_view name) {
    return engine.find(name) != nullptr || controlNamed(engine, name) != nullptr;
}

std::optional<Vec2> screenPointOf(Engine& engine, std::string_view name) {
    if (const auto* c = controlNamed(engine, name)) return c->rect.centre();
    GameObject* o = engine.find(name);
    if (!o) return std::nullopt;
    // A widget already has its place in screen pixels; a world object needs the camera, and
    // without one it has no point.
    if (const auto* w = o->getComponent<Widget>()) return w->screenRect().centre();
    if (const Camera* cam = engine.mainCamera()) return cam->worldToScreen(o->position());
    return std::nullopt;
}

// The first component that fits decides, even if its text is empty; only an empty widget
// description counts as no text.
std::optional<std::string> textOf(const GameObject& o) {
    if (const auto* t = o.getComponent<TextLabel>()) return t->text;
    if (const auto* l = o.getComponent<UiLabel>()) return l->text;
    if (const auto* b = o.getComponent<UiButton>()) return b->caption;
    if (const auto* w = o.getComponent<Widget>(); w && !w->description.empty()) return w->description;
    return std::nullopt;
}

std::optional<std::string> textOf(const Engine& engine, std::string_view name) {
    if (const auto* c = controlNamed(engine, name)) return c->text;
    if (const GameObject* o = engine.find(name)) return textOf(*o);
    return std::nullopt;
}

}  // namespace vantoro
