/*
 * Paints small draw lists and reads single pixels back to check shapes, blending, images, the
 * sprite atlas and the PNG output. Most tests fill a DrawList, paint it on a Canvas and compare
 * chosen points with the expected colour within a tolerance; the offscreen ones go through a PNG
 * file instead. A DrawList keeps its commands after painting, so several tests paint the same list
 * twice or add to it between paints. Log lines are captured where a failure should be reported
 * rather than drawn.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/backends/sdl/offscreen_painter.h"
#include "platform/backends/sdl/png_image.h"
#include "platform/support/engine_fixture.h"
#include "sdl/sdl_canvas.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

// Blue leads in the ground and red in both inks, so a single channel can tell them apart.
constexpr Color kBackground{20, 40, 120, 255};
constexpr Color kRed{230, 40, 40, 255};
constexpr Color kYellow{240, 200, 30, 255};

}  // namespace

// The sample points sit close to the edges. The rect spans 10 to 30, so x = 30 is the first column
// outside it. The ring's box starts at y = 10 with a stroke of 4, so y = 12 falls in the middle of
// the stroke.
TEST(Painter, ShapesCoverWhatTheyShouldAndNoMore) {
    Canvas canvas({200, 100});
    DrawList frame;
    frame.clear(kBackground);
    frame.shape(Shape::Rect, {10, 10, 20, 20}, kYellow);
    frame.shape(Shape::Circle, {40, 10, 40, 40}, kRed);
    frame.shape(Shape::RoundedRect, {90, 10, 60, 40}, kYellow, 12);
    frame.shape(Shape::Ring, {160, 10, 36, 36}, kRed, 4);
    frame.shape(Shape::BoardCell, {10, 50, 48, 48}, kYellow);
    // With no width the circle shrinks to the line x = 100 from y = 60 to 90; the last sample, at
    // (100, 75), is the middle of it.
    frame.shape(Shape::Circle, {100, 60, 0, 30}, kRed);
    canvas.paint(frame);

    struct Sample {
        const char* what;
        int x, y;
        Color expected;
    };
    const Sample samples[] = {
        {"background", 1, 1, kBackground},
        {"inside the rect", 20, 20, kYellow},
        {"just outside the rect", 30, 20, kBackground},
        {"centre of the circle", 60, 30, kRed},
        {"circle's bounding-box corner", 41, 11, kBackground},
        {"rounded rect's corner", 90, 10, kBackground},
        {"rounded rect's middle", 120, 30, kYellow},
        {"rounded rect's edge between corners", 120, 10, kYellow},
        {"ring's centre", 178, 28, kBackground},
        {"ring's stroke", 178, 12, kRed},
        {"board cell's hole", 34, 74, kBackground},
        {"board cell's corner", 11, 51, kYellow},
        {"a zero-width circle draws nothing", 100, 75, kBackground},
    };
    for (const auto& s : samples) EXPECT_PRED3(near, canvas.at(s.x, s.y), s.expected, 3) << s.what;
}

// In a cell of 100 px a hole of 80 percent has a radius of 40 px around (50, 50). The samples at y
// = 12 and y = 8 lie 38 and 42 px from the centre, just either side of its edge.
TEST(Painter, BoardCellHoleIsAboutEightyPercentOfTheCellWithADarkerEdge) {
    Canvas canvas({100, 100});
    DrawList frame;
    frame.clear(kBackground);
    frame.shape(Shape::BoardCell, {0, 0, 100, 100}, kYellow);
    canvas.paint(frame);
    EXPECT_PRED3(near, canvas.at(50, 12), kBackground, 3) << "inside the hole, 38 px from the centre";
    EXPECT_FALSE(near(canvas.at(50, 8), kBackground, 40)) << "outside the hole, 42 px from the centre";
    const Color edge = canvas.at(50, 9);
    const Color face = canvas.at(50, 1);
    EXPECT_LT(edge.r, face.r) << "the hole's rim is darker than the cell's face";
    // Yellow has far more red than blue and the ground the reverse, so this rules out a rim that
    // is dark only because the ground shows through.
    EXPECT_GT(edge.r, edge.b) << "and still the cell's colour";
}

TEST(Painter, PieceIsItsColourWithADarkerRimAndALighterHighlight) {
    Canvas canvas({100, 100});
    DrawList frame;
    frame.clear(kBackground);
    frame.shape(Shape::Piece, {0, 0, 100, 100}, kRed);
    canvas.paint(frame);
    const Color centre = canvas.at(50, 50);
    const Color rim = canvas.at(50, 95);
    const Color highlight = canvas.at(36, 34);
    EXPECT_PRED3(near, centre, kRed, 30);
    EXPECT_LT(rim.r, centre.r - 30);
    // Green is compared because kRed has only 40 of it and so much room to rise towards white; red
    // starts at 230 and could gain 25 at most.
    EXPECT_GT(highlight.g, centre.g + 20) << "the highlight lightens towards white";
    EXPECT_PRED3(near, canvas.at(2, 2), kBackground, 3);
}

TEST(Painter, TranslucentColoursBlendAndLaterCommandsPaintOnTop) {
    Canvas canvas({60, 20});
    DrawList frame;
    frame.clear({0, 0, 0, 255});
    // Covers the black clear completely, so the results below also depend on commands being
    // painted in list order.
    frame.shape(Shape::Rect, {0, 0, 60, 20}, {255, 255, 255, 255});
    frame.shape(Shape::Rect, {0, 0, 20, 20}, {0, 0, 0, 128});
    frame.shape(Shape::Circle, {20, 0, 20, 20}, {255, 0, 0, 128});
    frame.shape(Shape::Rect, {40, 0, 20, 20}, {0, 0, 255, 0});
    canvas.paint(frame);
    // Black at alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white. The red circle leaves
    // the same 127 in green and blue, while its red stays at 255.
    EXPECT_PRED3(near, canvas.at(10, 10), (Color{127, 127, 127, 255}), 3);
    EXPECT_PRED3(near, canvas.at(30, 10), (Color{255, 127, 127, 255}), 3);
    EXPECT_PRED3(near, canvas.at(50, 10), (Color{255, 255, 255, 255}), 0) << "fully transparent draws nothing";
}

// The circles share one size and differ in colour, and together their boxes cover 36 * 200 * 200 =
// 1,440,000 pixels. The atlas has to be emptied partway through the frame, and circles painted
// before that must still come out right.
TEST(Painter, ShapesBeyondWhatTheAtlasHoldsStillDrawRight) {
    constexpr int kSide = 200;
    constexpr int kColumns = 6;
    constexpr int kCount = 36;
    Canvas canvas({kColumns * kSide, kCount / kColumns * kSide});
    DrawList frame;
    frame.clear(kBackground);
    // The last circle has a red of 40 + 5 * 35 = 215, so the cast to a byte never wraps and
    // neighbouring circles differ by 5, more than the tolerance of 3.
    const auto colourOf = [](int i) { return Color{static_cast<std::uint8_t>(40 + 5 * i), 200, 90, 255}; };
    const auto boxOf = [](int i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        return Rect{static_cast<float>(column * kSide), static_cast<float>(row * kSide), kSide, kSide};
    };
    for (int i = 0; i < kCount; ++i) frame.shape(Shape::Circle, boxOf(i), colourOf(i));
    canvas.paint(frame);
    EXPECT_GT(canvas.painter().sprites().resets(), 0) << "the frame needed more room than one atlas";
    // Checks the early circles too, whose sprites may have been dropped from the atlas by the end
    // of the frame.
    for (int i = 0; i < kCount; ++i) {
        const Vec2 c = boxOf(i).centre();
        EXPECT_PRED3(near, canvas.at(static_cast<int>(c.x), static_cast<int>(c.y)), colourOf(i), 3) << "circle " << i;
    }
}

TEST(Painter, TheSpriteAtlasStartsSmallAndGrowsWhileShapesNeedRoom) {
    Canvas canvas({600, 400});
    DrawList frame;
    frame.clear(kBackground);
    frame.shape(Shape::Circle, {0, 0, 40, 40}, kRed);
    canvas.paint(frame);
    EXPECT_EQ(canvas.painter().sprites().side(), 256) << "one small shape needs no large texture";

    // Six boxes of 200 px do not fit a side of 512, which has room for two by two; hence the 1024
    // expected below.
    const auto colourOf = [](int i) { return Color{static_cast<std::uint8_t>(60 + 30 * i), 200, 90, 255}; };
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        frame.shape(Shape::Circle, {static_cast<float>(200 * column), static_cast<float>(200 * row), 200, 200},
                    colourOf(i));
    }
    // Repeats the first circle after the large ones, so its sprite is needed again once the atlas
    // has grown. The sample at (20, 20) lies outside the large circle in the same corner, about
    // 113 px from its centre against a radius of 100.
    frame.shape(Shape::Circle, {0, 0, 40, 40}, kRed);
    // The second pass finds the atlas already grown, and must neither enlarge nor empty it.
    for (int time = 0; time < 2; ++time) {
        canvas.paint(frame);
        EXPECT_EQ(canvas.painter().sprites().side(), 1024);
        EXPECT_EQ(canvas.painter().sprites().resets(), 0);
        for (int i = 0; i < 6; ++i)
            EXPECT_PRED3(near, canvas.at(100 + 200 * (i % 3), 100 + 200 * (i / 3)), colourOf(i), 3) << "circle " << i;
        EXPECT_PRED3(near, canvas.at(20, 20), kRed, 3) << "a sprite made before the atlas grew";
    }
}

TEST(Painter, AbsurdGeometryIsLeftOutWithoutHarm) {
    Canvas canvas({40, 40});
    DrawList frame;
    frame.clear(kBackground);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    frame.shape(Shape::Circle, {nan, 0, 40, 40}, kRed);
    frame.shape(Shape::RoundedRect, {0, 0, inf, 40}, kRed, 4);
    // Read as a box from 20 to 30 it would touch the pixel sampled below, so a negative size has
    // to be dropped and not turned round.
    frame.shape(Shape::Rect, {30, 30, -10, -10}, kRed);
    frame.shape(Shape::Piece, {0, 0, 40, nan}, kRed);
    frame.text("x", {0, 0, 40, 40}, nan, kRed);
    frame.text("x", {nan, 0, 40, 40}, 20, kRed);
    frame.image("x", {0, 0, inf, inf}, kRed);
    canvas.paint(frame);
    EXPECT_PRED3(near, canvas.at(20, 20), kBackground, 3);

    // Captured only from here on, so the message has to come from the second paint. That paint
    // repeats the commands above and adds finite but huge sizes and a NaN stroke; it is judged by
    // its log, not its pixels.
    LogCapture log;
    frame.shape(Shape::BoardCell, {-1e9f, -1e9f, 2e9f, 2e9f}, kRed);
    frame.shape(Shape::Ring, {0, 0, 40, 40}, kRed, nan);
    frame.text("x", {0, 0, 40, 40}, 1e7f, kRed);
    canvas.paint(frame);
    EXPECT_NE(log.text().find("too large"), std::string::npos) << "a shape beyond any texture is reported";
}

TEST(OffscreenPainter, WritesAPngOfTheFrameAtTheScreenSize) {
    ScratchDir dir;
    DrawList frame;
    frame.clear(kBackground);
    frame.shape(Shape::Circle, {0, 0, 64, 64}, kRed);
    frame.text("Ann's turn", {64, 0, 100, 64}, 20, {255, 255, 255, 255});
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(paintOffscreenPng(frame, {170, 64}, path, VANTORO_ASSETS));

    // Reading the file back covers the encoding as well as the painting.
    const SurfacePtr png = loadPng(path);
    ASSERT_TRUE(png) << SDL_GetError();
    EXPECT_EQ(png->w, 170);
    EXPECT_EQ(png->h, 64);
    EXPECT_PRED3(near, pixelAt(png.get(), 32, 32), kRed, 3);
    EXPECT_PRED3(near, pixelAt(png.get(), 1, 1), kBackground, 3);
    EXPECT_GT(inkIn(png.get(), {64, 0, 106, 64}, kBackground), 30) << "the label was drawn";
}

TEST(OffscreenPainter, TinyAndEmptyFramesAreFine) {
    ScratchDir dir;
    DrawList frame;
    frame.clear(kYellow);
    ASSERT_TRUE(paintOffscreenPng(frame, {1, 1}, dir.file("one.png"), VANTORO_ASSETS));
    const SurfacePtr one = loadPng(dir.file("one.png"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->w, 1);
    EXPECT_PRED3(near, pixelAt(one.get(), 0, 0), kYellow, 0);

    // Each of these is larger than its one-pixel box in some way, such as a corner radius of 5.
    // Only success is checked, as the colour of the pixel is left open.
    frame.shape(Shape::Piece, {0, 0, 1, 1}, kRed);
    frame.shape(Shape::RoundedRect, {0, 0, 1, 1}, kRed, 5);
    frame.text("long text in a tiny frame", {0, 0, 1, 1}, 30, kRed);
    EXPECT_TRUE(paintOffscreenPng(frame, {1, 1}, dir.file("tiny.png"), VANTORO_ASSETS));
}

TEST(OffscreenPainter, FailuresReturnFalseWithALogLine) {
    ScratchDir dir;
    DrawList frame;
    LogCapture log;
    EXPECT_FALSE(paintOffscreenPng(frame, {0, 0}, dir.file("zero.png"), VANTORO_ASSETS));
    EXPECT_FALSE(paintOffscreenPng(frame, {10, 10}, dir.file("no/such/dir/x.png"), VANTORO_ASSETS));
    const auto lines = log.lines();
    // Stops the test before the indexing below if there are fewer lines. Exactly one line per
    // failure is expected, in the order of the calls and naming the file.
    ASSERT_EQ(lines.size(), 2u) << log.text();
    EXPECT_NE(lines[0].find("zero.png"), std::string::npos);
    EXPECT_NE(lines[1].find("x.png"), std::string::npos);
}

TEST(Painter, ImagesAreLoadedOnceTintedAndAMissingOneIsLoggedOnce) {
    ScratchDir assets;
    std::filesystem::create_directories(assets.path() / "images");
    // A white picture takes on exactly the tint it is drawn with, so the green expected below is
    // the tint itself.
    const SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
    ASSERT_TRUE(savePng(white.get(), assets.file("images/white.png")));

    LogCapture log;
    Canvas canvas({40, 20}, assets.path().string());
    DrawList frame;
    frame.clear(kBackground);
    frame.image("white", {0, 0, 20, 20}, {0, 255, 0, 255});
    frame.image("absent", {20, 0, 20, 20}, {255, 255, 255, 255});
    canvas.paint(frame);
    // A second frame with the same missing image would add a second log line if the failure were
    // not remembered.
    canvas.paint(frame);
    EXPECT_PRED3(near, canvas.at(10, 10), (Color{0, 255, 0, 255}), 3) << "stretched to the rectangle and tinted";
    EXPECT_PRED3(near, canvas.at(30, 10), kBackground, 0);
    int mentions = 0;
    for (const auto& line : log.lines())
        if (line.find("images/absent.png") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1) << log.text();
}
