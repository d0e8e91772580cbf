/*
 * Implements the three network interfaces with objects that report each call and then fail it.
 * Where the failure goes through a listener, an event or a callback, the call queues a closure
 * with atNextPoll, and poll runs it later, outside the call that asked. Where the answer is a
 * return value, as in isBannerLoaded or an ad object's show, it is false at once. The nested
 * classes reach the reporter and the queue through a reference to their owner, so they can be used
 * only while it lives.
 */
#include "platform/ads/unavailable_ad_networks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_kinds.h"

namespace vantoro {

namespace {

// The text handed to the Velox and Audience failure handlers; the AdColony events used here carry
// a zone id, a view or a zone list instead.
constexpr const char* kUnavailable = "this ad network is not available";

}  // namespace

// ---------------------------------------------------------------- Velox

class UnavailableAdNetworks::Velox final : public velox::VeloxSdk {
public:
    explicit Velox(UnavailableAdNetworks& owner) : owner_(owner) {}

    void setPrivacyConsent(bool) override { report("setPrivacyConsent"); }
    void initialize(const std::string&, bool, std::weak_ptr<velox::InitializationListener> listener) override {
        report("initialize");
        // The closure keeps the listener weak, so waiting in the queue does not prolong its life.
        // lock() at poll time skips a listener that has gone and holds a living one for the length
        // of the call.
        owner_.atNextPoll([listener = std::move(listener)] {
            if (const auto l = listener.lock())
                l->onInitializationFailed(velox::InitializationError::InternalError, kUnavailable);
        });
    }
    // Not initialised is the truth of it: no initialisation ever completes.
    void load(const std::string& unitId, std::weak_ptr<velox::LoadListener> listener) override {
        report("load");
        // The unit id is captured by copy, because the caller's string may be gone by the time the
        // poll runs.
        owner_.atNextPoll([unitId, listener = std::move(listener)] {
            if (const auto l = listener.lock())
                l->onAdFailedToLoad(unitId, velox::LoadError::NotInitialized, kUnavailable);
        });
    }
    void show(const std::string& unitId, std::weak_ptr<velox::ShowListener> listener) override {
        report("show");
        owner_.atNextPoll([unitId, listener = std::move(listener)] {
            if (const auto l = listener.lock())
                l->onShowFailure(unitId, velox::ShowError::NotInitialized, kUnavailable);
        });
    }
    void setBannerAnchor(velox::BannerAnchor) override { report("banner anchor"); }
    void loadBanner(const std::string&, velox::BannerLoadOptions options) override {
        report("load banner");
        // Only the error callback is kept, since the loaded one is never called. It may be unset,
        // and calling an empty std::function would throw.
        owner_.atNextPoll([error = std::move(options.error)] {
            if (error) error(kUnavailable);
        });
    }
    [[nodiscard]] bool isBannerLoaded() const override {
        report("banner loaded");
        return false;
    }
    // No banner is ever loaded, so there is none to show or hide.
    void showBanner(const std::string&, velox::BannerShowOptions) override { report("show banner"); }
    void hideBanner(bool) override { report("hide banner"); }

private:
    void report(std::string_view operation) const { owner_.report(networkName(AdNetworkKind::Velox), operation); }

    UnavailableAdNetworks& owner_;
};

// ---------------------------------------------------------------- AdColony

class UnavailableAdNetworks::AdColony final : public adcolony::AdColonySdk {
public:
    explicit AdColony(UnavailableAdNetworks& owner) : owner_(owner) {}

    // A failed configuration still completes, with no zones, so nothing waits for it.
    void setPrivacyConsent(bool) override { report("setPrivacyConsent"); }
    void configure(const std::string&, const adcolony::AppOptions&, const std::vector<std::string>&) override {
        report("configure");
        // Capturing the bare pointer works because the owner holds both this object and the queue,
        // and queued answers run only from the owner's poll.
        owner_.atNextPoll([this] { onConfigurationCompleted({}); });
    }
    void requestInterstitial(const std::string& zoneId, std::optional<adcolony::AdOptions>) override {
        report("request interstitial");
        owner_.atNextPoll([this, zoneId] { onRequestInterstitialFailedWithZone(zoneId); });
    }
    adcolony::ViewPtr requestAdView(const std::string&, adcolony::AdSize, adcolony::AdPosition,
                                    adcolony::AdOptions) override {
        report("request ad view");
        auto view = std::make_shared<View>(*this);
        // The closure shares ownership of the view, so a caller that merely drops its pointer
        // still gets the failure event; only destroy() silences it. Audience objects differ: their
        // closures hold them weakly.
        owner_.atNextPoll([this, view] {
            if (view->destroyed) return;
            const adcolony::ViewPtr failed = view;
            onAdViewFailedToLoad(failed);
        });
        return view;
    }

private:
    // A view that never loads; one destroyed before its failure is due hears nothing more.
    class View final : public adcolony::AdView {
    public:
        explicit View(const AdColony& network) : network_(network) {}
        void destroy() override {
            network_.report("destroy ad view");
            destroyed = true;
        }
        bool destroyed = false;

    private:
        const AdColony& network_;
    };

    void report(std::string_view operation) const { owner_.report(networkName(AdNetworkKind::AdColony), operation); }

