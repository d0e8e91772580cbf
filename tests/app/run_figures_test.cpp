// The --report line names only figures the run can give: none that needs a frame before the first one,
// none that needs a second frame before that one; the renderer is always named.
#include <chrono>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/run_figures.h"

namespace vantoro {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(RunFigures, NameOnlyWhatTheFramesSoFarCanTell) {
    struct Case {
        int frames;
        bool firstFrame;
        bool loop;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.frames);
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        RunFigures figures(now, "software (OpenGL is llvmpipe)");
        for (int i = 0; i < c.frames; ++i) figures.frameDone();
        const std::string line = figures.resultLine();
        EXPECT_THAT(line, StartsWith("RESULT "));
        EXPECT_THAT(line, HasSubstr(" frames=" + std::to_string(c.frames) + " "));
        EXPECT_THAT(line, HasSubstr(" maxrss_kb="));
        EXPECT_THAT(line, HasSubstr(" renderer=software_(OpenGL_is_llvmpipe)")) << "one value, whatever its spaces";
        EXPECT_EQ(line.find(" first_frame_us=") != std::string::npos, c.firstFrame) << line;
        EXPECT_THAT(line, Not(HasSubstr("=-"))) << "no figure is negative";
        EXPECT_EQ(line.find(" us_per_frame=") != std::string::npos, c.loop) << line;
        EXPECT_EQ(line.find(" loop_cpu_pct=") != std::string::npos, c.loop) << line;
        EXPECT_EQ(line.find(" max_frame_us=") != std::string::npos, c.loop) << line;
    }
}

}  // namespace
}  // namespace vantoro
