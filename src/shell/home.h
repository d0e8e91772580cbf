// The home menu. Its class-wide flag carries the mode of the next match into the scene "game".
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class home : public ComponentBase<home> {
public:
    // True after the single-player choice, false after the two-player choice.
    static bool isSinglePlayer;
};

}  // namespace vantoro
