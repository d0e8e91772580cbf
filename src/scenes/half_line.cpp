/*
 * Splits the label's text anew on each draw, so a changed text or half shows without any further
 * call.
 */
#include "scenes/half_line.h"

#include "platform/render/text_fit.h"

namespace vantoro {

void HalfLine::render(DrawList& out, float scale) const {
    const std::string_view shown = line_halves::part(text, half);
    if (!shown.empty())
        out.text(shown, screenRect(), fontSizeFor(fontSize) * scale, color, align, Align::Centre,
                 fitWithin(shown, maxWidth * scale, shortenFirst));
}

}  // namespace vantoro
