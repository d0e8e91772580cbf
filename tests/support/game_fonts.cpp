#include "support/game_fonts.h"

#include <cmath>

namespace vantoro::test_support {

GameFonts::GameFonts() : fonts_(fontFamilies(VANTORO_ASSETS)) {}

float GameFonts::width(std::string_view text, float fontSize) {
    // The painter opens a font at the size rounded to whole pixels.
    return static_cast<float>(fonts_.width(text, static_cast<int>(std::lround(fontSize))));
}

}  // namespace vantoro::test_support
