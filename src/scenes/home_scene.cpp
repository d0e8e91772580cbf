#include "scenes/home_scene.h"

#include "platform/engine/engine.h"
#include "scenes/home_pages.h"
#include "scenes/reward_offer.h"
#include "scenes/scene_audio.h"
#include "scenes/settings_page.h"
#include "scenes/statistics_page.h"
#include "shell/home.h"

namespace vantoro {

using namespace home_pages;
using scene_builders::addMainCamera;

void buildHomeScene(Engine& engine) {
    addMainCamera(engine);
    backdrop(engine);

    // First, so its set-up hides the panels before anything on them starts.
    GameObject& menuObject = engine.createObject("home");
    auto& menu = menuObject.addComponent<home>();

    AdCoVideoAdCalling& offer = rewardOffer(engine);
    // Paint order: the name entry stands over the players panel, the privacy page over the pages and the
    // claim prompt over everything.
    homePanel(engine, menu, offer);
    helpPanel(engine, menu);
    tutorialPanel(engine, menu);
    playersPanel(engine, menu);
    nameEntryPanel(engine, menu);
    exitPanel(engine);
    menu.statistics = &statisticsPage(engine, menu);
    settingsPage(engine, menu);
    menu.privacy_policy_prompt = &privacyPage(engine, menu);
    claimPrompt(engine, offer);

    createSoundController(engine);
}

}  // namespace vantoro
