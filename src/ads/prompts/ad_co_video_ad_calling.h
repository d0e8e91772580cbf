// The rewarded-video offer: keeps the reward button shown while the ad engine runs, asks the engine for a
// video when it is pressed, opens the claim prompt in the player's language once a video has been watched
// to the end, and credits the reward to the stored coin or gem total when the player claims it; a claim that
// could not be saved stays open, says so, and is credited by the next press that saves it. The back key on
// an open claim prompt is the claim control's press, so a reward the player has earned is never dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace vantoro {

class AdCoVideoAdCalling : public ComponentBase<AdCoVideoAdCalling> {
public:
    static constexpr std::int32_t kHomeReward = 50;
    static constexpr std::int32_t kElsewhereReward = 1;

    // The reward button; a second one, if set, is switched with it.
    ObjectRef AdCoButton;
    ObjectRef AdCoButton_exit;
    // The reward of the open claim prompt; 0 when none is pending.
    std::int32_t amountForVideo = 0;
    ObjectRef VideoAddCongoPrompt;
    // The object whose text label shows the coin total.
    ObjectRef homeCoinsLbl;
    // Raised by the ad engine in each of its per-frame steps.
    static bool is_reward_btn;

    void ShowButton();
    void HideButton();
    void onVideoAddCalling();
    void RewardRecieved();
    void VideoAddCongoPrompt_Language();
    // Claim controls: coins, and gems.
    void videoOkyBtn();
    void videoOkyBtn1();
    [[nodiscard]] bool claimPromptShown() const;
    // The back key while the claim prompt is open: claims as its control does and owns the key for the rest
    // of the frame, so no page or match under the prompt also reacts to it. False when no prompt is open.
    bool takeBackKey();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void showButtons(bool shown);
    void showPrompt(bool shown);
    void showNotSaved(bool shown);
    // Adds the pending reward to the stored total under `key` and returns the total committed; none, with
    // the prompt saying so, when it could not be saved.
    std::optional<std::int32_t> credit(std::string_view key);
    void closeClaim();
};

}  // namespace vantoro
