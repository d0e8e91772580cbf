// The --report figures of a run, taken as each frame is presented, whether a script or the plain loop
// drives the frames.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/forwarding_backend.h"

namespace vantoro {

class RunFigures {
public:
    // `renderer`: what the backend says paints the frames.
    RunFigures(double processStartSeconds, std::string renderer)
        : start_(processStartSeconds), renderer_(std::move(renderer)) {}

    void frameDone();
    [[nodiscard]] std::uint64_t frames() const { return frames_; }
    // "RESULT key=value ...", the renderer's spaces written as underscores so it stays one value; a figure that needs a
    // first frame, or a frame after it, is left out while there is none.
    [[nodiscard]] std::string resultLine() const;

private:
    double start_;
    std::string renderer_;
    double firstFrameDone_ = 0;
    double firstFrameCpu_ = 0;
    double lastFrameDone_ = 0;
    double longestFrame_ = 0;  // the longest time between two frames after the first
    std::uint64_t frames_ = 0;
};

// Hands everything to the backend beneath and counts each presented frame into the figures.
class FigureTakingBackend final : public ForwardingBackend {
public:
    FigureTakingBackend(Backend& inner, RunFigures& figures) : ForwardingBackend(inner), figures_(figures) {}

    void present(const DrawList& frame) override {
        ForwardingBackend::present(frame);
        figures_.frameDone();
    }

private:
    RunFigures& figures_;
};

}  // namespace vantoro
