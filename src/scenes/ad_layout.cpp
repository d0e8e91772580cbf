#include "scenes/ad_layout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/text_fit.h"
#include "platform/text/utf8.h"

namespace vantoro::ad_layout {

namespace {

using scene_builders::Place;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The texts' own break points: after a dash or a sentence's end, each followed by a space, and after an
// ideographic comma or full stop.
constexpr std::string_view kStrongBreaks[] = {"— ", ". ", "、", "。"};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A place to break a text: the byte its second line starts at, and how many characters it stands from the
// text's middle.
struct Break {
    std::size_t at;
    std::size_t offMiddle;
};

std::optional<Break> strongBreak(std::string_view text, std::size_t middle, std::size_t total) {
    std::optional<Break> best;
    for (const std::string_view mark : kStrongBreaks) {
        for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
            const std::size_t end = at + mark.size();
            const std::size_t chars = utf8::length(text.substr(0, end));
            const std::size_t off = chars > middle ? chars - middle : middle - chars;
            // Only within a sixth of the text from its middle: a short first or second line looks like a mistake.
            if (off * 3 > total / 2 || end >= text.size()) continue;
            if (!best || off < best->offMiddle) best = Break{end, off};
        }
    }
    return best;
}

// Chinese, Japanese and Korean letters, between which a line may break.
bool isIdeographic(char lead) { return static_cast<unsigned char>(lead) >= 0xE3; }

// The space nearest the middle; in a text without one, its middle where it falls between ideographs.
std::optional<Break> plainBreak(std::string_view text, std::size_t middle) {
    std::optional<Break> space;
    std::optional<Break> ideograph;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        if (chars == middle && isIdeographic(text[i])) ideograph = Break{i, 0};
        if (text[i] == ' ') {
            const std::size_t off = chars > middle ? chars - middle : middle - chars;
            if (!space || off < space->offMiddle) space = Break{i + 1, off};
        }
        ++chars;
    }
    return space ? space : ideograph;
}

// About as wide as the game's font draws `text` at `fontSize`: Latin letters and signs take some 0.6 of the
// size, other alphabets a little more, digits (which a number is all of, each rounded to whole pixels) 0.7,
// dashes, Chinese, Japanese and Korean a full size.
float roughWidth(std::string_view text, float fontSize) {
    float ems = 0;
    for (const char c : text) {
        const auto lead = static_cast<unsigned char>(c);
        if (isContinuation(c)) continue;
        if (lead >= '0' && lead <= '9')
            ems += 0.7f;
        else if (lead < 0x80)
            ems += 0.6f;
        else if (lead >= 0xE2)
            ems += 1.0f;
        else
            ems += 0.66f;
    }
    return ems * fontSize;
}

}  // namespace

void arrangeCard(const scene_builders::Card& card, Vec2 portrait, Vec2 compact) {
    for (Widget* w : {static_cast<Widget*>(card.root.getComponent<UiPanel>()),
                      static_cast<Widget*>(card.face.getComponent<UiPanel>())}) {
        scene_builders::inPortrait(*w, Place{w->anchor, w->offset, portrait});
        scene_builders::inCompact(*w, Place{w->anchor, w->offset, compact});
    }
}

std::pair<std::string, std::string> breakInTwo(std::string_view text) {
    const std::size_t total = utf8::length(text);
    if (total < 2) return {std::string(text), {}};
    const std::size_t middle = total / 2;
    std::optional<Break> b = strongBreak(text, middle, total);
    if (!b) b = plainBreak(text, middle);
    if (!b) return {std::string(text), {}};
    return {std::string(trimmed(text.substr(0, b->at))), std::string(trimmed(text.substr(b->at)))};
}

UiTwoLineLabel& twoLineLabel(Engine& engine, GameObject& parent, std::string name, std::string_view text,
                             float fontSize, Color color, const Place& at, float lineStep) {
    auto& l = scene_builders::widget<UiTwoLineLabel>(engine, parent, std::move(name), at);
    l.text = texts::tr(text);
    l.fontSize = fontSize;
    l.color = color;
    l.lineStep = lineStep;
    return l;
}

void UiTwoLineLabel::render(DrawList& out, float scale) const {
    const float font = fontSizeFor(fontSize);
    if (engine().arrangement() != Arrangement::Portrait || roughWidth(text, font) <= placed().size.x) {
        UiLabel::render(out, scale);
        return;
    }
    const auto [first, second] = breakInTwo(text);
    if (second.empty()) {
        UiLabel::render(out, scale);
        return;
    }
    const Rect r = screenRect();
    const float half = lineStep * scale / 2;
    const float px = font * scale;
    out.text(first, {r.x, r.y - half, r.w, r.h}, px, color, align, Align::Centre, fitWithin(first, maxWidth * scale));
    out.text(second, {r.x, r.y + half, r.w, r.h}, px, color, align, Align::Centre, fitWithin(second, maxWidth * scale));
}

void PillLayout::layOut() {
    if (!pill || !icon || !caption) return;
    const Vec2 size = pill->placed().size;
    const float h = size.y;
    if (auto* button = dynamic_cast<UiButton*>(pill)) button->cornerRadius = h / 2;
    if (auto* sprite = dynamic_cast<UiSprite*>(pill)) sprite->cornerRadius = h / 2;
    icon->anchor = {0, 0.5f};
    icon->offset = {h / 2 + iconShift, 0};
    const float left = h + captionGap;
    const Vec2 box{std::max(0.f, size.x - left - captionEnd), h - 12};
    scene_builders::place(*caption, scene_builders::fromLeft(left, box));
    caption->fontSize = h * fontPerHeight;
    if (shrinkToFit && !caption->text.empty())
        caption->fontSize = std::min(caption->fontSize, box.x / roughWidth(caption->text, 1));
    // A caption too long for a small pill is cut with "…" rather than run over its end.
    caption->maxWidth = box.x;
}

}  // namespace vantoro::ad_layout
