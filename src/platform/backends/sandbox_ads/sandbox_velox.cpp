/*
 * Plays the Velox SDK for the app: it records each request, checks it against the current state,
 * and queues the answer on the sandbox clock. A full-screen unit must go through initialize, load
 * and show in that order, and each step counts only once its answer has come due. initialized_ and
 * loaded_ carry that progress. Banners keep a separate state: one banner_ at most, and a load
 * counter that tells a current answer from an outdated one. Full-screen listeners are held weakly,
 * while banner callbacks are held by value.
 */
#include "platform/backends/sandbox_ads/sandbox_velox.h"

#include <utility>

namespace vantoro {

using namespace velox;

SandboxVelox::Formats SandboxVelox::defaultUnits() {
    return {{"Banner_Android", AdFormat::Banner},
            {"Banner_iOS", AdFormat::Banner},
            {"Interstitial_Android", AdFormat::Interstitial},
            {"Interstitial_iOS", AdFormat::Interstitial},
            {"Rewarded_Android", AdFormat::Rewarded},
            {"Rewarded_iOS", AdFormat::Rewarded}};
}

SandboxVelox::SandboxVelox(const SandboxNetworkProfile& profile, SandboxClock& clock, Formats units)
    : SandboxNetworkBase(AdNetworkKind::Velox, profile, clock, std::move(units)) {}

// The effect runs first, so a listener that calls show from inside onAdLoaded already finds its
// unit in loaded_. When the listener has gone, the callback is neither recorded nor delivered,
// because the log holds only what the app heard. `target` keeps the listener alive until `deliver`
// returns.
template <class Listener>
void SandboxVelox::answerListener(double delay, std::weak_ptr<Listener> listener, AdRecord callback,
                                  std::function<void(Listener&)> deliver, std::function<void()> effect) {
    later(delay, [this, listener = std::move(listener), callback = std::move(callback), deliver = std::move(deliver),
                  effect = std::move(effect)] {
        if (effect) effect();
        const auto target = listener.lock();
        if (!target) return;
        recordCallback(callback);
        deliver(*target);
    });
}

// An unset callback queues and records nothing. `answer` takes its own copy of the function, so
// hideBanner can reset the banner that held it before the answer is due.
void SandboxVelox::answerBanner(const std::function<void()>& callback, AdRecord record) {
    if (!callback) return;
    record.format = AdFormat::Banner;
    answer(0.0, std::move(record), callback);
}

void SandboxVelox::initialize(const std::string& gameId, bool testMode,
                              std::weak_ptr<InitializationListener> listener) {
    recordConsentedCall(std::nullopt, gameId, "initialize", testMode ? "test mode" : "");
    // Set before the checks, so a repeated or failing initialize changes the mode too.
    testMode_ = testMode;
    const auto complete = [](InitializationListener& l) { l.onInitializationComplete(); };
    const AdRecord completeRecord{.id = gameId, .name = "onInitializationComplete"};
    // Tested before `initialized_`, so an empty id fails even after a successful set-up.
    if (gameId.empty()) {
        const std::string message = "the game id is empty";
        answerListener<InitializationListener>(
            0.0, std::move(listener), {.id = gameId, .name = "onInitializationFailed", .detail = message},
            [message](InitializationListener& l) {
                l.onInitializationFailed(InitializationError::InvalidArgument, message);
            });
        return;
    }
    // A repeated call succeeds without waiting for the profile's delay again, and without asking
    // whether the profile wants a failure.
    if (initialized_) {
        answerListener<InitializationListener>(0.0, std::move(listener), completeRecord, complete);
        return;
    }
    if (profile().init.fail) {
        const std::string message = "initialisation failed, as the sandbox profile asks";
        answerListener<InitializationListener>(
            profile().init.delay, std::move(listener),
            {.id = gameId, .name = "onInitializationFailed", .detail = message}, [message](InitializationListener& l) {
                l.onInitializationFailed(InitializationError::InternalError, message);
            });
        return;
    }
    // The flag turns true only when the delay has passed. With the default 0.3 seconds, a load
    // made 0.1 seconds after initialize still fails as NotInitialized.
    answerListener<InitializationListener>(profile().init.delay, std::move(listener), completeRecord, complete,
                                           [this] { initialized_ = true; });
}

// Ends in exactly one queued answer. Requests refused by the checks return before decideLoad and
// so use up no random draw, which matters for the sequence a seed gives.
void SandboxVelox::load(const std::string& unitId, std::weak_ptr<LoadListener> listener) {
    const auto format = formatOf(unitId);
    recordConsentedCall(format, unitId, "load");
    // Moves `listener` out by reference, so it may be called once at most; each use below returns
    // at once.
    const auto fail = [&](LoadError error, const std::string& message, double delay) {
        answerListener<LoadListener>(
            delay, std::move(listener), {.format = format, .id = unitId, .name = "onAdFailedToLoad", .detail = message},
            [unitId, error, message](LoadListener& l) { l.onAdFailedToLoad(unitId, error, message); });
    };
    if (!initialized_) return fail(LoadError::NotInitialized, "the SDK is not initialised", 0.0);
    // Banner units are refused here because they load through loadBanner and never enter loaded_.
    if (!format || *format == AdFormat::Banner) {
        return fail(LoadError::InvalidArgument, "no full-screen unit \"" + unitId + "\"", 0.0);
    }
    const auto outcome = decideLoad(*format, "load");
    if (outcome.timeout) return fail(LoadError::Timeout, *outcome.timeout, outcome.delay);
    if (!outcome.filled) return fail(LoadError::NoFill, "no ad to show", outcome.delay);
    // The unit becomes ready when the answer is due, not when load is called. loaded_ is a set, so
    // two loads of one unit still give a single ad to show.
    answerListener<LoadListener>(
        outcome.delay, std::move(listener), {.format = format, .id = unitId, .name = "onAdLoaded"},
        [unitId](LoadListener& l) { l.onAdLoaded(unitId); }, [this, unitId] { loaded_.insert(unitId); });
}

// recordCall logs every attempt; the separate show record is made by present, only for a show that
// passes all the checks.
void SandboxVelox::show(const std::string& unitId, std::weak_ptr<ShowListener> listener) {
    const auto format = formatOf(unitId);
    recordCall(format, unitId, "show");
    const auto fail = [&](ShowError error, const std::string& message) {
        answerListener<ShowListener>(
            0.0, std::move(listener), {.format = format, .id = unitId, .name = "onShowFailure", .detail = message},
            [unitId, error, message](ShowListener& l) { l.onShowFailure(unitId, error, message); });
    };
    if (!initialized_) return fail(ShowError::NotInitialized, "the SDK is not initialised");
    if (!format || *format == AdFormat::Banner) {
        return fail(ShowError::InvalidArgument, "no full-screen unit \"" + unitId + "\"");
    }
    // Has to come before the erase below, so a show refused because the screen is taken leaves the
    // loaded ad for a later try.
    if (screenTaken()) return fail(ShowError::AlreadyShowing, "another ad is showing");
    // The erase both tests for the ad and uses it up. After one load, a show that fails by the
    // profile reports InternalError, and a second show reports NotReady.
    if (loaded_.erase(unitId) == 0) return fail(ShowError::NotReady, "no ad of this unit is loaded");
    if (profile().format(*format).show == SandboxShow::Failed) {
        return fail(ShowError::InternalError, "the ad failed to show");
    }

    // Passes a copy of `listener`, since the closing callback below still needs it. The start
    // answer is queued before the ad goes on screen.
    answerListener<ShowListener>(0.0, listener, {.format = format, .id = unitId, .name = "onShowStart"},
                                 [unitId](ShowListener& l) { l.onShowStart(unitId); });
    present(*format, unitId, [this, listener = std::move(listener), format, unitId](SandboxShow ending) {
        // The SDK's completion state is given as Completed or Skipped here, so any ending but
        // Completed is passed on as Skipped. The record keeps the ending's own name.
        const auto state =
            ending == SandboxShow::Completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        answerListener<ShowListener>(
            0.0, listener,
            {.format = format, .id = unitId, .name = "onShowComplete", .detail = std::string(sandboxName(ending))},
            [unitId, state](ShowListener& l) { l.onShowComplete(unitId, state); });
    });
}

// Affects later loads only: a banner already loaded, or a load under way, keeps the anchor it was
// requested with.
void SandboxVelox::setBannerAnchor(BannerAnchor anchor) {
    recordCall(AdFormat::Banner, "", "setBannerAnchor", std::string(name(anchor)));
    anchor_ = anchor;
}

void SandboxVelox::loadBanner(const std::string& unitId, BannerLoadOptions options) {
    recordConsentedCall(AdFormat::Banner, unitId, "loadBanner", std::string(name(anchor_)));
    // Each load takes a new number, and an answer counts only while its number is the latest. If
    // load 2 starts before load 1 is answered, load 1 finds the counter at 2 and ends without a
    // record or a callback. Even a load that is then refused outdates the one before it.
    const std::uint64_t load = ++bannerLoads_;
    // A failure leaves banner_ alone, so a banner loaded earlier can still be shown. Without an
    // error callback there is nothing to tell, and nothing is queued.
    const auto fail = [&](const std::string& message, double delay) {
        if (!options.error) return;
        later(delay, [this, load, unitId, message, error = std::move(options.error)] {
            if (load != bannerLoads_) return;
            recordCallback({.format = AdFormat::Banner, .id = unitId, .name = "bannerError", .detail = message});
            error(message);
        });
    };
    if (!initialized_) return fail("the SDK is not initialised", 0.0);
    // An unknown id gives an empty optional, which also differs from Banner, so one test covers
    // both unknown and full-screen units.
    if (formatOf(unitId) != AdFormat::Banner) return fail("no banner unit \"" + unitId + "\"", 0.0);
    const auto outcome = decideLoad(AdFormat::Banner, "load");
    if (outcome.timeout) return fail(*outcome.timeout, outcome.delay);
    if (!outcome.filled) return fail("no ad to show", outcome.delay);
    later(outcome.delay, [this, load, unitId, anchor = anchor_, loaded = std::move(options.loaded)] {
        if (load != bannerLoads_) return;
        // The new banner starts hidden and with no show options, even when it replaces a visible
        // one, so showBanner must be called again. It is stored before the callback test: it
        // counts as loaded whether or not the app listens, and `loaded` can show it straight away.
        banner_ = Banner{.unitId = unitId, .anchor = anchor};
        if (!loaded) return;
        recordCallback({.format = AdFormat::Banner, .id = unitId, .name = "bannerLoaded"});
        loaded();
    });
}

void SandboxVelox::showBanner(const std::string& unitId, BannerShowOptions options) {
    const bool ready = banner_ && banner_->unitId == unitId;
    recordCall(AdFormat::Banner, unitId, "showBanner", ready ? "" : "no banner of this unit is loaded");
    // A call for a banner that is already visible changes nothing, so the options of the first
    // show stay in force.
    if (!ready || banner_->visible) return;
    banner_->visible = true;
    // Kept with the banner because hideBanner needs the `hidden` callback later.
    banner_->options = std::move(options);
    recordShow(AdFormat::Banner, unitId, std::string(name(banner_->anchor)));
    answerBanner(banner_->options.shown, {.id = unitId, .name = "bannerShown"});
}

// A plain hide keeps the banner loaded for another showBanner. Only a visible banner reports
// bannerHidden, and that answer is queued before a destroy drops the banner.
void SandboxVelox::hideBanner(bool destroy) {
    recordCall(AdFormat::Banner, banner_ ? banner_->unitId : "", "hideBanner", destroy ? "destroy" : "");
    if (banner_ && banner_->visible) {
        banner_->visible = false;
        answerBanner(banner_->options.hidden, {.id = banner_->unitId, .name = "bannerHidden"});
    }
    if (!destroy) return;
    banner_.reset();
    // Outdates a load still under way, which would otherwise bring a banner back after the
    // destroy.
    ++bannerLoads_;
}

std::optional<SandboxVelox::VisibleBanner> SandboxVelox::visibleBanner() const {
    if (!banner_ || !banner_->visible) return std::nullopt;
    return VisibleBanner{.unitId = banner_->unitId, .anchor = banner_->anchor};
}

}  // namespace vantoro
