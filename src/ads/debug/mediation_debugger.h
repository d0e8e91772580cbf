// The mediation debugger: for the developer, each format's order, position and current network code,
// each network's readiness, and the last twenty ad events and callbacks. It hears the ad engine's five
// events as they are raised and reads the networks' callbacks, as they are delivered, from the callback log
// their backend keeps, and only reads: no ad behaves differently with it installed, open or closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/ad_kinds.h"
#include "platform/engine/component.h"

namespace vantoro {

class AdCallbackLog;
class Engine;
class GameObject;

class MediationDebugger : public ComponentBase<MediationDebugger> {
public:
    static constexpr std::size_t kKeptEntries = 20;

    enum class Kind { Event, Callback };

    // One event of the ad engine (no network), or one callback a network delivered.
    struct Entry {
        std::uint64_t frame = 0;
        Kind kind = Kind::Event;
        std::string name;
        std::optional<AdNetworkKind> network;
        std::optional<AdFormat> format;
        std::string id;
        std::string detail;
    };

    struct FormatState {
        AdFormat format = AdFormat::Banner;
        std::vector<std::int32_t> order;
        std::int32_t position = 0;
        std::int32_t code = 0;
    };

    struct Readiness {
        bool velox = false;
        bool adcolony = false;
        bool audience = false;
    };

    // The panel shown while the debugger is open.
    GameObject* panel = nullptr;
    // Where it reads the networks' callbacks; without one it shows the ad engine's events alone.
    const AdCallbackLog* callbacks = nullptr;
    // What paints the window and why, named in the header; empty: not named.
    std::string renderer;

    [[nodiscard]] bool open() const;
    void setOpen(bool open);

    // Oldest first.
    [[nodiscard]] const std::deque<Entry>& entries() const { return entries_; }
    // None while no ad engine exists.
    [[nodiscard]] std::optional<std::vector<FormatState>> formats() const;
    [[nodiscard]] std::optional<std::int32_t> interstitialMode() const;
    [[nodiscard]] Readiness readiness() const;

    // {"open", "formats", "readiness", "events"}: what the panel shows.
    [[nodiscard]] nlohmann::json toJson() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    void onLoadingAd() { noteEvent("OnLoadingAd"); }
    void onAdLoaded() { noteEvent("OnAdLoaded"); }
    void onSorryPrompt() { noteEvent("OnSorryPrompt"); }
    void onInterLoadingAd() { noteEvent("OnInterLoadingAd"); }
    void onInterAdLoaded() { noteEvent("OnInterAdLoaded"); }
    void noteEvent(const char* name);
    // Takes in the callbacks delivered since the last look, so entries keep the order things happened in.
    void takeCallbacks();
    void keep(Entry entry);

    std::deque<Entry> entries_;
    std::uint64_t callbacksTaken_ = 0;
};

// The debugger on an object of its own, kept across scene loads, with its panel, reading `callbacks`;
// `open` shows the panel from the start. Install it after the sandbox ad screen, whose close button the
// panel keeps clear of.
MediationDebugger& installMediationDebugger(Engine& engine, bool open, const AdCallbackLog* callbacks);

}  // namespace vantoro
