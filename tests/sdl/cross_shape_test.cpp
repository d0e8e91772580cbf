// The X that marks a side's pieces: two round-ended strokes along the diagonals, within the circle of
// its rectangle, as wide as asked.
#include <limits>

#include <gtest/gtest.h>

#include "sdl/sdl_canvas.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

constexpr Color kGround{20, 40, 120, 255};
constexpr Color kInk{250, 250, 250, 255};

TEST(CrossShape, StrokesFollowTheDiagonalsWithinTheInscribedCircleAtTheirWidth) {
    Canvas canvas({260, 120});
    DrawList frame;
    frame.clear(kGround);
    frame.shape(Shape::Cross, {10, 10, 100, 100}, kInk, 10);
    // A wide rectangle: the X stands in the square at its middle.
    frame.shape(Shape::Cross, {120, 30, 130, 60}, kInk, 6);
    canvas.paint(frame);

    struct Sample {
        const char* what;
        int x, y;
        bool inked;
    };
    const Sample samples[] = {
        {"the centre, where the strokes cross", 60, 60, true},
        {"on a diagonal, halfway out", 38, 38, true},
        {"on the other diagonal", 82, 38, true},
        {"within the stroke, 3.5 px off the diagonal", 42, 37, true},
        {"beyond the stroke, 8 px off the diagonal", 45, 34, false},
        {"between the arms, on the vertical through the centre", 60, 25, false},
        {"the rectangle's corner, outside the circle", 13, 13, false},
        {"the wide rectangle's middle", 185, 60, true},
        {"the wide rectangle's left end, beyond its square", 128, 35, false},
    };
    for (const Sample& s : samples) EXPECT_EQ(!near(canvas.at(s.x, s.y), kGround, 40), s.inked) << s.what;
}

TEST(CrossShape, AStrokeOfNothingStillDrawsAHairlineAndAbsurdGeometryNothing) {
    Canvas canvas({60, 60});
    DrawList frame;
    frame.clear(kGround);
    frame.shape(Shape::Cross, {0, 0, 60, 60}, kInk, 0);
    frame.shape(Shape::Cross, {0, 0, 40, std::numeric_limits<float>::quiet_NaN()}, kInk, 3);
    canvas.paint(frame);
    EXPECT_GT(canvas.ink({0, 0, 60, 60}, kGround), 40);
    EXPECT_LT(canvas.ink({0, 0, 60, 60}, kGround), 400);
}

}  // namespace
