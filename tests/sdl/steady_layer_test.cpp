#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/backends/sdl/painter.h"
#include "sdl/sdl_canvas.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

constexpr Color kBackground{20, 40, 120, 255};
constexpr Color kBoard{240, 200, 30, 255};
constexpr Color kPiece{230, 40, 40, 255};

// A board of cells under a translucent shadow, then a piece over it at `pieceY`.
DrawList match(float pieceY, Color board = kBoard) {
    DrawList f;
    f.clear(kBackground);
    f.shape(Shape::RoundedRect, {4, 6, 100, 60}, {0, 0, 0, 70}, 8);
    f.shape(Shape::RoundedRect, {2, 2, 100, 60}, board, 8);
    for (int i = 0; i < 10; ++i) {
        const int column = i % 5;
        const int row = i / 5;
        f.shape(Shape::BoardCell, {static_cast<float>(2 + 20 * column), static_cast<float>(12 + 20 * row), 20, 20},
                board);
    }
    f.shape(Shape::Piece, {82, pieceY, 20, 20}, kPiece);
    return f;
}

}  // namespace

// Each case paints its frames in turn on one painter, and the last must look as painted on a fresh one.
TEST(SteadyLayer, KeepsWhatStaysAndNothingThatChanged) {
    struct Case {
        const char* what;
        std::vector<DrawList> frames;
        std::size_t kept;  // leading commands the last frame took from the layer
    };
    const std::size_t all = match(0).commands().size();
    const Case cases[] = {
        {"a frame repainted as it was is kept whole", {match(0), match(0), match(0)}, all},
        {"a piece that moves is drawn over the kept board", {match(0), match(10), match(20), match(30)}, all - 1},
        {"a board that changes is painted anew", {match(0), match(0), match(0, kPiece)}, 0},
        {"and kept again once it stays", {match(0), match(0), match(0, kPiece), match(0, kPiece)}, all},
        {"one frame is never kept", {match(0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas({140, 70});
        for (const DrawList& f : c.frames) canvas.paint(f);
        EXPECT_EQ(canvas.painter().steadyLayer().usedLastFrame(), c.kept);
        Canvas fresh({140, 70});
        fresh.paint(c.frames.back());
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 140; ++x) ASSERT_PRED3(near, canvas.at(x, y), fresh.at(x, y), 0) << x << "," << y;
    }
}

// A window that grows gets a layer of its new size; the old one would leave the new part unpainted.
TEST(SteadyLayer, AResizedWindowIsPaintedWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const SdlSubsystem video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    const WindowPtr window(SDL_CreateWindow("steady", 0, 0, 140, 70, 0));
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer) << SDL_GetError();
    const TtfSession ttf;
    Painter painter(renderer.get(), VANTORO_ASSETS);
    for (int i = 0; i < 3; ++i) painter.paint(match(0));
    ASSERT_GT(painter.steadyLayer().usedLastFrame(), 0u);

    SDL_SetWindowSize(window.get(), 200, 100);
    SDL_PumpEvents();
    int w = 0;
    int h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer.get(), &w, &h), 0);
    ASSERT_EQ(w, 200);
    DrawList wide = match(0);
    wide.shape(Shape::Rect, {150, 60, 40, 30}, kBoard);
    for (int i = 0; i < 3; ++i) painter.paint(wide);
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_EQ(SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGB888, picture->pixels, picture->pitch), 0)
        << SDL_GetError();
    EXPECT_PRED3(near, pixelAt(picture.get(), 170, 75), kBoard, 0) << "drawn where the window grew";
    EXPECT_PRED3(near, pixelAt(picture.get(), 195, 5), kBackground, 0) << "and the background with it";
    EXPECT_PRED3(near, pixelAt(picture.get(), 50, 4), kBoard, 0);
}

// The picture covers the box its commands paint (the board and the piece on it), not the screen; a mark far from the
// board is left out of it and painted each frame, and what lies outside the box is the background as on a fresh
// painter.
TEST(SteadyLayer, KeepsOnlyTheBoxItsCommandsCover) {
    struct Case {
        const char* what;
        Rect far;  // a small mark after the board
        std::size_t kept;
    };
    const std::size_t board = match(0).commands().size();
    const Case cases[] = {
        {"a mark on the board is kept with it", {40, 30, 10, 10}, board + 1},
        {"a mark across the screen is painted each frame", {150, 80, 8, 8}, board},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList f = match(0);
        f.shape(Shape::Rect, c.far, kPiece);
        Canvas canvas({200, 100});
        for (int i = 0; i < 3; ++i) canvas.paint(f);
        EXPECT_EQ(canvas.painter().steadyLayer().usedLastFrame(), c.kept);
        const SDL_Rect box = canvas.painter().steadyLayer().box();
        EXPECT_TRUE(box.x == 2 && box.y == 0 && box.w == 102 && box.h == 66)
            << box.x << "," << box.y << " " << box.w << "x" << box.h;
        Canvas fresh({200, 100});
        fresh.paint(f);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) ASSERT_PRED3(near, canvas.at(x, y), fresh.at(x, y), 0) << x << "," << y;
    }
}
