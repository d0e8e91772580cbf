// The sandbox AdColony network: configuration with zones, full-screen requests per zone and ad views, with
// its callbacks as events any number of handlers subscribe to, answered later through the shared sandbox clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sandbox/sandbox_clock.h"
#include "platform/ads_sandbox/sandbox_profile.h"

namespace vantoro::adcolony {

// A callback any number of handlers hear; a handler subscribed twice runs twice.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    std::uint64_t subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void unsubscribe(std::uint64_t id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    [[nodiscard]] std::size_t size() const { return handlers_.size(); }
    // Handlers subscribed while it runs hear the next one.
    void operator()(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }

private:
    std::vector<std::pair<std::uint64_t, Handler>> handlers_;
    std::uint64_t lastId_ = 0;
};

enum class AdOrientation { Portrait, Landscape, All };
enum class AdPosition { Top, Bottom };
enum class EngagementKind { None, Purchase, Download };

[[nodiscard]] std::string_view name(AdPosition position);

struct AdSize {
    int width = 320;
    int height = 50;
};
inline constexpr AdSize kBannerSize{320, 50};

// Metadata about the player, kept in the order it was set.
struct UserMetadata {
    std::vector<std::pair<std::string, std::string>> values;
    void set(std::string key, std::string value) { values.emplace_back(std::move(key), std::move(value)); }
};

struct AppOptions {
    bool gdprRequired = false;
    std::string consentString;
    std::string userId;
    AdOrientation adOrientation = AdOrientation::All;
    std::map<std::string, std::string, std::less<>> options;  // free-form keys such as "test_key"
    std::optional<UserMetadata> metadata;
    void setOption(std::string key, std::string value) { options[std::move(key)] = std::move(value); }
};

struct AdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

struct Zone {
    std::string id;
    bool valid = true;
    bool rewarded = false;
};

class AdColonySdk;

// A received full-screen ad: shows once. Ads and views must not outlive the network that made them.
class InterstitialAd {
public:
    InterstitialAd(AdColonySdk& sdk, std::string zoneId) : sdk_(sdk), zoneId_(std::move(zoneId)) {}
    [[nodiscard]] const std::string& zoneId() const { return zoneId_; }
    [[nodiscard]] bool expired() const { return used_; }
    // False, and nothing follows, when the ad was shown before, another ad is on screen or the show fails.
    bool show();

private:
    AdColonySdk& sdk_;
    std::string zoneId_;
    bool used_ = false;
    std::weak_ptr<InterstitialAd> self_;
    friend class AdColonySdk;
};

// A banner view, on screen at its position from the moment it has loaded until it is destroyed.
class AdView {
public:
    AdView(std::string zoneId, AdSize size, AdPosition position)
        : zoneId_(std::move(zoneId)), size_(size), position_(position) {}
    [[nodiscard]] const std::string& zoneId() const { return zoneId_; }
    [[nodiscard]] AdSize size() const { return size_; }
    [[nodiscard]] AdPosition position() const { return position_; }
    [[nodiscard]] bool visible() const { return loaded_ && !destroyed_; }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    void destroy();

private:
    std::string zoneId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool destroyed_ = false;
    AdColonySdk* sdk_ = nullptr;
    friend class AdColonySdk;
};

using AdPtr = std::shared_ptr<InterstitialAd>;
using ViewPtr = std::shared_ptr<AdView>;

// The zones of the app's account, as the network's dashboard holds them: each zone serves one format.
using ZoneFormats = std::map<std::string, SandboxFormat, std::less<>>;

struct VisibleBanner {
    std::string zoneId;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
};

class AdColonySdk {
public:
    AdColonySdk(const SandboxNetworkProfile& profile, SandboxClock& clock, ZoneFormats zones);
    ~AdColonySdk();
    AdColonySdk(const AdColonySdk&) = delete;
    AdColonySdk& operator=(const AdColonySdk&) = delete;

    // The network's callbacks, in the order the network lists them.
    Event<const std::vector<Zone>&> onConfigurationCompleted;
    Event<const AdPtr&> onRequestInterstitial;
    Event<const std::string&> onRequestInterstitialFailedWithZone;
    Event<const AdPtr&> onOpened;
    Event<const AdPtr&> onClosed;
    Event<const AdPtr&> onExpiring;
    Event<const AdPtr&, const std::string&, EngagementKind> onIAPOpportunity;
    Event<const std::string&, bool, const std::string&, int> onRewardGranted;
    Event<const std::string&, const std::string&> onCustomMessageReceived;
    Event<const ViewPtr&> onAdViewOpened;
    Event<const ViewPtr&> onAdViewLoaded;
    Event<const ViewPtr&> onAdViewFailedToLoad;
    Event<const ViewPtr&> onAdViewClosed;
    Event<const ViewPtr&> onAdViewClicked;
    Event<const ViewPtr&> onLeftApplicationAdView;

    // A failed initialisation still completes the configuration, with no zones.
    void configure(const std::string& appId, const AppOptions& options, const std::vector<std::string>& zoneIds);
    [[nodiscard]] bool isConfigured() const { return configured_; }
    [[nodiscard]] const std::optional<AppOptions>& appOptions() const { return appOptions_; }

    void requestInterstitial(const std::string& zoneId, std::optional<AdOptions> options = std::nullopt);
    // The view joins the screen when it loads; each request makes a view of its own.
    ViewPtr requestAdView(const std::string& zoneId, AdSize size, AdPosition position, AdOptions options = {});

    [[nodiscard]] std::vector<VisibleBanner> visibleBanners() const;

private:
    [[nodiscard]] std::optional<SandboxFormat> formatOf(std::string_view zoneId) const;
    void recordCall(std::optional<SandboxFormat> format, const std::string& id, std::string call,
                    std::string detail = {});
    // Queues `deliver` and records it as `callback` when it runs.
    void answer(double delay, SandboxRecord callback, std::function<void()> deliver);
    bool show(InterstitialAd& ad);
    void destroy(AdView& view);
    // Lets go of the view: it stays the holder's, and no longer reaches this SDK.
    void forget(AdView& view);

    const SandboxNetworkProfile& profile_;
    SandboxClock& clock_;
    ZoneFormats zones_;
    std::vector<std::string> configuredZones_;
    bool configured_ = false;
    std::optional<AppOptions> appOptions_;
    std::vector<ViewPtr> views_;  // every view requested that has neither failed nor been destroyed

    friend class InterstitialAd;
    friend class AdView;
};

}  // namespace vantoro::adcolony
