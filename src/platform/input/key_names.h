// The names automation scripts give the game's keys ("left", "1", "ctrl+z"), the back key included.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace vantoro {

// The event a named key sends: a Key event, or Back, or Enter together with the Enter key.
struct NamedKey {
    std::string_view name;
    InputEventType type;
    Key key;
};

[[nodiscard]] std::optional<NamedKey> keyNamed(std::string_view name);
// Every name, in the order a message lists them.
[[nodiscard]] std::vector<std::string_view> keyNames();

}  // namespace vantoro
