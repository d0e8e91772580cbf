// The stored language nearest to the system's, for a player whose language follows the system.
#pragma once

#include <string_view>

#include "platform/device/system_language.h"

namespace vantoro {

class Settings;

// One of texts::languageKeys(): the system's own language where the game has it, English otherwise.
[[nodiscard]] std::string_view nearestLanguageKey(SystemLanguage system);
// Stores that the language follows the system, and the key nearest to `system` as the language.
void followSystemLanguage(Settings& settings, SystemLanguage system);

}  // namespace vantoro
