// The prompts that cover an ad request: the loading prompt of a rewarded video, the loading prompt of an
// interstitial and the apology prompt when no video can be had, shown and hidden by the ad engine's events
// while this component is enabled. Its object is kept across scene loads, prompts included. A loading
// prompt never holds the player longer than the ad it waits for: the interstitial's stands only while a
// network is asked for one, and the back key closes either.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace vantoro {

class AdLoading : public ComponentBase<AdLoading> {
public:
    // The first AdLoading that finished its set-up and is still there.
    static AdLoading* instance;
    ObjectRef LoadingPrompt;
    ObjectRef SorryPrompt;
    ObjectRef InterLoadingPrompt;

    void EnableAdPrompt();
    void DisableAdPrompt();
    void EnableSorryPrompt();
    void EnableInterAdPrompt();
    void DisableInterAdPrompt();
    // The apology prompt's OK control.
    void SorryOk();
    // A loading prompt is up, so the back key is its own and not the screen's beneath it.
    [[nodiscard]] bool loadingPromptShown() const;

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void show(ObjectRef prompt, bool shown) const;
    [[nodiscard]] bool shown(ObjectRef prompt) const;
};

}  // namespace vantoro
