// The pieces every scene is built from, in the design spaces of the widgets (800x480 landscape, 640x360
// compact, 360x640 portrait; the landscape place serves where no other is given): placed widgets,
// labels, sprites and discs, buttons, prompt panels and cards with a soft shadow, blocks of text lines,
// a gold coin and the main camera.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handler_binding.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"

namespace vantoro {

class Camera;

namespace scene_builders {

// Where a widget stands: a point of its parent's rectangle (from (0,0) top-left to (1,1) bottom-right),
// the offset of its centre from that point, and its size.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size;
};

// Prompts and cards stand centred in the space above the 50 design pixels kept for the ad banner.
inline constexpr float kAboveBanner = -25;

// A box of `size` whose left edge stands `left` design pixels right of its parent's left edge, centred
// on the parent's middle height: for text that starts at a fixed place.
constexpr Place fromLeft(float left, Vec2 size) { return {{0, 0.5f}, {left + size.x / 2, 0}, size}; }
// The same box with its middle `middle` design pixels below the parent's top edge.
constexpr Place fromTopLeft(float left, float middle, Vec2 size) { return {{0, 0}, {left + size.x / 2, middle}, size}; }

inline ObjectRef refTo(const GameObject& object) { return ObjectRef{object.serial()}; }

template <class W>
W& place(W& widget, const Place& at) {
    widget.anchor = at.anchor;
    widget.offset = at.offset;
    widget.size = at.size;
    return widget;
}

// The widget's place, and its text size when `fontSize` is set, on a portrait or compact screen.
template <class W>
W& inPortrait(W& widget, const Place& at, float fontSize = 0) {
    widget.portrait = Placement{at.anchor, at.offset, at.size, fontSize};
    return widget;
}
template <class W>
W& inCompact(W& widget, const Place& at, float fontSize = 0) {
    widget.compact = Placement{at.anchor, at.offset, at.size, fontSize};
    return widget;
}

// A widget of type `W` on an object of its own under `parent`.
template <class W>
W& widget(Engine& engine, GameObject& parent, std::string name, const Place& at) {
    return place(engine.createObject(std::move(name), &parent).addComponent<W>(), at);
}

// `text` and `caption` are the English wording, shown in the language in use (texts::tr) as the scene is
// built; a text with no row in the table (a number, a name) shows as given.
UiLabel& label(Engine& engine, GameObject& parent, std::string name, std::string_view text, float fontSize, Color color,
               const Place& at, Align align = Align::Centre);
// A plain rounded shape.
UiSprite& sprite(Engine& engine, GameObject& parent, std::string name, Color color, float cornerRadius,
                 const Place& at);
// A round shape as wide as `at` is.
UiSprite& disc(Engine& engine, GameObject& parent, std::string name, Color color, const Place& at);

struct ButtonLook {
    Color face;
    Color text;
    float fontSize = 22;
    float cornerRadius = 14;
};

UiButton& button(Engine& engine, GameObject& parent, std::string name, std::string_view caption, const ButtonLook& look,
                 const Place& at, HandlerBinding onClick);

// The ground of a prompt on `object`: a light modal panel above the banner strip, which lays its veil over
// the screen and takes every press.
UiPanel& promptPanel(GameObject& object, Vec2 size);

// A card: the root object is its soft shadow, the face on it holds the content.
struct Card {
    GameObject& root;
    GameObject& face;
};
struct CardOptions {
    GameObject* parent = nullptr;
    std::string face = "card";  // the face's name
    Vec2 centre{0, kAboveBanner};
    // Lays a veil over the screen and takes every press, as a prompt does.
    bool modal = true;
};
Card card(Engine& engine, std::string name, Vec2 size, const CardOptions& options = {});
// The card's size and centre, its shadow with it, on a portrait or a compact screen.
void cardInPortrait(const Card& card, Vec2 size, Vec2 centre);
void cardInCompact(const Card& card, Vec2 size, Vec2 centre);

// Lines of text, one label each, since the widget toolkit draws one line per label.
struct TextLine {
    const char* text;
    bool startsParagraph;
};
// The first line stands at `first`, each next one `lineStep` lower, and a line that starts a paragraph
// `paragraphGap` lower still.
struct TextBlock {
    std::span<const TextLine> lines;
    Place first;
    float lineStep;
    float paragraphGap;
};
void textBlock(Engine& engine, GameObject& parent, const std::string& name, const TextBlock& block, float fontSize,
               Color color, Align align);

// A gold coin of `diameter` design pixels centred on `centre` of its parent's anchor point.
GameObject& coin(Engine& engine, GameObject& parent, std::string name, Vec2 anchor, Vec2 centre, float diameter);

// The scene's orthographic camera, "Main Camera", over the game's background colour.
Camera& addMainCamera(Engine& engine);

}  // namespace scene_builders
}  // namespace vantoro
