/*
 * Maps the device's language to a key the game stores, and records that the player follows the
 * system.
 */
#include "shell/system_language_key.h"

#include <array>
#include <string>
#include <utility>

#include "common/preferences.h"
#include "platform/settings/settings.h"

namespace vantoro {

namespace {

// The keys are compared as exact strings with the language in use, so spellings such as "france"
// and "japenese" must stay as they are.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 9> kNearest = {{
    {SystemLanguage::English, "english"},
    {SystemLanguage::French, "france"},
    {SystemLanguage::Russian, "russian"},
    {SystemLanguage::Japanese, "japenese"},
    {SystemLanguage::Portuguese, "portuguese"},
    {SystemLanguage::Italian, "italian"},
    {SystemLanguage::Korean, "korean"},
    {SystemLanguage::German, "german"},
    {SystemLanguage::Spanish, "spanish"},
}};

}  // namespace

std::string_view nearestLanguageKey(SystemLanguage system) {
    for (const auto& [language, key] : kNearest)
        if (language == system) return key;
    return "english";
}

void followSystemLanguage(Settings& settings, SystemLanguage system) {
    // The flag marks the choice as the system's, while the key is fixed at this call and changes
    // only with another store.
    settings.setInt(preferences::kLanguageFollowsSystem, 1);
    settings.setString(preferences::kLanguage, std::string(nearestLanguageKey(system)));
}

}  // namespace vantoro
