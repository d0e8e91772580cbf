// Gives the match its sounds: a click when a piece settles on the board and the jingle when the
// match ends (which also stops the music).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/component.h"

namespace vantoro {

class MatchSounds : public ComponentBase<MatchSounds> {
protected:
    void onLateUpdate() override;

private:
    std::uint64_t fieldSerial_ = 0;
    std::size_t fieldChildren_ = 0;
    bool ended_ = false;
};

}  // namespace vantoro
