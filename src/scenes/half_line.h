// A label that draws one half of its line, for a screen too narrow for the whole: the line breaks at the
// space nearest its middle or, in a script written without spaces, between the characters nearest it
// that may part there. The label keeps its whole line for everything that reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/widget.h"

namespace vantoro {

class HalfLine : public ComponentBase<HalfLine, UiLabel> {
public:
    enum class Half : std::uint8_t { First, Second };
    Half half = Half::First;

    void render(DrawList& out, float scale) const override;
};

namespace half_line {

// Where `line` breaks: the first half is what comes before, the second what follows, a space between left out.
[[nodiscard]] std::size_t breakNearMiddle(std::string_view line);
[[nodiscard]] std::string_view part(std::string_view line, HalfLine::Half half);

}  // namespace half_line

}  // namespace vantoro
