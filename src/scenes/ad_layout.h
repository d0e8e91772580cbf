// The pieces the ad prompts and the reward offer are laid out with in each arrangement: a widget's portrait
// and compact places in one call, a card sized per arrangement, a line of text that breaks in two where the
// screen is narrow, and a pill whose icon and caption follow whatever size the pill is given.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/widget.h"
#include "scenes/scene_builders.h"

namespace vantoro::ad_layout {

// A widget's places on a portrait and a compact screen, and its text sizes there (0: its own).
struct OtherPlaces {
    scene_builders::Place portrait;
    scene_builders::Place compact;
    float portraitFont = 0;
    float compactFont = 0;
};

template <class W>
W& arrange(W& widget, const OtherPlaces& places) {
    scene_builders::inPortrait(widget, places.portrait, places.portraitFont);
    scene_builders::inCompact(widget, places.compact, places.compactFont);
    return widget;
}

// The card's shadow and face at `portrait` and `compact` sizes, centred where the landscape card is.
void arrangeCard(const scene_builders::Card& card, Vec2 portrait, Vec2 compact);

// Where a text breaks when it goes over two lines: after a dash or a sentence that ends near its middle,
// else at the space nearest its middle, or, in Chinese or Japanese without spaces, at its middle; a single
// word of an alphabet stays whole (the second line is empty).
[[nodiscard]] std::pair<std::string, std::string> breakInTwo(std::string_view text);

// A label that goes over two lines, `lineStep` design pixels apart, on a portrait screen where its text
// would not fit its box on one; on one line elsewhere. It keeps its whole text, so whatever
// reads or sets the label sees one text.
class UiTwoLineLabel : public ComponentBase<UiTwoLineLabel, UiLabel> {
public:
    float lineStep = 20;

    void render(DrawList& out, float scale) const override;
};

// A two-line label of `text`, in the language in use, on an object of its own under `parent`.
UiTwoLineLabel& twoLineLabel(Engine& engine, GameObject& parent, std::string name, std::string_view text,
                             float fontSize, Color color, const scene_builders::Place& at, float lineStep);

// A pill's icon at its left end and its caption from beside the icon to its right end, laid out every frame
// from the size the pill has in the arrangement in force, so whoever places the pill never places them.
class PillLayout : public ComponentBase<PillLayout> {
public:
    Widget* pill = nullptr;
    Widget* icon = nullptr;
    UiLabel* caption = nullptr;
    // Design pixels, beyond half the pill's height, from its left edge to the icon's centre.
    float iconShift = 0;
    // Design pixels between the caption's box and, on its left, the square of the pill's height, and on its
    // right the pill's end.
    float captionGap = 4;
    float captionEnd = 4;
    // The caption's text size for each design pixel of the pill's height.
    float fontPerHeight = 0.45f;
    // A caption that can grow, such as a number, takes a smaller text where it would not fit; any other is
    // cut with "…" there.
    bool shrinkToFit = false;

protected:
    void onEnable() override { layOut(); }
    void onLateUpdate() override { layOut(); }

private:
    void layOut();
};

}  // namespace vantoro::ad_layout
