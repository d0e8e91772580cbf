#include "platform/backends/web/web_keys.h"

#include <array>
#include <utility>

namespace vantoro {

namespace {

InputEvent plain(InputEventType type) { return {type, {}, 0, {}}; }
InputEvent gameKey(Key key) { return {InputEventType::Key, {}, static_cast<int>(key), {}}; }

// The digit row and the keypad both name a column: by place, so a layout that types digits with Shift
// still picks a column.
std::optional<InputEvent> columnKey(std::string_view code) {
    for (std::string_view prefix : {"Digit", "Numpad"}) {
        if (!code.starts_with(prefix) || code.size() != prefix.size() + 1) continue;
        const char digit = code.back();
        if (digit >= '1' && digit <= '7')
            return gameKey(static_cast<Key>(static_cast<int>(Key::Digit1) + (digit - '1')));
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputEvent> webKeyEvent(std::string_view code, std::string_view key, bool ctrl, bool repeat) {
    if (key == "Backspace") return plain(InputEventType::Backspace);
    if (repeat) return std::nullopt;
    static constexpr std::array<std::pair<std::string_view, InputEventType>, 5> kPlain = {{
        {"Escape", InputEventType::Back},
        {"GoBack", InputEventType::Back},
        {"BrowserBack", InputEventType::Back},
        {"Enter", InputEventType::Enter},
        {"F2", InputEventType::DebugToggle},
    }};
    for (const auto& [name, type] : kPlain)
        if (key == name) return plain(type);
    static constexpr std::array<std::pair<std::string_view, Key>, 6> kGame = {{
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowDown", Key::Down},
        {" ", Key::Space},
        {"Tab", Key::Tab},
        {"F1", Key::F1},
    }};
    for (const auto& [name, k] : kGame)
        if (key == name) return gameKey(k);
    // Letters by what they type, so the hint and undo keys follow the player's layout.
    if (key == "h" || key == "H") return ctrl ? std::nullopt : std::optional(gameKey(Key::H));
    if (key == "z" || key == "Z") return ctrl ? std::optional(gameKey(Key::Undo)) : std::nullopt;
    return columnKey(code);
}

}  // namespace vantoro
