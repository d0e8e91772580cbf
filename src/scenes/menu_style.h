// The home menu's looks, shared by its pages: the four kinds of control, a control whose corners round by a
// third of its height, a page's heading, a card's place per arrangement, and lines of text wrapped shorter
// for an upright screen, shown in place of the landscape lines there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"

namespace vantoro::menu_style {

using scene_builders::ButtonLook;
using scene_builders::Place;

inline ButtonLook primaryLook() { return {palette::theme().playAgain, palette::theme().buttonText, 28}; }
inline ButtonLook actionLook() { return {palette::theme().button, palette::theme().buttonText, 22}; }
inline ButtonLook choiceLook() { return {palette::theme().button, palette::theme().buttonText, 27}; }
inline ButtonLook quietLook() { return {palette::theme().quietButton, palette::theme().ink, 22}; }

template <class Target, class Class>
UiButton& menuButton(Engine& engine, GameObject& parent, const Target& target, const char* name,
                     void (Class::*handler)(), const char* caption, ButtonLook look, const Place& at) {
    look.cornerRadius = at.size.y / 3;
    return scene_builders::button(engine, parent, name, caption, look, at, bind(target, handler));
}

inline UiLabel& heading(Engine& engine, GameObject& card, const char* name, const char* text) {
    return scene_builders::label(engine, card, name, text, 32, palette::theme().ink, {{0.5f, 0}, {0, 44}, {560, 44}});
}

// The widget's place, and its text size when set, in the portrait or the compact arrangement.
template <class W>
W& placeIn(W& widget, Arrangement arrangement, const Place& at, float fontSize = 0) {
    if (arrangement == Arrangement::Portrait) return scene_builders::inPortrait(widget, at, fontSize);
    return scene_builders::inCompact(widget, at, fontSize);
}

// The widget's places upright and on a phone's side, and their text sizes where those differ.
template <class W>
W& uprightAndSide(W& widget, const Place& portrait, const Place& compact, float portraitFont = 0,
                  float compactFont = 0) {
    scene_builders::inPortrait(widget, portrait, portraitFont);
    return scene_builders::inCompact(widget, compact, compactFont);
}

// The card of `size` centred at `centre` in the portrait or the compact arrangement, its shadow under it.
inline void placeCardIn(const scene_builders::Card& card, Arrangement arrangement, Vec2 size,
                        Vec2 centre = {0, scene_builders::kAboveBanner}) {
    auto& face = *card.face.getComponent<UiPanel>();
    placeIn(*card.root.getComponent<UiPanel>(), arrangement,
            {{0.5f, 0.5f}, {centre.x, centre.y - face.offset.y}, size});
    placeIn(face, arrangement, {face.anchor, face.offset, size});
}

namespace detail {

// The code point at `at`, and how many bytes it takes; a stray byte reads as itself.
inline char32_t codePoint(std::string_view s, std::size_t at, std::size_t& bytes) {
    const auto lead = static_cast<unsigned char>(s[at]);
    bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + bytes > s.size()) bytes = 1;
    if (bytes == 1) return lead;
    char32_t c = lead & (0x3F >> (bytes - 1));
    for (std::size_t i = 1; i < bytes; ++i) c = (c << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return c;
}

// Japanese, Chinese and Korean letters and their punctuation, which set one em wide.
inline bool isWide(char32_t c) { return c >= 0x2E80; }

// Marks that close a phrase in Japanese, which a line never starts with.
inline bool closesPhrase(char32_t c) {
    for (const char32_t mark : U"、。，．！？）」』ー・ぁぃぅぇぉっゃゅょァィゥェォッャュョ")
        if (c == mark) return true;
    return false;
}

// Roughly how wide a character is drawn, in ems, erring wide so that a line wrapped by it fits when drawn.
inline float advance(char32_t c) {
    if (isWide(c) || (c >= 0x2000 && c < 0x2070)) return 1.02f;
    if (c == ' ' || c == '.' || c == ',' || c == ';' || c == ':' || c == '\'' || c == '!' || c == 'i' || c == 'l' ||
        c == 'j' || c == 't' || c == 'f' || c == 'r' || c == 'I')
        return 0.42f;
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == U'ш' || c == U'щ' || c == U'ж' || c == U'ы' || c == U'ю' ||
        c == U'Ш' || c == U'Щ' || c == U'Ж' || c == U'Ю' || c == U'Ы')
        return 0.98f;
    if ((c >= 'A' && c <= 'Z') || (c >= 0x410 && c < 0x430) || (c >= 0xC0 && c < 0xDF)) return 0.8f;
    if (c >= 0x400 && c < 0x530) return 0.7f;
    return 0.64f;
}

inline float width(std::string_view s, float fontSize) {
    float ems = 0;
    for (std::size_t i = 0, n = 0; i < s.size(); i += n) ems += advance(codePoint(s, i, n));
    return ems * fontSize;
}

}  // namespace detail

