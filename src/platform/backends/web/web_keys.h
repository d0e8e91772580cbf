// The page's keys as the game's input events, by the DOM's names for them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/input_event.h"

namespace vantoro {

// `code` is the key's place on the keyboard (KeyboardEvent.code), `key` what it types in the player's
// layout (KeyboardEvent.key); none for a key the game gives no meaning. `repeat`: the key is held, which
// only Backspace acts on again, as in any text field.
[[nodiscard]] std::optional<InputEvent> webKeyEvent(std::string_view code, std::string_view key, bool ctrl,
                                                    bool repeat);

}  // namespace vantoro