    UnavailableAdNetworks& owner_;
};

// ---------------------------------------------------------------- Audience Network

class UnavailableAdNetworks::Audience final : public audience::AudienceSdk {
public:
    explicit Audience(UnavailableAdNetworks& owner) : owner_(owner) {}

    [[nodiscard]] bool isInitialized() const override {
        report("initialized");
        return false;
    }
    // The network has no answer to give here: it simply never becomes initialised.
    void initialize() override { report("initialize"); }
    void setPrivacyConsent(bool) override { report("setPrivacyConsent"); }

    [[nodiscard]] std::shared_ptr<audience::AdView> createAdView(const std::string&, audience::AdSize) override {
        report("create ad view");
        // Ad objects have to be made as shared pointers, because loadAd calls weak_from_this,
        // which yields nothing for an object no shared_ptr owns.
        return std::make_shared<View>(*this);
    }
    [[nodiscard]] std::shared_ptr<audience::InterstitialAd> createInterstitial(const std::string&) override {
        report("create interstitial");
        return std::make_shared<FullScreen<audience::InterstitialAd>>(*this, "interstitial");
    }
    [[nodiscard]] std::shared_ptr<audience::RewardedVideoAd> createRewardedVideo(const std::string&) override {
        report("create rewarded video");
        return std::make_shared<FullScreen<audience::RewardedVideoAd>>(*this, "rewarded video");
    }

private:
    // What every ad object does here, whatever its kind: it never holds an ad, and each load fails at the
    // next poll unless the object is gone or disposed by then.
    template <class Ad>
    class Object : public Ad, public std::enable_shared_from_this<Object<Ad>> {
    public:
        Object(Audience& network, std::string kind) : network_(network), kind_(std::move(kind)) {}

        [[nodiscard]] bool isAdValid() const override {
            report("valid");
            return false;
        }
        void registerWith(const std::string&) override { report("register"); }
        void loadAd() override {
            report("load");
            loading_ = true;
            // Two loads before one poll queue two closures but normally give one failure: the
            // first clears loading_, and the second finds it false and returns, unless the handler
            // has started another load in between.
            network_.owner_.atNextPoll([self = this->weak_from_this()] {
                const auto ad = self.lock();
                if (!ad || !ad->loading_) return;
                // Cleared before the handler runs, so that a handler calling loadAd again can set
                // it anew; clearing it afterwards would wipe out that new load and its failure
                // would never arrive.
                ad->loading_ = false;
                // A copy: the handler may well replace or drop the object's own.
                if (const auto failed = ad->onFailed) failed(kUnavailable);
            });
        }
        // The queued closure stays in the queue; with the flag cleared it does nothing when its
        // turn comes.
        void dispose() override {
            report("dispose");
            loading_ = false;
        }

    protected:
        // "interstitial load", "rewarded video show", "ad view valid".
        void report(std::string_view operation) const { network_.report(kind_ + " " + std::string(operation)); }

    private:
        Audience& network_;
        std::string kind_;
        // True from loadAd until its failure is delivered or dispose is called.
        bool loading_ = false;
    };

    class View final : public Object<audience::AdView> {
    public:
        explicit View(Audience& network) : Object(network, "ad view") {}
        // The false result is the whole answer, so nothing is queued and onFailed is not called
        // for a show.
        bool show(audience::AdPosition) override {
            report("show");
            return false;
        }
        bool show(double, double) override {
            report("show");
            return false;
        }
    };

    template <class Ad>
    class FullScreen final : public Object<Ad> {
    public:
        using Object<Ad>::Object;
        [[nodiscard]] bool show() override {
            // The base class depends on Ad, so its report is found only through this->; the bare
            // name would not be looked up there.
            this->report("show");
            return false;
        }
    };

    void report(std::string_view operation) const { owner_.report(networkName(AdNetworkKind::Audience), operation); }

    UnavailableAdNetworks& owner_;
};

// ---------------------------------------------------------------- the three

UnavailableAdNetworks::UnavailableAdNetworks(Reporter report)
    : report_(std::move(report)),
      velox_(std::make_unique<Velox>(*this)),
      adcolony_(std::make_unique<AdColony>(*this)),
      audience_(std::make_unique<Audience>(*this)),
      networks_(*velox_, *adcolony_, *audience_) {}

// Defined here, where the nested classes are complete, because the unique_ptr members need the
// full types to delete them.
UnavailableAdNetworks::~UnavailableAdNetworks() = default;

void UnavailableAdNetworks::poll(double, std::uint64_t) {
    // The queue is swapped for an empty one before the first answer runs, so a handler may queue
    // more without disturbing the loop. A load repeated from a failure handler in one poll
    // therefore fails in the next, not in an endless round within the same one.
    for (const std::function<void()>& answer : std::exchange(due_, {})) answer();
}

void UnavailableAdNetworks::report(std::string_view network, std::string_view operation) const {
    // An empty reporter is allowed; calls then fail in the same way without being told to anyone.
    if (report_) report_(network, operation);
}

// Answers run in the order they were queued. While one is waiting, frameNeededAt returns the
// current time instead of infinity, which asks for a frame at once.
void UnavailableAdNetworks::atNextPoll(std::function<void()> answer) { due_.push_back(std::move(answer)); }

}  // namespace vantoro
