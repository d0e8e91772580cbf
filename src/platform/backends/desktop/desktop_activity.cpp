/*
 * Answers the activity's Java calls with C++ functions that capture this object. Calls come in
 * through the bridge and go on to the games service or the system services; what the app has to
 * draw stays behind in splashVisible_ and notices_, which it reads by itself.
 */
#include "platform/backends/desktop/desktop_activity.h"

#include <functional>
#include <stdexcept>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

HostMethod withoutArguments(JavaType result, std::function<HostValue()> body) {
    return {.result = result, .params = {}, .body = [body = std::move(body)](const HostCall&) { return body(); }};
}

}  // namespace

// The instance is made before the contract is registered, since registerContract() stores it in
// "ctx".
DesktopActivity::DesktopActivity(HostJavaBridge& bridge, GamesService& games, SystemServices& system)
    : bridge_(bridge), games_(games), system_(system), instance_(bridge.newObject(kClassName)) {
    registerContract();
}

DesktopActivity::~DesktopActivity() { bridge_.removeClass(kClassName); }

// Leaves the list empty, so each notice is handed over once.
std::vector<std::string> DesktopActivity::takeNotices() { return std::exchange(notices_, {}); }

void DesktopActivity::registerContract() {
    HostClass& cls = bridge_.defineClass(kClassName);
    cls.setStaticField("ctx", instance_);
    cls.addMethod("isLogin", withoutArguments(JavaType::Boolean, [this] { return HostValue(games_.isSignedIn()); }));
    cls.addMethod("onSignInButtonClicked", withoutArguments(JavaType::Void, [this] {
                      startSignIn();
                      return HostValue{};
                  }));
    cls.addMethod("hideSplashView", withoutArguments(JavaType::Void, [this] {
                      splashVisible_ = false;
                      return HostValue{};
                  }));
    // The declared String parameter is what lets the body read argument 0 without a check of its
    // own.
    cls.addMethod("ShareOption", {.result = JavaType::String,
                                  .params = {JavaType::String},
                                  .body = [this](const HostCall& call) { return HostValue(share(call.string(0))); }});
}

// The callback captures nothing, so it does not need the activity to be alive when the answer
// comes.
void DesktopActivity::startSignIn() {
    // The outcome is the games service's to keep; the activity only reports it.
    games_.authenticate(
        [](bool success) { spdlog::info("games service: sign-in {}", success ? "succeeded" : "failed"); });
}

// The notice is added only once the clipboard has the text; if that fails too, the exception
// reaches the Java caller as a JavaError.
std::string DesktopActivity::share(const std::string& text) {
    if (system_.shareText(text)) return std::string(kSharedResult);
    // Without a share sheet, the clipboard lets the player paste the text wherever they share.
    if (!system_.setClipboardText(text)) throw std::runtime_error("the clipboard did not take the share text");
    notices_.emplace_back(kShareNotice);
    return std::string(kShareResult);
}

}  // namespace vantoro
