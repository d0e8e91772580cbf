/*
 * Checks how SDL events become the game's input events: keys, window changes, text, mouse and
 * touch. Small builders fill zeroed SDL_Event values, translateAll feeds them in order to one
 * SdlEventTranslator and collects the results, and the tests compare those with the expected
 * events. Order matters for touches, because the translator remembers between calls which fingers
 * are down. Sizes come in through a PixelMapping, so no window is opened.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_events.h"

using namespace vantoro;

namespace {

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not as pixels, so an x of 0.5 is 400 on
// an 800 wide screen. Passing SDL_MOUSE_TOUCHID as the touch device marks a touch made from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Window and renderer have the same size, so mouse positions pass unchanged and only finger
// fractions are scaled.
const PixelMapping kSame{{800, 480}, {800, 480}};

// Position and count are compared even where a row leaves them out, so an unexpected value in
// either still fails.
struct Expected {
    InputEventType type;
    Vec2 position{};
    int count = 0;
};

std::vector<InputEvent> translateAll(SdlEventTranslator& t, const std::vector<SDL_Event>& events,
                                     const PixelMapping& mapping = kSame) {
    std::vector<InputEvent> out;
    for (const auto& e : events) t.translate(e, mapping, out);
    return out;
}

void expectEvents(const std::vector<InputEvent>& got, const std::vector<Expected>& want) {
    // A wrong number of events ends the helper here, before the loop could index past the end of a
    // shorter list. Only the helper returns; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << "event " << i;
        EXPECT_EQ(got[i].position, want[i].position) << "event " << i;
        EXPECT_EQ(got[i].count, want[i].count) << "event " << i;
    }
}

}  // namespace

TEST(EventTranslation, KeysAndWindowEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputEventType> expected;
    };
    SDL_Event resized = ofType(SDL_WINDOWEVENT);
    // Both are window events and differ only in this sub-code, which decides whether a resize is
    // reported.
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_Event moved = ofType(SDL_WINDOWEVENT);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    const Case cases[] = {
        {"Escape is the back key", keyDown(SDLK_ESCAPE), {InputEventType::Back}},
        {"so is Android's back", keyDown(SDLK_AC_BACK), {InputEventType::Back}},
        {"a held Escape is one back", keyDown(SDLK_ESCAPE, true), {}},
        {"F2", keyDown(SDLK_F2), {InputEventType::DebugToggle}},
        {"Return", keyDown(SDLK_RETURN), {InputEventType::Enter}},
        {"keypad Enter", keyDown(SDLK_KP_ENTER), {InputEventType::Enter}},
        {"Backspace", keyDown(SDLK_BACKSPACE), {InputEventType::Backspace}},
        {"a held Backspace repeats", keyDown(SDLK_BACKSPACE, true), {InputEventType::Backspace}},
        {"other keys are not input", keyDown(SDLK_a), {}},
        {"size change", resized, {InputEventType::Resized}},
        {"a moved window is not a resize", moved, {}},
        {"quit", ofType(SDL_QUIT), {InputEventType::Quit}},
        {"right button is not the pointer", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), {}},
    };
    for (const auto& c : cases) {
        // A new translator for each row keeps the state of one case out of the next.
        SdlEventTranslator t;
        const auto got = translateAll(t, {c.event});
        std::vector<InputEventType> types;
        types.reserve(got.size());
        for (const auto& e : got) types.push_back(e.type);
        EXPECT_EQ(types, c.expected) << c.what;
    }
}

TEST(EventTranslation, TextInputIsPassedOnAsUtf8) {
    SDL_Event e = ofType(SDL_TEXTINPUT);
    // The event holds its text in a fixed array of 32 bytes; this string needs 8 and its
    // terminator.
    std::strcpy(e.text.text, "Zoë 한");
    SdlEventTranslator t;
    const auto got = translateAll(t, {e});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, InputEventType::Text);
    EXPECT_EQ(got[0].text, "Zoë 한");
}

TEST(EventTranslation, MouseIsThePointerInRendererPixels) {
    // A 400x240 window on an 800x480 renderer doubles both axes, so the motion at (10, 20) must
    // arrive as (20, 40).
    const PixelMapping hiDpi{{400, 240}, {800, 480}};
    SdlEventTranslator t;
    const auto got = translateAll(t,
                                  {mouseMotion(10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50),
                                   mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 51)},
                                  hiDpi);
    expectEvents(got, {{InputEventType::PointerMove, {20, 40}},
                       {InputEventType::PointerDown, {200, 100}},
                       {InputEventType::PointerUp, {202, 102}}});
}

TEST(EventTranslation, TouchesDriveThePointerAndAreNotCountedTwice) {
    SdlEventTranslator t;
    const auto got = translateAll(t, {
                                         finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                         // SDL's mouse mirror of the same touch
                                         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 120, SDL_TOUCH_MOUSEID),
                                         mouseMotion(400, 120, SDL_TOUCH_MOUSEID),
                                         finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                                         finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                                         finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
                                         finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
                                         finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                                         // a touch that SDL made up from a real mouse click
                                         finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                                     });
    // Finger 7 lands first and owns the pointer: (0.5, 0.25) of 800x480 is (400, 120). Finger 8
    // changes only the count, and its motion yields nothing. The count comes before the press but
    // after the release. The mirrored mouse events and finger 9 add no rows.
    expectEvents(got, {
                          {InputEventType::TouchCount, {}, 1},
                          {InputEventType::PointerDown, {400, 120}},
                          {InputEventType::TouchCount, {}, 2},
                          {InputEventType::PointerMove, {200, 240}},
                          {InputEventType::PointerUp, {200, 240}},
                          {InputEventType::TouchCount, {}, 1},
                          {InputEventType::TouchCount, {}, 0},
                      });
    EXPECT_EQ(t.touchCount(), 0);
}

TEST(EventTranslation, AStrayFingerUpChangesNothing) {
    SdlEventTranslator t;
    // Finger 3 never went down, so neither its release nor its motion may yield an event, not even
    // a touch count.
    EXPECT_TRUE(
        translateAll(t, {finger(SDL_FINGERUP, 3, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f)}).empty());
}
