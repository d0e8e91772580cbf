// Input captured by something above the whole app: what still reads through, and what comes back after.
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace vantoro {
namespace {

InputEvent event(InputEventType type, Vec2 at = {}, int count = 0, std::string text = {}) {
    return {.type = type, .position = at, .count = count, .text = std::move(text)};
}

TEST(InputCapture, SilencesTheFrameForTheAppAndHandsBackTheRealStateAfter) {
    Input input;
    input.beginFrame({event(InputEventType::PointerMove, {10, 10})});
    input.beginFrame({event(InputEventType::PointerDown, {50, 60}), event(InputEventType::TouchCount, {}, 1),
                      event(InputEventType::Back), event(InputEventType::Text, {}, 0, "abc"),
                      event(InputEventType::Backspace), event(InputEventType::Enter),
                      event(InputEventType::DebugToggle), event(InputEventType::Quit)});
    ASSERT_TRUE(input.pressedRaw());
    input.capture();

    EXPECT_FALSE(input.pressed());
    EXPECT_FALSE(input.pressedRaw());
    EXPECT_FALSE(input.held());
    EXPECT_FALSE(input.backPressed());
    EXPECT_EQ(input.typedText(), "");
    EXPECT_EQ(input.backspaces(), 0);
    EXPECT_FALSE(input.enterPressed());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 10})) << "the pointer stays where the app last saw it";
    EXPECT_TRUE(input.debugToggled()) << "the developer key is not the app's";
    EXPECT_TRUE(input.quitRequested());

    // Still captured in the next frame, the pointer has not moved for the app; the release is swallowed too.
    input.beginFrame({event(InputEventType::PointerMove, {70, 80}), event(InputEventType::PointerUp, {70, 80})});
    input.capture();
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 10}));
    EXPECT_FALSE(input.released());

    input.beginFrame({event(InputEventType::PointerDown, {90, 90})});
    EXPECT_EQ(input.pointerPosition(), (Vec2{90, 90}));
    EXPECT_TRUE(input.pressed());
    EXPECT_TRUE(input.held());
    EXPECT_EQ(input.touchCount(), 1);
}

}  // namespace
}  // namespace vantoro
