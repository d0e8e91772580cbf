/*
 * Turns stored settings into answers the game can use, each with a fallback for an absent value;
 * the numeric on/off switches count any number but 0 as on. The run's mute flag lives in memory
 * alone and overrules both sound readers, while the stored switches keep their values.
 */
#include "common/preferences.h"

#include "platform/settings/settings.h"

namespace vantoro::preferences {

namespace {

bool runMuted = false;

}  // namespace

void setMutedForRun(bool muted) { runMuted = muted; }
bool mutedForRun() { return runMuted; }

bool soundEffectsOn(const Settings& settings) { return !runMuted && settings.getInt(kSoundEffects, 1) != 0; }
bool musicOn(const Settings& settings) { return !runMuted && settings.getInt(kMusic, 1) != 0; }
// Exactly 1 is pending: 0 and an absent key both answer false.
bool consentPending(const Settings& settings) { return settings.getInt(kPrivacyConsent, 0) == 1; }
bool personalisedAds(const Settings& settings) { return settings.getInt(kPersonalisedAds, 1) != 0; }

bool pieceMarks(const Settings& settings) { return settings.getInt(kPieceMarks, 0) != 0; }

// Compares with firstMoveKey, so each spelling is kept in one place.
FirstMove firstMove(const Settings& settings) {
    const std::string stored = settings.getString(kFirstMove);
    if (stored == firstMoveKey(FirstMove::Player)) return FirstMove::Player;
    if (stored == firstMoveKey(FirstMove::Device)) return FirstMove::Device;
    return FirstMove::Random;
}

std::string_view firstMoveKey(FirstMove first) {
    switch (first) {
        case FirstMove::Player: return "player";
        case FirstMove::Device: return "device";
        case FirstMove::Random: break;
    }
    return "random";
}

}  // namespace vantoro::preferences
