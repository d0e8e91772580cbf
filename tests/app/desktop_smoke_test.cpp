// The desktop backend for real: a window under a virtual X server, and a screenshot of what it shows.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/backends/sdl/png_image.h"
#include "scenes/palette.h"
#include "support/run_binary.h"
#include "support/scratch_home.h"

using namespace vantoro;
using namespace vantoro::test_support;

namespace {

// The larger value comes first in each subtraction, so the gap is never negative. It may be up to
// 11: 100 and 111 are near, 100 and 112 are not.
bool near(Uint8 a, Uint8 b) { return a > b ? a - b < 12 : b - a < 12; }

// Gives the share of pixels, from 0 to 1, close to `c` in red, green and blue; alpha is ignored.
// It counts on a converted copy, whose bytes run R, G, B, A on any machine, and frees that copy
// only.
double shareOfColour(SDL_Surface* s, Color c) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long hits = 0;
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, not by width times four, because SDL may pad them.
            const Uint8* p = px + static_cast<std::ptrdiff_t>(y) * rgba->pitch + static_cast<std::ptrdiff_t>(x) * 4;
            if (near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b)) ++hits;
        }
    const double share = static_cast<double>(hits) / (rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

}  // namespace

TEST(DesktopSmoke, AWindowUnderXvfbShowsTheBoard) {
    ScratchDir dir;
    const auto png = dir.path() / "window.png";
    // No sound card in CI: the dummy driver keeps the mixer quiet and quick.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto r = runVantoro("--scene game --players 2 --size 800x480 --frames 30 --screenshot " + png.string(),
                              "xvfb-run -a -s '-screen 0 1280x720x24'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const ScratchHome* home = ScratchHome::current();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(std::filesystem::exists(home->path() / "home/.local/share/vantoro/settings.sqlite3"))
        << "the player's data belongs in the test's own home";
    const SurfacePtr shot = loadPng(png.string());
    ASSERT_TRUE(shot) << SDL_GetError();
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 480);
    EXPECT_GT(shareOfColour(shot.get(), palette::theme().boardFace), 0.10);
    EXPECT_GT(shareOfColour(shot.get(), palette::theme().background), 0.10);
}

// Xvfb's OpenGL is always Mesa's software rasteriser, so an open choice turns to SDL's software renderer,
// before opening OpenGL where the machine has no graphics device, else after asking it.
TEST(DesktopSmoke, TheReportNamesTheRendererAndWhyItWasChosen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* args;
        const char* renderer;
    };
    // No "--renderer gl" here: Mesa's driver, unloaded at exit, leaves allocations the leak checker cannot
    // place, and the table of choices already holds what an asked renderer is called.
    for (const Case& c :
         {Case{"", " renderer=software_("}, Case{"--renderer software", " renderer=software_(asked)"}}) {
        SCOPED_TRACE(c.args);
        // The sanitizer run asks SDL for its software renderer through the environment; the choice under
        // test is the one made without it.
        const auto r = runVantoro(std::string("--scene game --players 2 --frames 2 --report ") + c.args,
                                  "env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION "
                                  "xvfb-run -a -s '-screen 0 1280x720x24'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.renderer), std::string::npos) << r.output;
    }
}

TEST(DesktopSmoke, NoDisplayIsOneClearError) {
    // Both variables are removed, so SDL finds neither an X nor a Wayland display. The exit code
    // is 1, apart from the 2 of a bad command line.
    const auto r = runVantoro("--scene game --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("vantoro: "), std::string::npos) << r.output;
}
