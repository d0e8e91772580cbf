// The AdColony ad network as the app reaches it: configuration with zones, full-screen requests per zone and
// banner views, with the network's callbacks as events any number of handlers subscribe to. Callbacks
// arrive later, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A received full-screen ad: shows once. Ads and views must not outlive the network that made them.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    [[nodiscard]] virtual const std::string& zoneId() const = 0;
    // False, and nothing follows, when the ad was shown before, another ad is on screen or the show fails.
    virtual bool show() = 0;

protected:
    InterstitialAd() = default;
};

// A banner view, on screen at its position from the moment it has loaded until it is destroyed.
class AdView {
public:
    virtual ~AdView() = default;
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    virtual void destroy() = 0;

protected:
    AdView() = default;
};

using AdPtr = std::shared_ptr<InterstitialAd>;
using ViewPtr = std::shared_ptr<AdView>;

class AdColonySdk {
public:
    virtual ~AdColonySdk() = default;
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

    // Whether the player consented to personalised ads, as the network's privacy consent option says it;
    // said before configuring and again whenever the player changes the choice.
    virtual void setPrivacyConsent(bool consented) = 0;
    // A failed initialisation still completes the configuration, with no zones.
    virtual void configure(const std::string& appId, const AppOptions& options,
                           const std::vector<std::string>& zoneIds) = 0;
    virtual void requestInterstitial(const std::string& zoneId, std::optional<AdOptions> options = std::nullopt) = 0;
    // The view joins the screen when it loads; each request makes a view of its own.
    virtual ViewPtr requestAdView(const std::string& zoneId, AdSize size, AdPosition position,
                                  AdOptions options = {}) = 0;

protected:
    AdColonySdk() = default;
};

}  // namespace vantoro::adcolony
