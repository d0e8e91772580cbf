/*
 * Builds widgets on objects of their own and composes them into cards, text blocks and coins. Each
 * builder sets the landscape place; the portrait and compact places are laid over it afterwards,
 * for cards by the two functions here. Parts of a composed piece are children of its root and
 * placed from it, so they move with it. Colours come from the theme in force while the scene is
 * built.
 */
#include "scenes/scene_builders.h"

#include <utility>

#include "common/texts.h"
#include "platform/render/camera.h"

namespace vantoro::scene_builders {

namespace {
constexpr float kCardRadius = 22;
constexpr float kShadowDrop = 5;
}  // namespace

UiLabel& label(Engine& engine, GameObject& parent, std::string name, std::string_view text, float fontSize, Color color,
               const Place& at, Align align) {
    auto& l = widget<UiLabel>(engine, parent, std::move(name), at);
    l.text = texts::tr(text);
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return l;
}

UiSprite& sprite(Engine& engine, GameObject& parent, std::string name, Color color, float cornerRadius,
                 const Place& at) {
    auto& s = widget<UiSprite>(engine, parent, std::move(name), at);
    s.color = color;
    s.cornerRadius = cornerRadius;
    return s;
}

// The radius is half the width, 18 for a 36 by 36 place, so only a square place gives a true
// circle.
UiSprite& disc(Engine& engine, GameObject& parent, std::string name, Color color, const Place& at) {
    return sprite(engine, parent, std::move(name), color, at.size.x / 2, at);
}

UiButton& button(Engine& engine, GameObject& parent, std::string name, std::string_view caption, const ButtonLook& look,
                 const Place& at, HandlerBinding onClick) {
    auto& b = widget<UiButton>(engine, parent, std::move(name), at);
    b.caption = texts::tr(caption);
    b.fontSize = look.fontSize;
    b.color = look.face;
    b.textColor = look.text;
    b.cornerRadius = look.cornerRadius;
    b.onClick = {onClick};
    return b;
}

UiPanel& promptPanel(GameObject& object, Vec2 size) {
    // On a 480-high screen the centre falls at 240 - 25 = 215, the middle of the 430 left above
    // the banner strip.
    auto& panel = place(object.addComponent<UiPanel>(), {{0.5f, 0.5f}, {0, kAboveBanner}, size});
    panel.modal = true;
    panel.color = palette::theme().promptPanel;
    panel.cornerRadius = kCardRadius;
    return panel;
}

// The shadow's drop is taken back by the face, which is its child: with the default centre the
// shadow stands at -20 and the face at -20 - 5 = -25, exactly on `options.centre`.
Card card(Engine& engine, std::string name, Vec2 size, const CardOptions& options) {
    GameObject& root = engine.createObject(std::move(name), options.parent);
    auto& shadow =
        place(root.addComponent<UiPanel>(), {{0.5f, 0.5f}, {options.centre.x, options.centre.y + kShadowDrop}, size});
    shadow.modal = options.modal;
    shadow.color = palette::theme().panelShadow;
    shadow.cornerRadius = kCardRadius;
    auto& face = widget<UiPanel>(engine, root, options.face, {{0.5f, 0.5f}, {0, -kShadowDrop}, size});
    face.color = palette::theme().promptPanel;
    face.cornerRadius = kCardRadius;
    return {root, face.gameObject()};
}

namespace {
// Repeats the offsets of card() for another screen shape, with `in` choosing which. Both objects
// must carry a UiPanel, as those from card() do, since the lookups are dereferenced unchecked.
template <class Setter>
void placeCard(const Card& card, Vec2 size, Vec2 centre, Setter in) {
    in(*card.root.getComponent<UiPanel>(), Place{{0.5f, 0.5f}, {centre.x, centre.y + kShadowDrop}, size});
    in(*card.face.getComponent<UiPanel>(), Place{{0.5f, 0.5f}, {0, -kShadowDrop}, size});
}
}  // namespace

void cardInPortrait(const Card& card, Vec2 size, Vec2 centre) {
    // The lambda is needed because inPortrait is a template with a default font size, which cannot
    // be passed on by name alone.
    placeCard(card, size, centre, [](UiPanel& p, const Place& at) { inPortrait(p, at); });
}

void cardInCompact(const Card& card, Vec2 size, Vec2 centre) {
    placeCard(card, size, centre, [](UiPanel& p, const Place& at) { inCompact(p, at); });
}

void textBlock(Engine& engine, GameObject& parent, const std::string& name, const TextBlock& block, float fontSize,
               Color color, Align align) {
    // A running copy: with a first line at 100, a step of 20 and a gap of 10, a second line that
    // starts a paragraph stands at 130 and a third at 150.
    Place at = block.first;
    for (const TextLine& line : block.lines) {
        if (line.startsParagraph) at.offset.y += block.paragraphGap;
        label(engine, parent, name, line.text, fontSize, color, at, align);
        at.offset.y += block.lineStep;
    }
}

GameObject& coin(Engine& engine, GameObject& parent, std::string name, Vec2 anchor, Vec2 centre, float diameter) {
    GameObject& object =
        disc(engine, parent, std::move(name), palette::theme().coinRim, {anchor, centre, {diameter, diameter}})
            .gameObject();
    // Every part is a share of the diameter, fixed here: 40 gives a face of 31.2 and a shine of
    // 8.8. Resizing the rim later leaves the parts as they are, so they must be scaled too.
    const float face = diameter * 0.78f;
    disc(engine, object, "coin_face", palette::theme().coinFace, {{0.5f, 0.5f}, {0, 0}, {face, face}});
    const float shine = diameter * 0.22f;
    disc(engine, object, "coin_shine", palette::theme().coinShine,
         {{0.5f, 0.5f}, {-diameter * 0.17f, -diameter * 0.17f}, {shine, shine}});
    label(engine, object, "coin_mark", "V", diameter * 0.46f, palette::theme().coinRim,
          {{0.5f, 0.5f}, {0, diameter * 0.02f}, {diameter, diameter}});
    return object;
}

Camera& addMainCamera(Engine& engine) {
    // The claim prompt finds this object by name to hang its back key handler on, and counts on it
    // being the scene's first object.
    auto& camera = engine.createObject("Main Camera").addComponent<Camera>();
    camera.orthographic = true;
    camera.background = palette::theme().background;
    return camera;
}

}  // namespace vantoro::scene_builders
