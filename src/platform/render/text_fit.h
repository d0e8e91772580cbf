// Cutting a line of text to the room it has, with "…" where the cut is, measured by the font that draws
// it: the painter does this when it draws, so the label keeps its whole text for everything that reads it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/draw_list.h"

namespace vantoro {

// Pixel width of a line of text in the font and size it is drawn at.
using TextWidth = std::function<float(std::string_view)>;

// A fit to `maxWidth` pixels that shortens the first `shortenFirst` found in `text` before anything else.
[[nodiscard]] TextFit fitWithin(std::string_view text, float maxWidth, std::string_view shortenFirst = {});

// The text as drawn: whole when it fits; else the part to shorten first cut to as many characters as fit
// followed by "…"; else as much of the text as fits followed by "…"; else nothing.
[[nodiscard]] std::string elideToFit(std::string_view text, const TextFit& fit, const TextWidth& widthOf);

}  // namespace vantoro
