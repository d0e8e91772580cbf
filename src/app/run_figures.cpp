/*
 * Times frames as they finish and words the totals as one RESULT line. The first frame sets the
 * baseline for wall and processor time, and later frames update the longest gap, which keeps
 * startup cost out of the loop's figures. The start time handed in must come from the steady
 * clock, as it is subtracted from readings of that clock.
 */
#include "app/run_figures.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vantoro {

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

long maxRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void RunFigures::frameDone() {
    const double now = seconds();
    if (++frames_ > 1) {
        longestFrame_ = std::max(longestFrame_, now - lastFrameDone_);
        lastFrameDone_ = now;
        return;
    }
    firstFrameDone_ = lastFrameDone_ = now;
    firstFrameCpu_ = cpuSeconds();
}

std::string RunFigures::resultLine() const {
    std::string line = "RESULT";
    if (frames_ > 0) line += formatted(" first_frame_us=%.0f", (firstFrameDone_ - start_) * 1e6);
    line += " frames=" + std::to_string(frames_);
    // The loop's figures run from the end of the first frame to now, over the frames after it.
    if (frames_ > 1) {
        const double loopWall = seconds() - firstFrameDone_;
        // With 61 frames and 1 s since the first one ended, 1 s is shared by 60 frames and gives
        // 16666.67.
        line += formatted(" us_per_frame=%.2f", loopWall / static_cast<double>(frames_ - 1) * 1e6);
        // Processor time is summed over the process's threads, so this can pass 100.
        line += formatted(" loop_cpu_pct=%.2f", loopWall > 0 ? (cpuSeconds() - firstFrameCpu_) / loopWall * 100 : 0);
        line += formatted(" max_frame_us=%.0f", longestFrame_ * 1e6);
    }
    std::string renderer = renderer_;
    std::ranges::replace(renderer, ' ', '_');
    return line + " maxrss_kb=" + std::to_string(maxRssKb()) + " renderer=" + renderer;
}

}  // namespace vantoro
