// The Velox ad network as the app reaches it: initialisation, loads and shows of full-screen units, and one
// banner. Answers arrive later, on the main thread, through the listeners and callbacks handed in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

class VeloxSdk {
public:
    virtual ~VeloxSdk() = default;
    VeloxSdk(const VeloxSdk&) = delete;
    VeloxSdk& operator=(const VeloxSdk&) = delete;

    // Listeners are held weakly: one that is gone when its answer is due misses it.
    virtual void initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<InitializationListener> listener) = 0;
    // Whether the player consented to ads chosen for them (personalised ads); said before set-up and
    // again whenever the player changes the choice, as the network's privacy setter is used.
    virtual void setPrivacyConsent(bool consented) = 0;
    virtual void load(const std::string& unitId, std::weak_ptr<LoadListener> listener) = 0;
    virtual void show(const std::string& unitId, std::weak_ptr<ShowListener> listener) = 0;

    // The anchor the next banner load places its banner at.
    virtual void setBannerAnchor(BannerAnchor anchor) = 0;
    virtual void loadBanner(const std::string& unitId, BannerLoadOptions options) = 0;
    [[nodiscard]] virtual bool isBannerLoaded() const = 0;
    virtual void showBanner(const std::string& unitId, BannerShowOptions options) = 0;
    virtual void hideBanner(bool destroy) = 0;

protected:
    VeloxSdk() = default;
};

}  // namespace vantoro::velox
