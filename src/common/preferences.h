// The player's choices from the settings panel and the name fields, as stored settings, with what an
// absent or unknown value means: what the game did before the choice existed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantoro {

class Settings;

namespace preferences {

inline constexpr std::string_view kSoundEffects = "sound_effects";  // 1 on (absent), 0 off
inline constexpr std::string_view kMusic = "music";                 // 1 on (absent), 0 off
inline constexpr std::string_view kLanguage = "language_select";    // one of texts::languageKeys()
// 1 when the language follows the system's: the key nearest to it is stored again at every start.
inline constexpr std::string_view kLanguageFollowsSystem = "language_follows_system";
inline constexpr std::string_view kTheme = "theme";             // a theme's key; absent is the classic look
inline constexpr std::string_view kPieceMarks = "piece_marks";  // 1 draws a shape on each side's pieces
inline constexpr std::string_view kFirstMove = "first_move";    // "random" (absent), "player", "device"
inline constexpr std::string_view kPlayerName1 = "player_name_1";
inline constexpr std::string_view kPlayerName2 = "player_name_2";
// 1 while the consent prompt waits for the player, 0 once accepted; absent before the first start-up.
inline constexpr std::string_view kPrivacyConsent = "isPrivacyPolicy";
// 1 (absent: what accepting the consent prompt gives) lets the ad networks personalise; 0 tells each that the
// player has not consented and sends the configuration exchanges no device id.
inline constexpr std::string_view kPersonalisedAds = "personalised_ads";

enum class FirstMove : std::uint8_t { Random, Player, Device };

// For this run only: `--mute` silences effects and music without storing either switch.
void setMutedForRun(bool muted);
[[nodiscard]] bool mutedForRun();

[[nodiscard]] bool soundEffectsOn(const Settings& settings);
[[nodiscard]] bool musicOn(const Settings& settings);
[[nodiscard]] bool pieceMarks(const Settings& settings);
// The consent prompt is up, waiting: nothing about the player may leave the device yet.
[[nodiscard]] bool consentPending(const Settings& settings);
[[nodiscard]] bool personalisedAds(const Settings& settings);
[[nodiscard]] FirstMove firstMove(const Settings& settings);
[[nodiscard]] std::string_view firstMoveKey(FirstMove first);

}  // namespace preferences
}  // namespace vantoro
