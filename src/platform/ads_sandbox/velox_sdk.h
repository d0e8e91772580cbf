// The sandbox Velox ad network: initialisation, loads and shows of full-screen units, and one banner,
// answering later through the shared sandbox clock as its profile says, the way the network's test mode does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/ads_sandbox/sandbox_clock.h"
#include "platform/ads_sandbox/sandbox_profile.h"

namespace vantoro::velox {

enum class InitializationError { InternalError, InvalidArgument };
enum class LoadError { NotInitialized, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, InvalidArgument, AlreadyShowing, InternalError };
enum class ShowCompletionState { Skipped, Completed, Undetermined };
enum class BannerAnchor { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

[[nodiscard]] std::string_view name(InitializationError error);
[[nodiscard]] std::string_view name(LoadError error);
[[nodiscard]] std::string_view name(ShowError error);
[[nodiscard]] std::string_view name(BannerAnchor anchor);

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& unitId) = 0;
    virtual void onAdFailedToLoad(const std::string& unitId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void onShowFailure(const std::string& unitId, ShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& unitId) = 0;
    virtual void onShowClick(const std::string& unitId) = 0;
    virtual void onShowComplete(const std::string& unitId, ShowCompletionState state) = 0;
};

struct BannerLoadOptions {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
};

struct BannerShowOptions {
    std::function<void()> shown;
    std::function<void()> hidden;
    std::function<void()> clicked;
};

// The units of the app's account, as the network's dashboard holds them: each unit serves one format.
using UnitFormats = std::map<std::string, SandboxFormat, std::less<>>;
[[nodiscard]] UnitFormats defaultUnits();

struct VisibleBanner {
    std::string unitId;
    BannerAnchor anchor = BannerAnchor::BottomCenter;
};

class VeloxSdk {
public:
    VeloxSdk(const SandboxNetworkProfile& profile, SandboxClock& clock, UnitFormats units = defaultUnits());
    ~VeloxSdk();
    VeloxSdk(const VeloxSdk&) = delete;
    VeloxSdk& operator=(const VeloxSdk&) = delete;

    // Listeners are held weakly: one that is gone when its answer is due misses it.
    void initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener);
    [[nodiscard]] bool isInitialized() const { return initialized_; }
    void load(const std::string& unitId, std::weak_ptr<LoadListener> listener);
    void show(const std::string& unitId, std::weak_ptr<ShowListener> listener);

    void setBannerAnchor(BannerAnchor anchor);
    void loadBanner(const std::string& unitId, BannerLoadOptions options);
    [[nodiscard]] bool isBannerLoaded() const { return banner_.has_value(); }
    void showBanner(const std::string& unitId, BannerShowOptions options);
    void hideBanner(bool destroy);

    [[nodiscard]] std::optional<VisibleBanner> visibleBanner() const;
    [[nodiscard]] bool testMode() const { return testMode_; }

private:
    struct Banner {
        std::string unitId;
        BannerAnchor anchor = BannerAnchor::BottomCenter;
        bool visible = false;
        BannerShowOptions options;
    };

    [[nodiscard]] std::optional<SandboxFormat> formatOf(std::string_view unitId) const;
    void recordCall(std::optional<SandboxFormat> format, const std::string& id, std::string name,
                    std::string detail = {});
    // Queues a callback for `listener`; `effect` changes the network's state when the answer is due,
    // whether or not the listener is still there to hear it.
    template <class Listener>
    void answer(double delay, std::weak_ptr<Listener> listener, SandboxRecord callback,
                std::function<void(Listener&)> deliver, std::function<void()> effect = {});
    // The sandbox player who skips, as the profile asks.
    void skipLater(std::uint64_t serial);
    void answerBanner(double delay, std::function<void()> callback, SandboxRecord record);

    const SandboxNetworkProfile& profile_;
    SandboxClock& clock_;
    UnitFormats units_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::set<std::string, std::less<>> loaded_;  // full-screen units with an ad ready to show
    BannerAnchor anchor_ = BannerAnchor::BottomCenter;
    std::optional<Banner> banner_;
    std::uint64_t bannerLoads_ = 0;  // a newer load or a destroy makes an older load's answer moot
};

}  // namespace vantoro::velox
