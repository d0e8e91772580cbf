// The pieces the ad prompts and the reward offer are built from: placed widgets, cards with a soft
// shadow, and a gold coin, all in the 800x480 design space.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"

namespace vantoro::prompt_widgets {

struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size;
};

// A box of `size` whose left edge stands `left` design pixels right of its parent's left edge, centred
// on the parent's middle height: for text that starts at a fixed place.
constexpr Place fromLeft(float left, Vec2 size) { return {{0, 0.5f}, {left + size.x / 2, 0}, size}; }

inline ObjectRef refTo(const GameObject& object) { return ObjectRef{object.serial()}; }

template <class W>
W& widget(Engine& engine, GameObject& parent, const std::string& name, const Place& at) {
    auto& w = engine.createObject(name, &parent).addComponent<W>();
    w.anchor = at.anchor;
    w.offset = at.offset;
    w.size = at.size;
    return w;
}

inline UiLabel& label(Engine& engine, GameObject& parent, const std::string& name, std::string text, float fontSize,
                      Color color, const Place& at, Align align = Align::Centre) {
    auto& l = widget<UiLabel>(engine, parent, name, at);
    l.text = std::move(text);
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return l;
}

inline UiSprite& disc(Engine& engine, GameObject& parent, const std::string& name, Color color, const Place& at) {
    auto& d = widget<UiSprite>(engine, parent, name, at);
    d.color = color;
    d.cornerRadius = at.size.x / 2;
    return d;
}

// A modal card: the root object is the soft shadow, which also lays the veil over the screen and takes
// every press; the face on it, named `faceName`, holds the content.
struct Card {
    GameObject& root;
    GameObject& face;
};

inline constexpr float kCardRadius = 22;
inline constexpr float kShadowDrop = 5;
// Cards stand centred in the space above the 50 design pixels kept for the ad banner.
inline constexpr float kAboveBanner = -25;

inline Card card(Engine& engine, GameObject* parent, const std::string& name, const std::string& faceName, Vec2 size,
                 bool active = true) {
    GameObject& root = engine.createObject(name, parent, active);
    auto& shadow = root.addComponent<UiPanel>();
    shadow.modal = true;
    shadow.color = palette::kPanelShadow;
    shadow.cornerRadius = kCardRadius;
    shadow.size = size;
    shadow.offset = {0, kAboveBanner + kShadowDrop};
    auto& face = widget<UiPanel>(engine, root, faceName, {{0.5f, 0.5f}, {0, -kShadowDrop}, size});
    face.color = palette::kPromptPanel;
    face.cornerRadius = kCardRadius;
    return {root, face.gameObject()};
}

// A gold coin of `diameter` design pixels centred on `centre` of its parent's anchor point.
inline GameObject& coin(Engine& engine, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 centre,
                        float diameter) {
    UiSprite& rim = disc(engine, parent, name, palette::kCoinRim, {anchor, centre, {diameter, diameter}});
    GameObject& object = rim.gameObject();
    const float face = diameter * 0.78f;
    disc(engine, object, "coin_face", palette::kCoinFace, {{0.5f, 0.5f}, {0, 0}, {face, face}});
    const float shine = diameter * 0.22f;
    disc(engine, object, "coin_shine", palette::kCoinShine,
         {{0.5f, 0.5f}, {-diameter * 0.17f, -diameter * 0.17f}, {shine, shine}});
    label(engine, object, "coin_mark", "V", diameter * 0.46f, palette::kCoinRim,
          {{0.5f, 0.5f}, {0, diameter * 0.02f}, {diameter, diameter}});
    return object;
}

}  // namespace vantoro::prompt_widgets
