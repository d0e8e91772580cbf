/*
 * Checks loadPng and savePng against a known asset, against each other, and on files that cannot
 * be read or written. Fixed samples from the button picture test the loader by itself, because the
 * round trip alone would miss a mistake that loading and saving share. Failures must leave a
 * message in SDL_GetError. The asset is only read; what the tests write goes under the scratch
 * home.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/backends/sdl/png_image.h"
#include "sdl/sdl_canvas.h"
#include "support/scratch_home.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

const std::string kButton = std::string(VANTORO_ASSETS) + "/images/exit_button_back.png";

// A scratch home must be current when this is called, as the pointer is used unchecked.
std::string scratch(const std::string& name) { return (test_support::ScratchHome::current()->path() / name).string(); }

bool sameColours(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Sizes are compared first because the loops run over a's bounds and would read outside a smaller
// b. Colours are compared rather than bytes, so two surfaces may differ in pixel format and still
// match.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!sameColours(pixelAt(a, x, y), pixelAt(b, x, y))) return false;
    return true;
}

}  // namespace

TEST(PngImage, AnAssetLoadsWithItsColoursAndAlpha) {
    const SurfacePtr button = loadPng(kButton);
    ASSERT_TRUE(button) << SDL_GetError();
    EXPECT_EQ(button->w, 136);
    EXPECT_EQ(button->h, 60);
    struct Sample {
        const char* what;
        int x, y;
        Color expected;
    };
    // The alphas are 0, 255, 90 and 70, so a loader that made everything opaque would fail three
    // of the four.
    const Sample samples[] = {
        {"transparent corner", 0, 0, {0, 0, 0, 0}},
        {"opaque face", 97, 0, {70, 86, 190, 255}},
        {"half-transparent edge", 131, 50, {20, 23, 54, 90}},
        {"shadow", 5, 53, {0, 0, 0, 70}},
    };
    for (const auto& s : samples) EXPECT_PRED2(sameColours, pixelAt(button.get(), s.x, s.y), s.expected) << s.what;
}

TEST(PngImage, WhatIsSavedLoadsBackTheSame) {
    // A screenshot is opaque RGB; a picture with alpha keeps it.
    const SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 67, 31, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_TRUE(screen);
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            // Red and green stay in a byte (66 * 3 = 198, 30 * 8 = 240), but the product does not:
            // 66 * 30 = 1980 wraps to 188.
            SDL_FillRect(screen.get(), &dot, SDL_MapRGB(screen->format, x * 3, y * 8, (x * y) % 256));
        }
    const SurfacePtr button = loadPng(kButton);
    ASSERT_TRUE(button);
    for (SDL_Surface* picture : {screen.get(), button.get()}) {
        // Both pictures use one name, so the second save also has to replace an existing file.
        const std::string path = scratch("saved.png");
        ASSERT_TRUE(savePng(picture, path)) << SDL_GetError();
        const SurfacePtr loaded = loadPng(path);
        ASSERT_TRUE(loaded) << SDL_GetError();
        EXPECT_TRUE(samePixels(picture, loaded.get())) << SDL_GetPixelFormatName(picture->format->format);
    }
}

TEST(PngImage, WhatCannotBeReadOrWrittenIsRefusedWithAReason) {
    std::ifstream in(kButton, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // loadPng opens it.
    std::ofstream(scratch("half.png"), std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream(scratch("text.png")) << "not a picture";
    for (const char* file : {"missing.png", "half.png", "text.png"}) {
        // A message left by the previous file would otherwise satisfy the check for a reason.
        SDL_ClearError();
        EXPECT_FALSE(loadPng(scratch(file))) << file;
        EXPECT_STRNE(SDL_GetError(), "") << file;
    }
    const SurfacePtr button = loadPng(kButton);
    ASSERT_TRUE(button);
    SDL_ClearError();
    EXPECT_FALSE(savePng(button.get(), scratch("no/such/folder/x.png")));
    EXPECT_STRNE(SDL_GetError(), "");
}
