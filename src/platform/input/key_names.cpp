/*
 * Answers key names from one constant table that both functions read: keyNamed scans it for an
 * exact, case-sensitive match, and keyNames lists its names in table order.
 */
#include "platform/input/key_names.h"

#include <array>

namespace vantoro {

namespace {

// The length is fixed, so a new row needs the 17 raised with it. A Back event carries no key, so
// the Key::H beside "back" has no meaning.
constexpr std::array<NamedKey, 17> kNames = {{
    {"back", InputEventType::Back, Key::H},
    {"left", InputEventType::Key, Key::Left},
    {"right", InputEventType::Key, Key::Right},
    {"down", InputEventType::Key, Key::Down},
    {"enter", InputEventType::Enter, Key::Enter},
    {"space", InputEventType::Key, Key::Space},
    {"tab", InputEventType::Key, Key::Tab},
    {"1", InputEventType::Key, Key::Digit1},
    {"2", InputEventType::Key, Key::Digit2},
    {"3", InputEventType::Key, Key::Digit3},
    {"4", InputEventType::Key, Key::Digit4},
    {"5", InputEventType::Key, Key::Digit5},
    {"6", InputEventType::Key, Key::Digit6},
    {"7", InputEventType::Key, Key::Digit7},
    {"ctrl+z", InputEventType::Key, Key::Undo},
    {"h", InputEventType::Key, Key::H},
    {"f1", InputEventType::Key, Key::F1},
}};

}  // namespace

std::optional<NamedKey> keyNamed(std::string_view name) {
    for (const NamedKey& k : kNames)
        if (k.name == name) return k;
    // "Left" or an empty name ends here too.
    return std::nullopt;
}

std::vector<std::string_view> keyNames() {
    std::vector<std::string_view> names;
    names.reserve(kNames.size());
    for (const NamedKey& k : kNames) names.push_back(k.name);
    return names;
}

}  // namespace vantoro
