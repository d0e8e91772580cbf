#include "shell/home.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_loading.h"
#include "common/texts.h"
#include "game/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/system_services.h"
#include "platform/ui/widget.h"
#include "shell/activity_contract.h"
#include "shell/settings_panel.h"
#include "shell/statistics_panel.h"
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

// The object of the modal panel painted in front of all others, or null when none is up.
const GameObject* frontModal(const Engine& engine) {
    const auto& widgets = engine.widgets();
    const auto front = std::find_if(widgets.rbegin(), widgets.rend(), [](const Widget* w) {
        const auto* panel = dynamic_cast<const UiPanel*>(w);
        return panel && panel->modal;
    });
    return front == widgets.rend() ? nullptr : &(*front)->gameObject();
}

// A panel the scene lacks is a null pointer; it is skipped here and counts as hidden in isShown.
void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// The id is the one tessera_engine::onStart sets, so with "1113" the link ends in
// "friendlink.aspx?id=1113".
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
    stats_pg = engine().find("Panel_statistics");
    settings_pg = engine().find("Panel_settings");
    // A menu built again for a new language or theme comes back where the player chose it.
    if (std::exchange(SettingsPanel::reopenAfterRebuild, false))
        showPanels({settings_pg});
    else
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
    onKeys();
}

void home::onBackKey() {
    // The privacy page stands in front of the page it was opened from; the exit prompt, when up, before it.
    if (isShown(privacy_policy_prompt) && !tessera_engine::is_show_prompt) {
        privacy_close();
    } else if (isShown(home_pg)) {
        showPanels({exit_pg});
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
        showPanels({players_pg});
    } else if (isShown(stats_pg) && statistics && statistics->resetQuestionOpen()) {
        statistics->stats_reset_no();
    } else if (isShown(tut_pg) || isShown(stats_pg) || isShown(settings_pg)) {
        showHomePanelOnly();
        hideBanner();
    }
}

// A key acts only on the page in front: never through the exit prompt, a loading prompt or any modal page
// or prompt above it (the privacy page, the claim prompt, a question); a full-screen ad reads no keys.
void home::onKeys() {
    const Input& input = engine().input();
    if (tessera_engine::is_show_prompt || loadingPromptUp()) return;
    const GameObject* front = frontModal(engine());
    if (input.keyPressed(Key::F1) && isShown(home_pg) && !front) help_btn();
    // A focused name field takes its text in the GUI pass, after this update, so its Enter is seen here.
    const bool enter = input.keyPressed(Key::Enter) || input.enterPressed();
    if (enter && isShown(name_pg) && front == name_pg) multipleNext_btn();
}

void home::showPanels(std::initializer_list<GameObject*> shown, std::initializer_list<GameObject*> kept) {
    const std::array<GameObject*, 8> panels = {home_pg, help_pg, exit_pg,  players_pg,
                                               name_pg, tut_pg,  stats_pg, settings_pg};
    auto among = [](std::initializer_list<GameObject*> list, const GameObject* panel) {
        return std::find(list.begin(), list.end(), panel) != list.end();
    };
    for (GameObject* panel : panels)
        if (!among(kept, panel)) setShown(panel, among(shown, panel));
}

void home::showHomePanelOnly() { showPanels({home_pg}); }

void home::help_btn() {
    showBanner();
    showPanels({help_pg}, {tut_pg});
}

void home::back_btn() {
    hideBanner();
    showPanels({home_pg}, {tut_pg});
}

void home::play_btn() {
    playButtonSound();
    showBanner();
    showPanels({tut_pg});
}

void home::tut_nxt_btn() { showPanels({players_pg}); }

void home::singlePlayer_btn() {
    playButtonSound();
    isSinglePlayer = true;
    engine().loadScene("game");
}

void home::multiPlayer_btn() {
    playButtonSound();
    isSinglePlayer = false;
    showPanels({players_pg, name_pg});
}

void home::multipleNext_btn() {
    playButtonSound();
    isSinglePlayer = false;
    engine().loadScene("game");
}

void home::multiPlayerBack_btn() {
    playButtonSound();
    isSinglePlayer = false;
    showPanels({players_pg});
}

// The store page and the share sheet are handed on; neither outcome is read.
void home::share() {
    playButtonSound();
    engine().system().openUrl(storeDetailsPage(engine().config()));
    const std::string text = texts::tr(kShareLead) + friendLink(engine().config());
    (void)askActivityString(engine().java(), "ShareOption", {text});
}

void home::privacy_open() { setShown(privacy_policy_prompt, true); }

void home::privacy_close() { setShown(privacy_policy_prompt, false); }

void home::stats_btn() { showPanels({stats_pg}); }

void home::settings_btn() { showPanels({settings_pg}); }

}  // namespace vantoro
