// A label that draws one half of its line (common/line_halves.h), for a screen too narrow for the whole.
// The label keeps its whole line for everything that reads it.
#pragma once

#include "common/line_halves.h"
#include "platform/ui/widget.h"

namespace vantoro {

class HalfLine : public ComponentBase<HalfLine, UiLabel> {
public:
    using Half = line_halves::Half;
    Half half = Half::First;

    void render(DrawList& out, float scale) const override;
};

}  // namespace vantoro
