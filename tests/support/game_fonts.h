// The desktop's own fonts (assets/fonts.json), for tests that check a text fits the box it is drawn in:
// the width a line really takes, rather than a guess from its letters.
#pragma once

#include <string_view>

#include "platform/backends/sdl/font_set.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro::test_support {

class GameFonts {
public:
    GameFonts();

    // Whether the font library started and found at least one of the families.
    [[nodiscard]] bool ok() const { return ttf_.ok() && !fonts_.empty(); }
    // The width of the line at the font size a widget gives, in the same units; 0 when nothing can be drawn.
    [[nodiscard]] float width(std::string_view text, float fontSize);

private:
    TtfSession ttf_;  // before the fonts, which need it open
    FontSet fonts_;
};

}  // namespace vantoro::test_support
