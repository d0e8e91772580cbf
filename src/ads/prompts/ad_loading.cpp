#include "ads/prompts/ad_loading.h"

#include "ads/core/ad_engine.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace vantoro {

AdLoading* AdLoading::instance = nullptr;

void AdLoading::onStart() {
    engine().keepAcrossLoads(gameObject());
    // The first one started keeps the slot; later ones still handle events while enabled.
    if (!instance) instance = this;
}

void AdLoading::onDestroy() {
    // Only the holder clears the slot, so the end of a second instance does not unset the first.
    if (instance == this) instance = nullptr;
}

void AdLoading::onEnable() {
    AdEngine::OnLoadingAd.subscribe({*this, &AdLoading::EnableAdPrompt});
    AdEngine::OnAdLoaded.subscribe({*this, &AdLoading::DisableAdPrompt});
    AdEngine::OnSorryPrompt.subscribe({*this, &AdLoading::EnableSorryPrompt});
    AdEngine::OnInterLoadingAd.subscribe({*this, &AdLoading::EnableInterAdPrompt});
    AdEngine::OnInterAdLoaded.subscribe({*this, &AdLoading::DisableInterAdPrompt});
}

void AdLoading::onDisable() {
    // These must mirror onEnable pair for pair; a subscription left behind would keep switching
    // prompts while the component is disabled.
    AdEngine::OnLoadingAd.unsubscribe({*this, &AdLoading::EnableAdPrompt});
    AdEngine::OnAdLoaded.unsubscribe({*this, &AdLoading::DisableAdPrompt});
    AdEngine::OnSorryPrompt.unsubscribe({*this, &AdLoading::EnableSorryPrompt});
    AdEngine::OnInterLoadingAd.unsubscribe({*this, &AdLoading::EnableInterAdPrompt});
    AdEngine::OnInterAdLoaded.unsubscribe({*this, &AdLoading::DisableInterAdPrompt});
}

// After the frame's updates, so that the screen under a loading prompt has let the back key go by, and
// a request made in the frame has reached its network, or found it not ready, before the prompt is judged.
void AdLoading::onLateUpdate() {
    // Both prompts are hidden without asking which is up, since hiding a hidden one changes
    // nothing.
    if (engine().input().backPressed() && loadingPromptShown()) {
        DisableAdPrompt();
        DisableInterAdPrompt();
    }
    const AdEngine* ads = AdEngine::_instance;
    // A missing engine counts as no request in flight, so the prompt does not stay up waiting for
    // an engine that is gone.
    if (shown(InterLoadingPrompt) && !(ads && ads->interstitialInFlight())) DisableInterAdPrompt();
}

void AdLoading::show(ObjectRef prompt, bool shown) const {
    if (GameObject* object = engine().resolve(prompt)) object->setActive(shown);
}

bool AdLoading::shown(ObjectRef prompt) const {
    const GameObject* object = engine().resolve(prompt);
    // A prompt switched on under an inactive parent does not count as shown, nor does a reference
    // that resolves to nothing.
    return object && object->activeInHierarchy();
}

// The apology prompt is left out, so the back key does not close it here.
bool AdLoading::loadingPromptShown() const { return shown(LoadingPrompt) || shown(InterLoadingPrompt); }

void AdLoading::EnableAdPrompt() { show(LoadingPrompt, true); }

void AdLoading::DisableAdPrompt() { show(LoadingPrompt, false); }

void AdLoading::EnableSorryPrompt() { show(SorryPrompt, true); }

void AdLoading::EnableInterAdPrompt() {
    // Without a connection no interstitial can come, so there is nothing to wait for.
    if (engine().device().networkReachable()) show(InterLoadingPrompt, true);
}

void AdLoading::DisableInterAdPrompt() { show(InterLoadingPrompt, false); }

void AdLoading::SorryOk() { show(SorryPrompt, false); }

}  // namespace vantoro
