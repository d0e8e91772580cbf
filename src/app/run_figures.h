// The --report figures of a run, taken as each frame is presented, whether a script or the plain loop
// drives the frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace vantoro {

class RunFigures {
public:
    explicit RunFigures(double processStartSeconds) : start_(processStartSeconds) {}

    void frameDone();
    [[nodiscard]] std::uint64_t frames() const { return frames_; }
    // "RESULT key=value ...": a figure that needs a first frame, or a frame after it, is left out while
    // there is none.
    [[nodiscard]] std::string resultLine() const;

private:
    double start_;
    double firstFrameDone_ = 0;
    double firstFrameCpu_ = 0;
    std::uint64_t frames_ = 0;
};

// Hands everything to the backend beneath and counts each presented frame into the figures.
class FigureTakingBackend final : public Backend {
public:
    FigureTakingBackend(Backend& inner, RunFigures& figures) : inner_(inner), figures_(figures) {}

    void pollEvents(std::vector<InputEvent>& out) override { inner_.pollEvents(out); }
    [[nodiscard]] Size screenSize() const override { return inner_.screenSize(); }
    void present(const DrawList& frame) override {
        inner_.present(frame);
        figures_.frameDone();
    }
    bool saveScreenshot(const DrawList& frame, const std::string& path) override {
        return inner_.saveScreenshot(frame, path);
    }
    AudioDevice& audio() override { return inner_.audio(); }
    [[nodiscard]] double now() override { return inner_.now(); }
    void waitForNextFrame() override { inner_.waitForNextFrame(); }

private:
    Backend& inner_;
    RunFigures& figures_;
};

}  // namespace vantoro
