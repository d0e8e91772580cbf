// The loop around the engine, which the platform owns: it asks the engine for one frame at a time and
// waits between them as the platform does (a desktop's event wait, a fixed clock's none, a script's
// commands, a browser's animation frames). The engine never waits and never loops by itself.
#pragma once

#include <cstdint>
#include <limits>

namespace vantoro {

class Backend;
class Engine;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs frames until the app quits or the driver's own end comes (a frame count, a script's last line);
    // a driver whose platform calls back for each frame (a browser) returns at once. 0, or the driver's
    // own failure (a script's failed expectation). The engine is left as the last frame left it: its owner
    // stops it.
    [[nodiscard]] virtual int run() = 0;

protected:
    FrameDriver() = default;
    FrameDriver(const FrameDriver&) = default;
    FrameDriver& operator=(const FrameDriver&) = default;
};

// Waits after each frame as the backend paces: the desktop's wait on its events until the time the frame
// asked for (or only the display's pace while a frame count or a script drives the loop).
class PacedFrameDriver final : public FrameDriver {
public:
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

    // Stops once the engine has run `frameLimit` frames in all.
    PacedFrameDriver(Engine& engine, Backend& backend, std::uint64_t frameLimit = kNoLimit)
        : engine_(engine), backend_(backend), frameLimit_(frameLimit) {}

    int run() override;

private:
    Engine& engine_;
    Backend& backend_;
    std::uint64_t frameLimit_;
};

}  // namespace vantoro
