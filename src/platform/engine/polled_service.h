// A service that does its work when the frame loop polls it, so what it answers arrives on the main
// thread, never inside the call that asked. The engine polls each one handed to it once a frame, on game
// time, so a run on a fixed clock replays the same answers.
#pragma once

#include <cstdint>

namespace vantoro {

class PolledService {
public:
    virtual ~PolledService() = default;
    virtual void poll(double now, std::uint64_t frame) = 0;
    // The game time of the next poll that has something to do; `now` (the default) asks for every frame.
    [[nodiscard]] virtual double frameNeededAt(double now) const { return now; }

protected:
    PolledService() = default;
    PolledService(const PolledService&) = default;
    PolledService& operator=(const PolledService&) = default;
};

}  // namespace vantoro
