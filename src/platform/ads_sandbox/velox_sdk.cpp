/*
 * Plays a mobile ad SDK on top of the shared SandboxClock: a call is recorded at once, the profile
 * decides its outcome, and the answer arrives from a later poll. A full-screen unit must be
 * initialised, then loaded, which enters it in `loaded_`, then shown, which takes it out again and
 * presents it on the clock. Banners use a single slot of their own, `banner_`, filled by
 * loadBanner() and switched by showBanner() and hideBanner(), while `bannerLoads_` tells the
 * latest load from outdated ones. Listeners are held weakly, so one that has gone is passed over.
 */
#include "platform/ads_sandbox/velox_sdk.h"

#include <array>
#include <utility>

namespace vantoro::velox {

// The enumerator's value is the index, here and in the three functions below, so each table has to
// keep its enum's order and grow with it.
std::string_view name(InitializationError error) {
    constexpr std::array<std::string_view, 2> names{"INTERNAL_ERROR", "INVALID_ARGUMENT"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(LoadError error) {
    constexpr std::array<std::string_view, 4> names{"NOT_INITIALIZED", "INVALID_ARGUMENT", "NO_FILL", "TIMEOUT"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(ShowError error) {
    constexpr std::array<std::string_view, 5> names{"NOT_INITIALIZED", "NOT_READY", "INVALID_ARGUMENT",
                                                    "ALREADY_SHOWING", "INTERNAL_ERROR"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(BannerAnchor anchor) {
    constexpr std::array<std::string_view, 7> names{"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",   "CENTER",
                                                    "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
    return names[static_cast<std::size_t>(anchor)];
}

UnitFormats defaultUnits() {
    return {{"Banner_Android", SandboxFormat::Banner},
            {"Banner_iOS", SandboxFormat::Banner},
            {"Interstitial_Android", SandboxFormat::Interstitial},
            {"Interstitial_iOS", SandboxFormat::Interstitial},
            {"Rewarded_Android", SandboxFormat::Rewarded},
            {"Rewarded_iOS", SandboxFormat::Rewarded}};
}

VeloxSdk::VeloxSdk(const SandboxNetworkProfile& profile, SandboxClock& clock, UnitFormats units)
    : profile_(profile), clock_(clock), units_(std::move(units)) {}

// The queued callbacks capture `this`; any still waiting would run on a destroyed object at the
// next poll.
VeloxSdk::~VeloxSdk() { clock_.cancel(this); }

// An unknown id gives nullopt, which load(), show() and loadBanner() turn into an error for the
// caller.
std::optional<SandboxFormat> VeloxSdk::formatOf(std::string_view unitId) const {
    const auto it = units_.find(unitId);
    if (it == units_.end()) return std::nullopt;
    return it->second;
}

void VeloxSdk::recordCall(std::optional<SandboxFormat> format, const std::string& id, std::string name,
                          std::string detail) {
    clock_.recordCall({.network = SandboxNetwork::Velox,
                       .format = format,
                       .id = id,
                       .name = std::move(name),
                       .detail = std::move(detail)});
}

template <class Listener>
void VeloxSdk::answer(double delay, std::weak_ptr<Listener> listener, SandboxRecord callback,
                      std::function<void(Listener&)> deliver, std::function<void()> effect) {
    callback.network = SandboxNetwork::Velox;
    clock_.after(this, delay,
                 [this, listener = std::move(listener), callback = std::move(callback), deliver = std::move(deliver),
                  effect = std::move(effect)] {
                     // The effect comes before the listener on purpose. It takes place even when
                     // the listener has gone, and a listener told of a loaded ad can call show()
                     // right away and find the unit in `loaded_`.
                     if (effect) effect();
                     const auto target = listener.lock();
                     // A callback nobody receives is not recorded either, so the log and the count
                     // hold only what was delivered. `target` keeps the listener alive during the
                     // call.
                     if (!target) return;
                     clock_.recordCallback(callback);
                     deliver(*target);
                 });
}

void VeloxSdk::answerBanner(double delay, std::function<void()> callback, SandboxRecord record) {
    // Without a callback nothing is queued, and the record is dropped with it.
    if (!callback) return;
    record.network = SandboxNetwork::Velox;
    record.format = SandboxFormat::Banner;
    clock_.after(this, delay, [this, callback = std::move(callback), record = std::move(record)] {
        clock_.recordCallback(record);
        callback();
    });
}

void VeloxSdk::initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener) {
    recordCall(std::nullopt, gameId, "initialize", testMode ? "test mode" : "");
    testMode_ = testMode;
    const auto complete = [](InitializationListener& l) { l.onInitializationComplete(); };
    const SandboxRecord completeRecord{.id = gameId, .name = "onInitializationComplete"};
    if (gameId.empty()) {
        const std::string message = "the game id is empty";
        answer<InitializationListener>(0.0, std::move(listener),
                                       {.id = gameId, .name = "onInitializationFailed", .detail = message},
                                       [message](InitializationListener& l) {
                                           l.onInitializationFailed(InitializationError::InvalidArgument, message);
                                       });
        return;
    }
    // Checked before the profile's "fail" and answered without the profile's delay: once
    // initialised, a repeated call reports success at the next poll.
    if (initialized_) {
        answer<InitializationListener>(0.0, std::move(listener), completeRecord, complete);
        return;
    }
    if (profile_.init.fail) {
        const std::string message = "initialisation failed, as the sandbox profile asks";
        answer<InitializationListener>(profile_.init.delay, std::move(listener),
                                       {.id = gameId, .name = "onInitializationFailed", .detail = message},
                                       [message](InitializationListener& l) {
                                           l.onInitializationFailed(InitializationError::InternalError, message);
                                       });
        return;
    }
    // `initialized_` turns true when the answer falls due, not in this call. With the default
    // delay of 0.3 s, a load() made 0.1 s later still fails as not initialised.
    answer<InitializationListener>(profile_.init.delay, std::move(listener), completeRecord, complete,
                                   [this] { initialized_ = true; });
}

void VeloxSdk::load(const std::string& unitId, std::weak_ptr<LoadListener> listener) {
    const auto format = formatOf(unitId);
    recordCall(format, unitId, "load");
    // Works once per call, because it moves the listener away; hence every use returns at once.
    // The inner lambda runs later, so it holds copies of the id and the message.
    const auto fail = [&](LoadError error, const std::string& message, double delay) {
        answer<LoadListener>(delay, std::move(listener),
                             {.format = format, .id = unitId, .name = "onAdFailedToLoad", .detail = message},
                             [unitId, error, message](LoadListener& l) { l.onAdFailedToLoad(unitId, error, message); });
    };
    if (!initialized_) return fail(LoadError::NotInitialized, "the SDK is not initialised", 0.0);
    if (!format || *format == SandboxFormat::Banner) {
        return fail(LoadError::InvalidArgument, "no full-screen unit \"" + unitId + "\"", 0.0);
    }
    const auto& f = profile_.format(*format);
    // Drawn before the time-out is considered, so a load that times out uses up the same random
    // draw as one that answers, and the outcomes of later loads do not shift.
    const bool filled = clock_.chance(f.fill);
    // A delay of 40 s with a time-out of 30 s fails after 30 s; a delay equal to the time-out
    // still answers.
    if (!f.loadDelay || *f.loadDelay > f.timeout) {
        return fail(LoadError::Timeout, f.timeoutMessage("load"), f.timeout);
    }
    if (!filled) return fail(LoadError::NoFill, "no ad to show", *f.loadDelay);
    // The unit counts as loaded only when the delay has passed; a show() before that fails as not
    // ready.
    answer<LoadListener>(
        *f.loadDelay, std::move(listener), {.format = format, .id = unitId, .name = "onAdLoaded"},
        [unitId](LoadListener& l) { l.onAdLoaded(unitId); }, [this, unitId] { loaded_.insert(unitId); });
}

void VeloxSdk::show(const std::string& unitId, std::weak_ptr<ShowListener> listener) {
    const auto format = formatOf(unitId);
    recordCall(format, unitId, "show");
    const auto fail = [&](ShowError error, const std::string& message) {
        answer<ShowListener>(0.0, std::move(listener),
                             {.format = format, .id = unitId, .name = "onShowFailure", .detail = message},
                             [unitId, error, message](ShowListener& l) { l.onShowFailure(unitId, error, message); });
    };
    if (!initialized_) return fail(ShowError::NotInitialized, "the SDK is not initialised");
    if (!format || *format == SandboxFormat::Banner) {
        return fail(ShowError::InvalidArgument, "no full-screen unit \"" + unitId + "\"");
    }
    // Comes before the erase below, so a show refused because the screen is taken leaves the
    // loaded ad for a later try.
    if (clock_.screenAd()) return fail(ShowError::AlreadyShowing, "another ad is showing");
    // The erase is both the test and the use: each show needs a load of its own, and a show that
    // the profile makes fail has spent its ad too.
    if (loaded_.erase(unitId) == 0) return fail(ShowError::NotReady, "no ad of this unit is loaded");
    const auto& f = profile_.format(*format);
    if (f.show == SandboxShow::Failed) return fail(ShowError::InternalError, "the ad failed to show");

    clock_.recordShow({.network = SandboxNetwork::Velox,
                       .format = format,
                       .id = unitId,
                       .name = "show",
                       .detail = std::string(sandboxName(f.show))});
    // The listener is copied here, since the ending needs it as well. Queued before the ad is
    // presented, onShowStart has a lower order than onShowComplete and so runs first even if both
    // fall due in one poll.
    answer<ShowListener>(0.0, listener, {.format = format, .id = unitId, .name = "onShowStart"},
                         [unitId](ShowListener& l) { l.onShowStart(unitId); });
    const auto serial = clock_.present(
        {.network = SandboxNetwork::Velox, .format = *format, .id = unitId, .length = f.length},
        [this, listener = std::move(listener), format, unitId](SandboxShow ending) {
            const auto state =
                ending == SandboxShow::Completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
            // This runs inside the player's close or skip; going through the queue makes the
            // listener hear of it from a later poll instead.
            answer<ShowListener>(
                0.0, listener,
                {.format = format, .id = unitId, .name = "onShowComplete", .detail = std::string(sandboxName(ending))},
                [unitId, state](ShowListener& l) { l.onShowComplete(unitId, state); });
        });
    // With the default length of 5 s the skip lands about 4 s before the end. An ad of 1 s or less
    // already offers close by then, so the skip is refused and the ad waits to be closed.
    if (f.show == SandboxShow::Skipped) skipLater(serial);
}

void VeloxSdk::skipLater(std::uint64_t serial) {
    clock_.after(this, SandboxFormatProfile::kSkipAfter, [this, serial] { clock_.skipScreenAd(serial); });
}

void VeloxSdk::setBannerAnchor(BannerAnchor anchor) {
    recordCall(SandboxFormat::Banner, "", "setBannerAnchor", std::string(name(anchor)));
    // Only later loadBanner() calls read this; a banner already loaded keeps its anchor.
    anchor_ = anchor;
}

void VeloxSdk::loadBanner(const std::string& unitId, BannerLoadOptions options) {
    recordCall(SandboxFormat::Banner, unitId, "loadBanner", std::string(name(anchor_)));
    // Every call takes a new number, even one that then fails. If load 1 is still waiting when
    // load 2 starts, its callback finds 2 in `bannerLoads_` and returns without reporting
    // anything.
    const std::uint64_t load = ++bannerLoads_;
    const auto fail = [&](const std::string& message, double delay) {
        if (!options.error) return;
        clock_.after(this, delay, [this, load, unitId, message, error = std::move(options.error)] {
            if (load != bannerLoads_) return;
            clock_.recordCallback({.network = SandboxNetwork::Velox,
                                   .format = SandboxFormat::Banner,
                                   .id = unitId,
                                   .name = "bannerError",
                                   .detail = message});
            error(message);
        });
    };
    if (!initialized_) return fail("the SDK is not initialised", 0.0);
    // An unknown unit compares as nullopt, so this one test refuses it together with the
    // full-screen units.
    if (formatOf(unitId) != SandboxFormat::Banner) return fail("no banner unit \"" + unitId + "\"", 0.0);
    const auto& f = profile_.format(SandboxFormat::Banner);
    const bool filled = clock_.chance(f.fill);
    if (!f.loadDelay || *f.loadDelay > f.timeout) return fail(f.timeoutMessage("load"), f.timeout);
    if (!filled) return fail("no ad to show", *f.loadDelay);
    // The anchor is fixed at the time of the call, so changing it during the delay does not move
    // this banner.
    clock_.after(this, *f.loadDelay, [this, load, unitId, anchor = anchor_, loaded = std::move(options.loaded)] {
        if (load != bannerLoads_) return;
        // Replaces the banner held so far, even one on screen. It is set before `loaded` is
        // called, so that callback can show the banner at once, and it is set without a callback
        // too.
        banner_ = Banner{.unitId = unitId, .anchor = anchor};
        if (!loaded) return;
        clock_.recordCallback(
            {.network = SandboxNetwork::Velox, .format = SandboxFormat::Banner, .id = unitId, .name = "bannerLoaded"});
        loaded();
    });
}

void VeloxSdk::showBanner(const std::string& unitId, BannerShowOptions options) {
    const bool ready = banner_ && banner_->unitId == unitId;
    recordCall(SandboxFormat::Banner, unitId, "showBanner", ready ? "" : "no banner of this unit is loaded");
    if (!ready || banner_->visible) return;
    banner_->visible = true;
    // Kept with the banner because hideBanner() needs the `hidden` callback later. Showing a
    // banner that is already visible returned above, so its first options stay.
    banner_->options = std::move(options);
    clock_.recordShow({.network = SandboxNetwork::Velox,
                       .format = SandboxFormat::Banner,
                       .id = unitId,
                       .name = "show",
                       .detail = std::string(name(banner_->anchor))});
    answerBanner(0.0, banner_->options.shown, {.id = unitId, .name = "bannerShown"});
}

void VeloxSdk::hideBanner(bool destroy) {
    recordCall(SandboxFormat::Banner, banner_ ? banner_->unitId : "", "hideBanner", destroy ? "destroy" : "");
    if (banner_ && banner_->visible) {
        banner_->visible = false;
        answerBanner(0.0, banner_->options.hidden, {.id = banner_->unitId, .name = "bannerHidden"});
    }
    // Without `destroy` the banner stays loaded and can be shown again with no new load.
    if (!destroy) return;
    banner_.reset();
    // Outdates a load still on its way, which would otherwise put a banner back after it was
    // destroyed.
    ++bannerLoads_;
}

std::optional<VisibleBanner> VeloxSdk::visibleBanner() const {
    if (!banner_ || !banner_->visible) return std::nullopt;
    return VisibleBanner{.unitId = banner_->unitId, .anchor = banner_->anchor};
}

}  // namespace vantoro::velox
