/*
 * Puts static fields of the common code, the game, the shell and the ads back to fixed starting
 * values, with one helper for each of these areas and one public function that runs the four. The
 * helpers assign constants or pass them to setters and do not read the old values. A static field
 * added elsewhere needs a line in the matching helper, or what one test leaves in it carries over
 * into the next.
 */
#include "app/class_wide_state.h"

#include "ads/core/ad_engine.h"
#include "ads/networks/constants.h"
#include "ads/networks/velox/ads_manager.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "ads/prompts/ad_loading.h"
#include "common/preferences.h"
#include "common/texts.h"
#include "game/device_opponent.h"
#include "game/game_controller.h"
#include "game/multiple_players.h"
#include "game/running_score.h"
#include "game/sound_controller.h"
#include "scenes/palette.h"
#include "shell/home.h"
#include "shell/settings_panel.h"
#include "shell/tessera_engine.h"
#include "shell/velox_analytics.h"

namespace vantoro {

namespace {

void resetGame() {
    GameController::gameComplete = false;
    GameController::isDropping = false;
    multiplePlayers::stringToEdit = "player1";
    multiplePlayers::stringToEdit2 = "player2";
    SoundController::Static = nullptr;
    DeviceOpponent::resetSharedBook();
    running_score::reset();
}

void resetShell() {
    home::isSinglePlayer = false;
    tessera_engine::ads_skin = nullptr;
    tessera_engine::AppID.clear();
    tessera_engine::is_active_menu = false;
    tessera_engine::is_show_prompt = false;
    Velox_Analytics::instance = nullptr;
    SettingsPanel::reopenAfterRebuild = false;
}

void resetCommon() {
    preferences::setMutedForRun(false);
    texts::useLanguage("english");
    palette::useTheme("classic");
}

void resetAds() {
    AdEngine::_instance = nullptr;
    AdEngine::is_ADC_Configured = false;
    AdEngine::isRemoveAds = false;
    AdEngine::startappReward = false;
    // Subscribers left behind name components of an engine that is gone.
    AdEngine::OnLoadingAd = {};
    // Assigning an empty value replaces the whole set of subscribers, so none of them has to
    // unsubscribe first.
    AdEngine::OnAdLoaded = {};
    AdEngine::OnSorryPrompt = {};
    AdEngine::OnInterLoadingAd = {};
    AdEngine::OnInterAdLoaded = {};
    // A default-built AdAccounts takes the place of whichever accounts an earlier run chose.
    Constants::useAccount(AdAccounts{});
    VeloxAds::AdsManager::isInitializeAds = false;
    VeloxAds::AdsManager::instance = nullptr;
    AdLoading::instance = nullptr;
    AdCoVideoAdCalling::is_reward_btn = false;
}

}  // namespace

void resetClassWideState() {
    resetCommon();
    resetGame();
    resetShell();
    resetAds();
}

}  // namespace vantoro