// Two lines of one sentence as one text: with a space between them, or none between Japanese letters.
inline std::string joinLines(std::string_view first, std::string_view second) {
    std::size_t n = 0;
    const bool wide = !first.empty() && !second.empty() && detail::isWide(detail::codePoint(second, 0, n));
    return std::string(first) + (wide ? "" : " ") + std::string(second);
}

// The text in lines no wider than `width` at `fontSize`, broken at spaces, or between Japanese letters.
inline std::vector<std::string> wrapLines(std::string_view text, float fontSize, float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t breakEnd = 0;   // where the line may end, or 0 for nowhere yet
    std::size_t breakNext = 0;  // where the line after it would start
    for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
        const char32_t c = detail::codePoint(text, i, n);
        if (c == ' ') {
            breakEnd = i;
            breakNext = i + n;
            continue;
        }
        if (detail::isWide(c) && !detail::closesPhrase(c) && i > start) {
            breakEnd = i;
            breakNext = i;
        }
        if (breakEnd <= start || detail::width(text.substr(start, i + n - start), fontSize) <= width) continue;
        lines.emplace_back(text.substr(start, breakEnd - start));
        start = breakNext;
        breakEnd = 0;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// Shows either the lines laid out for a screen on its side or those wrapped shorter for an upright one,
// whichever the screen's shape asks for now: a label draws its text on one line whatever its place.
class LinesByShape : public ComponentBase<LinesByShape> {
public:
    std::vector<ObjectRef> onItsSide;
    std::vector<ObjectRef> upright;

protected:
    void onEnable() override { show(); }
    void onUpdate() override { show(); }

private:
    void show() {
        const bool isUpright = engine().arrangement() == Arrangement::Portrait;
        for (const ObjectRef ref : onItsSide)
            if (GameObject* o = engine().resolve(ref)) o->setActive(!isUpright);
        for (const ObjectRef ref : upright)
            if (GameObject* o = engine().resolve(ref)) o->setActive(isUpright);
    }
};

// Lines of one text, drawn one under another from the top of the widget: a text wrapped shorter than the
// landscape labels that show it on one line each.
class UiLines : public ComponentBase<UiLines, Widget> {
public:
    std::vector<std::string> lines;
    float fontSize = 18;  // design pixels
    float lineStep = 24;  // design pixels from one line's middle to the next
    Color color{255, 255, 255, 255};
    Align align = Align::Start;

    void render(DrawList& out, float scale) const override {
        Rect line = screenRect();
        line.h = lineStep * scale;
        for (const std::string& text : lines) {
            out.text(text, line, fontSizeFor(fontSize) * scale, color, align);
            line.y += line.h;
        }
    }
};

// How a wrapped text looks: the name of its object, its type and line step, colour and alignment.
struct UprightText {
    const char* name;
    float fontSize;
    float lineStep;
    Color color;
    Align align = Align::Start;
};

// The text wrapped to `width`, its top `top` below the parent's top and its left edge `x` right of the
// parent's left edge (centred text: its middle `x` right of the parent's middle), shown by `shape` on an
// upright screen only; gives the height of its bottom.
inline float uprightLines(Engine& engine, GameObject& parent, const UprightText& look, std::string_view text, float x,
                          float top, float width, LinesByShape& shape) {
    GameObject& object = engine.createObject(look.name, &parent, false);
    auto& block = object.addComponent<UiLines>();
    block.lines = wrapLines(text, look.fontSize, width);
    block.fontSize = look.fontSize;
    block.lineStep = look.lineStep;
    block.color = look.color;
    block.align = look.align;
    const float height = look.lineStep * static_cast<float>(block.lines.size());
    const bool centred = look.align == Align::Centre;
    scene_builders::place(block,
                          {{centred ? 0.5f : 0, 0}, {centred ? x : x + width / 2, top + height / 2}, {width, height}});
    shape.upright.push_back(scene_builders::refTo(object));
    return top + height;
}

}  // namespace vantoro::menu_style
