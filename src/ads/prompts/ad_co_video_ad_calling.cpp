/*
 * Carries a watched video's reward from the ad engine to the stored totals. onUpdate polls
 * AdEngine::startappReward, and a raised flag leads to RewardRecieved, which opens the prompt and
 * sets amountForVideo. The claim methods then pass that amount to credit, and only a committed
 * total leads to closeClaim, which sets the amount back to zero. Objects are resolved anew at each
 * use, and one that is missing is skipped.
 */
#include "ads/prompts/ad_co_video_ad_calling.h"

#include <string>
#include <utility>

#include "ads/core/ad_engine.h"
#include "ads/prompts/claim_prompt_texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"

namespace vantoro {

bool AdCoVideoAdCalling::is_reward_btn = false;

namespace {

// These are names in the player's saved settings: renaming one would leave the totals already
// stored under it unread.
constexpr std::string_view kCoinsKey = "Total_money";
constexpr std::string_view kGemsKey = "Total_gem";
constexpr std::string_view kLanguageKey = "language_select";

constexpr std::string_view kNotSavedPath = "videoBg/notSavedLbl";

UiLabel* labelOf(GameObject* object) { return object ? object->getComponent<UiLabel>() : nullptr; }

void setText(GameObject* object, std::string text) {
    if (UiLabel* label = labelOf(object)) label->text = std::move(text);
}

}  // namespace

void AdCoVideoAdCalling::onStart() { showPrompt(false); }

void AdCoVideoAdCalling::onUpdate() {
    // Applied every frame, so a button switched elsewhere returns to the flag's state at the next
    // update.
    if (is_reward_btn)
        ShowButton();
    else
        HideButton();
    if (!AdEngine::startappReward) return;
    // Lowered before the prompt opens, so one video opens it once; left up, it would reopen the
    // prompt every frame, even after a claim.
    AdEngine::startappReward = false;
    RewardRecieved();
}

void AdCoVideoAdCalling::showButtons(bool shown) {
    if (GameObject* button = engine().resolve(AdCoButton)) button->setActive(shown);
    if (GameObject* second = engine().resolve(AdCoButton_exit)) second->setActive(shown);
}

void AdCoVideoAdCalling::showPrompt(bool shown) {
    if (GameObject* prompt = engine().resolve(VideoAddCongoPrompt)) prompt->setActive(shown);
}

void AdCoVideoAdCalling::showNotSaved(bool shown) {
    GameObject* prompt = engine().resolve(VideoAddCongoPrompt);
    // A missing prompt gives a null notice, so findChild is never called through null.
    if (GameObject* notice = prompt ? prompt->findChild(kNotSavedPath) : nullptr) notice->setActive(shown);
}

void AdCoVideoAdCalling::ShowButton() { showButtons(true); }

void AdCoVideoAdCalling::HideButton() { showButtons(false); }

void AdCoVideoAdCalling::onVideoAddCalling() {
    if (AdEngine::_instance) AdEngine::_instance->videoAd();
}

void AdCoVideoAdCalling::RewardRecieved() {
    showPrompt(true);
    // Hides a notice that a failed save may have left from an earlier claim.
    showNotSaved(false);
    VideoAddCongoPrompt_Language();
    // The scene is read when the reward arrives: 50 in "home", 1 in any other scene.
    amountForVideo = engine().sceneName() == "home" ? kHomeReward : kElsewhereReward;
    if (GameObject* prompt = engine().resolve(VideoAddCongoPrompt))
        setText(prompt->findChild("videoBg/videoAmount"), std::to_string(amountForVideo));
}

void AdCoVideoAdCalling::VideoAddCongoPrompt_Language() {
    const auto texts = claimPromptTexts(engine().settings().getString(kLanguageKey));
    GameObject* prompt = engine().resolve(VideoAddCongoPrompt);
    // An unknown or unset language has no texts, and the labels then keep what they already show.
    if (!texts || !prompt) return;
    setText(prompt->findChild("videoBg/lbl_2"), std::string(texts->received));
    setText(prompt->findChild("videoBg/lbl"), std::string(texts->heading));
    setText(prompt->findChild("videoBg/okBtn/Label"), std::string(texts->claim));
    setText(prompt->findChild(kNotSavedPath), std::string(texts->notSaved));
}

std::optional<std::int32_t> AdCoVideoAdCalling::credit(std::string_view key) {
    // Only a committed total is shown, so a claim the player saw is kept even if the app dies at once.
    const auto total = engine().settings().addInt(key, amountForVideo);
    // Set on both outcomes, so a retry that saves also hides the notice. With 200 stored and 50
    // pending, success returns 250.
    showNotSaved(!total);
    return total;
}

void AdCoVideoAdCalling::closeClaim() {
    // With the amount at zero, a further press after the close adds nothing.
    amountForVideo = 0;
    showPrompt(false);
}

void AdCoVideoAdCalling::videoOkyBtn() {
    const auto total = credit(kCoinsKey);
    // Leaving here keeps the amount and the open prompt, so the same reward can be claimed again.
    if (!total) return;
    setText(engine().resolve(homeCoinsLbl), std::to_string(*total));
    closeClaim();
}

bool AdCoVideoAdCalling::claimPromptShown() const {
    const GameObject* prompt = engine().resolve(VideoAddCongoPrompt);
    // A prompt under an inactive parent counts as not shown, so takeBackKey leaves the key to
    // others.
    return prompt && prompt->activeInHierarchy();
}

bool AdCoVideoAdCalling::takeBackKey() {
    Input& input = engine().input();
    if (!input.backPressed() || !claimPromptShown()) return false;
    // The key is consumed whether or not the claim then saves, so a failed save does not let it
    // reach the page beneath.
    input.consumeBack();
    videoOkyBtn();
    return true;
}

void AdCoVideoAdCalling::videoOkyBtn1() {
    // Gems use the same pending amount, but no label is refreshed here.
    if (credit(kGemsKey)) closeClaim();
}

}  // namespace vantoro
