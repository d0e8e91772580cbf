/*
 * Finds an undo's depth by scanning from the newest move.
 */
#include "game/move_history.h"

namespace vantoro {

std::size_t movesToTakeBack(std::span<const PlayedMove> history, bool againstDevice) {
    if (!againstDevice) return history.empty() ? 0 : 1;
    // Blue, red, blue, red gives 2.
    for (std::size_t back = 1; back <= history.size(); ++back)
        if (history[history.size() - back].blue) return back;
    return 0;
}

}  // namespace vantoro
