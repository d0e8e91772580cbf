/*
 * Records ad engine events and network callbacks in one short history and reads the engine's
 * current state on demand for the panel and the JSON report. Events arrive through subscriptions
 * held between onEnable and onDisable, while callbacks are pulled from the log by a running count,
 * before each event is noted and again in every late update. Both end in keep(), which bounds the
 * history. Recording does not depend on the panel being open.
 */
#include "ads/debug/mediation_debugger.h"

#include <algorithm>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "ads/core/ad_engine.h"
#include "ads/debug/mediation_debugger_panel.h"
#include "ads/networks/velox/ads_manager.h"
#include "platform/ads/ad_callback_log.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro {

namespace {

nlohmann::json entryJson(const MediationDebugger::Entry& e) {
    nlohmann::json j{{"frame", e.frame},
                     {"kind", e.kind == MediationDebugger::Kind::Event ? "event" : "callback"},
                     {"name", e.name}};
    // An engine event has no network, so it gets neither this key nor an id; a callback's id goes
    // under a key that depends on its network.
    if (e.network) {
        j["network"] = networkName(*e.network);
        j[networkIdKey(*e.network)] = e.id;
    }
    if (e.format) j["format"] = formatName(*e.format);
    if (!e.detail.empty()) j["detail"] = e.detail;
    return j;
}

}  // namespace

bool MediationDebugger::open() const { return panel && panel->activeSelf(); }

void MediationDebugger::setOpen(bool open) {
    if (panel) panel->setActive(open);
}

// Returns copies, so a result does not follow later changes. The panel indexes the list from 0 to
// 2, so it must keep three elements.
std::optional<std::vector<MediationDebugger::FormatState>> MediationDebugger::formats() const {
    const AdEngine* ads = AdEngine::_instance;
    if (!ads) return std::nullopt;
    return std::vector<FormatState>{
        {AdFormat::Banner, ads->bannerPriority, ads->bannerPriorityIndex, ads->bannerId},
        {AdFormat::Interstitial, ads->fulladPriority, ads->fullAdPriorityIndex, ads->fullAdId},
        {AdFormat::Rewarded, ads->videoadPriority, ads->videoAdPriorityIndex, ads->rewardAdId}};
}

std::optional<std::int32_t> MediationDebugger::interstitialMode() const {
    if (!AdEngine::_instance) return std::nullopt;
    return AdEngine::_instance->fulladType;
}

MediationDebugger::Readiness MediationDebugger::readiness() const {
    return {.velox = VeloxAds::AdsManager::isInitializeAds,
            .adcolony = AdEngine::is_ADC_Configured,
            .audience = engine().ads().audience().isInitialized()};
}

nlohmann::json MediationDebugger::toJson() const {
    // Stays JSON null without an ad engine.
    nlohmann::json formatList = nullptr;
    if (const auto all = formats()) {
        formatList = nlohmann::json::object();
        for (const FormatState& f : *all)
            formatList[std::string(formatName(f.format))] = {
                {"order", f.order}, {"position", f.position}, {"code", f.code}};
        // Dereferenced unchecked because formats() and interstitialMode() are both empty in the
        // same case, when no engine instance exists.
        formatList["interstitial"]["mode"] = *interstitialMode();
    }
    const Readiness ready = readiness();
    auto events = nlohmann::json::array();
    for (const Entry& e : entries_) events.push_back(entryJson(e));
    return {{"open", open()},
            {"formats", std::move(formatList)},
            {"readiness", {{"velox", ready.velox}, {"adcolony", ready.adcolony}, {"audience", ready.audience}}},
            {"events", std::move(events)}};
}

void MediationDebugger::onEnable() {
    AdEngine::OnLoadingAd.subscribe(AdEngine::LoadingAd(*this, &MediationDebugger::onLoadingAd));
    AdEngine::OnAdLoaded.subscribe(AdEngine::AdComplete(*this, &MediationDebugger::onAdLoaded));
    AdEngine::OnSorryPrompt.subscribe(AdEngine::AdComplete(*this, &MediationDebugger::onSorryPrompt));
    AdEngine::OnInterLoadingAd.subscribe(AdEngine::InterLoadingAd(*this, &MediationDebugger::onInterLoadingAd));
    AdEngine::OnInterAdLoaded.subscribe(AdEngine::InterAdComplete(*this, &MediationDebugger::onInterAdLoaded));
}

// Each pair of event and method must mirror onEnable; one left out would go on recording while the
// debugger is disabled.
void MediationDebugger::onDisable() {
    AdEngine::OnLoadingAd.unsubscribe(AdEngine::LoadingAd(*this, &MediationDebugger::onLoadingAd));
    AdEngine::OnAdLoaded.unsubscribe(AdEngine::AdComplete(*this, &MediationDebugger::onAdLoaded));
    AdEngine::OnSorryPrompt.unsubscribe(AdEngine::AdComplete(*this, &MediationDebugger::onSorryPrompt));
    AdEngine::OnInterLoadingAd.unsubscribe(AdEngine::InterLoadingAd(*this, &MediationDebugger::onInterLoadingAd));
    AdEngine::OnInterAdLoaded.unsubscribe(AdEngine::InterAdComplete(*this, &MediationDebugger::onInterAdLoaded));
}

void MediationDebugger::onUpdate() {
    if (engine().input().debugToggled()) setOpen(!open());
}

void MediationDebugger::onLateUpdate() { takeCallbacks(); }

void MediationDebugger::noteEvent(const char* name) {
    // Callbacks the log already counts go in first, or they would be listed after an event they
    // preceded.
    takeCallbacks();
    keep({.frame = engine().frameCount(), .kind = Kind::Event, .name = name});
}

void MediationDebugger::takeCallbacks() {
    if (!callbacks) return;
    const auto& kept = callbacks->callbacks();
    // Only the newest ones can still be shown, and only those the log still keeps can be taken.
    const auto fresh =
        std::min<std::uint64_t>({callbacks->callbacksDelivered() - callbacksTaken_, kept.size(), kKeptEntries});
    // Moves to the full total even when some were skipped, so those are not counted again. With 50
    // delivered, 20 taken and 25 kept by the log, 30 are new, 20 are copied and the count becomes
    // 50.
    callbacksTaken_ = callbacks->callbacksDelivered();
    for (auto it = kept.end() - static_cast<std::ptrdiff_t>(fresh); it != kept.end(); ++it) {
        const AdRecord& r = *it;
        keep({.frame = r.frame,
              .kind = Kind::Callback,
              .name = r.name,
              .network = r.network,
              .format = r.format,
              .id = r.id,
              .detail = r.detail});
    }
}

// Entries join at the back, so with 20 held a new one pushes out the oldest.
void MediationDebugger::keep(Entry entry) {
    entries_.push_back(std::move(entry));
    while (entries_.size() > kKeptEntries) entries_.pop_front();
}

MediationDebugger& installMediationDebugger(Engine& engine, bool open, const AdCallbackLog* callbacks) {
    GameObject& root = engine.createObject("ads_debug");
    engine.keepAcrossLoads(root);
    auto& debugger = root.addComponent<MediationDebugger>();
    // Only the pointer is stored, so the log must outlive the debugger's use of it.
    debugger.callbacks = callbacks;
    // The panel is a child object of its own, so hiding it leaves the debugger on the root
    // running, able to record and to open it again.
    GameObject& panel = engine.createObject("mediation_debugger", &root, open);
    panel.addComponent<MediationDebuggerPanel>().debugger = &debugger;
    debugger.panel = &panel;
    return debugger;
}

}  // namespace vantoro
