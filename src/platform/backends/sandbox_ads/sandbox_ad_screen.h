// The screen a full-screen sandbox ad holds while it runs, as the networks' test mode draws it: a dark veil
// over the whole window and a card with the network, a "Test ad" tag, the format and id, and a countdown,
// then close; a rewarded video offers skip while it runs. Its veil is a modal overlay, so nothing of the
// app hears the input while it is up.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.h"

namespace vantoro {

class Engine;
class GameObject;
class SandboxClock;
struct ScreenAd;
class UiLabel;
class UiPanel;

// Follows the sandbox clock's screen ad every frame, after the app's own steps, so an ad shown during a
// frame is drawn in that frame. It sits on an object of its own that outlives scene loads.
class SandboxAdScreen : public ComponentBase<SandboxAdScreen> {
public:
    // The controls' names, for automation.
    static constexpr const char* kCloseControl = "sandbox_ad_close";
    static constexpr const char* kSkipControl = "sandbox_ad_skip";

    explicit SandboxAdScreen(SandboxClock& clock) : clock_(&clock) {}

    // The card and its parts, made by `installSandboxAdScreen`. The card's description is the ad's label.
    UiPanel* card = nullptr;
    UiPanel* header = nullptr;
    UiPanel* headerFoot = nullptr;
    UiLabel* network = nullptr;
    UiLabel* format = nullptr;
    UiLabel* id = nullptr;
    UiLabel* note = nullptr;
    UiLabel* noteMore = nullptr;  // the note's second line, where it goes over two
    UiLabel* countdown = nullptr;
    GameObject* close = nullptr;
    GameObject* skip = nullptr;

    // The handlers of the close and skip controls.
    void closeAd();
    void skipAd();

protected:
    void onLateUpdate() override;

private:
    [[nodiscard]] SandboxClock& clock() const;
    void showAd(const ScreenAd& shown);
    void fitLines();

    SandboxClock* clock_;
    std::uint64_t shown_ = 0;  // serial of the ad the card was filled for
    std::string shownNote_;
};

// Makes the screen's objects ("sandbox_ad" with "sandbox_ad_close" and "sandbox_ad_skip" among its parts),
// kept across scene loads, following `clock`'s screen ad. Call it before the first scene load, after any
// overlay that must stay under it.
SandboxAdScreen& installSandboxAdScreen(Engine& engine, SandboxClock& clock);

// The ad on screen for a dump: network, format, id under the network's key, times, close and skip; null
// when none is.
[[nodiscard]] nlohmann::json screenAdJson(const SandboxClock& clock);

}  // namespace vantoro
