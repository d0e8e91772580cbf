// The page's keys as the game hears them, by the names the browser gives them: the same meanings the
// desktop's keys have, whatever the player's keyboard layout.
#include <optional>

#include <gtest/gtest.h>

#include "platform/backends/web/web_keys.h"

namespace vantoro {
namespace {

TEST(WebKeys, EachKeyMeansWhatItDoesOnTheDesktop) {
    struct Case {
        const char* code;
        const char* key;
        bool ctrl;
        bool repeat;
        std::optional<InputEventType> type;  // none: the game gives the key no meaning
        int count;                           // the Key, for a Key event
    };
    const auto key = [](Key k) { return static_cast<int>(k); };
    const Case cases[] = {
        {"Escape", "Escape", false, false, InputEventType::Back, 0},
        {"Enter", "Enter", false, false, InputEventType::Enter, 0},
        {"NumpadEnter", "Enter", false, false, InputEventType::Enter, 0},
        {"Backspace", "Backspace", false, false, InputEventType::Backspace, 0},
        {"Backspace", "Backspace", false, true, InputEventType::Backspace, 0},
        {"F2", "F2", false, false, InputEventType::DebugToggle, 0},
        {"ArrowLeft", "ArrowLeft", false, false, InputEventType::Key, key(Key::Left)},
        {"ArrowRight", "ArrowRight", false, false, InputEventType::Key, key(Key::Right)},
        {"ArrowDown", "ArrowDown", false, false, InputEventType::Key, key(Key::Down)},
        {"Space", " ", false, false, InputEventType::Key, key(Key::Space)},
        {"Tab", "Tab", false, false, InputEventType::Key, key(Key::Tab)},
        {"F1", "F1", false, false, InputEventType::Key, key(Key::F1)},
        {"KeyH", "h", false, false, InputEventType::Key, key(Key::H)},
        {"KeyH", "H", false, false, InputEventType::Key, key(Key::H)},
        {"KeyZ", "z", true, false, InputEventType::Key, key(Key::Undo)},
        // A German layout types z where an English one types y: the letter counts, not its place.
        {"KeyY", "z", true, false, InputEventType::Key, key(Key::Undo)},
        {"KeyZ", "y", true, false, std::nullopt, 0},
        {"KeyZ", "z", false, false, std::nullopt, 0},
        {"Digit1", "1", false, false, InputEventType::Key, key(Key::Digit1)},
        {"Digit7", "7", false, false, InputEventType::Key, key(Key::Digit7)},
        // A French layout types digits with Shift: the place on the keyboard names the column.
        {"Digit4", "'", false, false, InputEventType::Key, key(Key::Digit4)},
        {"Numpad3", "3", false, false, InputEventType::Key, key(Key::Digit3)},
        {"Digit8", "8", false, false, std::nullopt, 0},
        {"Digit0", "0", false, false, std::nullopt, 0},
        {"Digit12", "1", false, false, std::nullopt, 0},
        {"Escape", "Escape", false, true, std::nullopt, 0},
        {"KeyA", "a", false, false, std::nullopt, 0},
        {"", "", false, false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.key + "'" + (c.ctrl ? " ctrl" : "") + (c.repeat ? " repeat" : ""));
        const auto e = webKeyEvent(c.code, c.key, c.ctrl, c.repeat);
        ASSERT_EQ(e.has_value(), c.type.has_value());
        if (!e) continue;
        EXPECT_EQ(e->type, *c.type);
        EXPECT_EQ(e->count, c.count);
    }
}

}  // namespace
}  // namespace vantoro
