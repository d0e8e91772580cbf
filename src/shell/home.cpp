#include "shell/home.h"

#include <array>
#include <string>
#include <utility>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_loading.h"
#include "game/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/system_services.h"
#include "shell/activity_contract.h"
#include "shell/store_page.h"
#include "shell/tessera_engine.h"

namespace vantoro {

bool home::isSinglePlayer = false;

namespace {

// Begins with a space and ends with a dash; the friend link follows directly.
constexpr std::string_view kShareLead = " check it out 'Vantoro' -";

void playButtonSound() {
    if (SoundController::Static) SoundController::Static->btnSound();
}

void hideBanner() {
    if (AdEngine::_instance) AdEngine::_instance->HideAds();
}

void showBanner() {
    if (AdEngine::_instance) AdEngine::_instance->UnHideAds();
}

// The back key under a loading prompt is the prompt's, which closes it, rather than a page's of the menu.
bool loadingPromptUp() { return AdLoading::instance && AdLoading::instance->loadingPromptShown(); }

bool isShown(const GameObject* object) { return object && object->activeSelf(); }

void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

std::string friendLink(const AppConfig& config) {
    return config.webAddress("/links/friendlink.aspx?id=") + tessera_engine::AppID;
}

}  // namespace

void home::onStart() {
    isSinglePlayer = false;
    home_pg = engine().find("Panel_home");
    help_pg = engine().find("Panel_help");
    exit_pg = engine().find("Panel_exit");
    players_pg = engine().find("Panel_players");
    name_pg = engine().find("Panel_enterName");
    tut_pg = engine().find("Panel_tutorial");
    showHomePanelOnly();
    hideBanner();
    setShown(privacy_policy_prompt, false);
}

void home::onUpdate() {
    engine().system().setSleepTimeout(SystemServices::kNeverSleep);
    if (tessera_engine::is_active_menu) {
        tessera_engine::is_active_menu = false;
        showHomePanelOnly();
        hideBanner();
    }
    if (engine().input().backPressed() && !loadingPromptUp()) onBackKey();
}

void home::onBackKey() {
    if (isShown(home_pg)) {
        switchPanels(Show::Off, Show::Off, Show::On, Show::Off, Show::Off, Show::Off);
        tessera_engine::is_show_prompt = true;
        showBanner();
    } else if (isShown(exit_pg)) {
        showHomePanelOnly();
        tessera_engine::is_show_prompt = false;
        hideBanner();
    } else if (isShown(players_pg) || isShown(help_pg)) {  // NOLINT(bugprone-branch-clone): a branch per page
        showHomePanelOnly();
        hideBanner();
    } else if (isShown(name_pg)) {
        switchPanels(Show::Off, Show::Off, Show::Off, Show::On, Show::Off, Show::Off);
    } else if (isShown(tut_pg)) {
        showHomePanelOnly();
        hideBanner();
    }
}

void home::switchPanels(Show homePanel, Show helpPanel, Show exitPanel, Show playersPanel, Show namePanel,
                        Show tutorialPanel) {
    const std::array<std::pair<GameObject*, Show>, 6> panels{{
        {home_pg, homePanel},
        {help_pg, helpPanel},
        {exit_pg, exitPanel},
        {players_pg, playersPanel},
        {name_pg, namePanel},
        {tut_pg, tutorialPanel},
    }};
    for (const auto& [panel, show] : panels)
        if (show != Show::Keep) setShown(panel, show == Show::On);
}

void home::showHomePanelOnly() { switchPanels(Show::On, Show::Off, Show::Off, Show::Off, Show::Off, Show::Off); }

void home::help_btn() {
    showBanner();
    switchPanels(Show::Off, Show::On, Show::Off, Show::Off, Show::Off, Show::Keep);
}

void home::back_btn() {
    hideBanner();
    switchPanels(Show::On, Show::Off, Show::Off, Show::Off, Show::Off, Show::Keep);
}

void home::play_btn() {
    playButtonSound();
    showBanner();
    switchPanels(Show::Off, Show::Off, Show::Off, Show::Off, Show::Off, Show::On);
}

void home::tut_nxt_btn() { switchPanels(Show::Off, Show::Off, Show::Off, Show::On, Show::Off, Show::Off); }

void home::singlePlayer_btn() {
    playButtonSound();
    isSinglePlayer = true;
    engine().loadScene("game");
}

void home::multiPlayer_btn() {
    playButtonSound();
    isSinglePlayer = false;
    switchPanels(Show::Off, Show::Off, Show::Off, Show::On, Show::On, Show::Off);
}

void home::multipleNext_btn() {
    playButtonSound();
    isSinglePlayer = false;
    engine().loadScene("game");
}

void home::multiPlayerBack_btn() {
    playButtonSound();
    isSinglePlayer = false;
    switchPanels(Show::Off, Show::Off, Show::Off, Show::On, Show::Off, Show::Off);
}

// The store page and the share sheet are handed on; neither outcome is read.
void home::share() {
    playButtonSound();
    engine().system().openUrl(storeDetailsPage(engine().config()));
    const std::string text = std::string(kShareLead) + friendLink(engine().config());
    (void)askActivityString(engine().java(), "ShareOption", {text});
}

void home::privacy_open() { setShown(privacy_policy_prompt, true); }

void home::privacy_close() { setShown(privacy_policy_prompt, false); }

}  // namespace vantoro
