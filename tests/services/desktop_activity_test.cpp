/*
 * Checks how the desktop activity answers calls that arrive through the Java bridge: sign-in,
 * splash view, sharing and failures. A call goes through callActivity, which finds the class,
 * reads its static "ctx" field and calls a method on that object; the activity then acts on the
 * games service and system services it was built with. The tests look at those services, at the
 * activity's notices and at the bridge's count of live references. Sign-in is asynchronous: its
 * answer arrives when the games service is polled, so the order of click, poll and question
 * matters. Different system services select how a share ends.
 */
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kActivity(DesktopActivity::kClassName);

// The way the shell reaches the activity: class, "ctx", one call, both references released.
template <JavaResultType T = void>
T callActivity(JavaBridge& bridge, std::string_view method, const JavaArgs& args = {}) {
    // Both references are scoped, so they are released on a normal return and also when a lookup
    // or the call throws. The failure tests rely on this when they expect no live references
    // afterwards.
    ScopedJavaRef cls = bridge.findClass(DesktopActivity::kClassName);
    auto ctx = bridge.staticField<ScopedJavaRef>(cls.get(), "ctx");
    return bridge.call<T>(ctx.get(), method, args);
}

// Clipboard that refuses every text, as a desktop without a clipboard owner may.
class NoClipboard final : public SystemServices {
public:
    bool openUrl(std::string_view) override { return false; }
    void quit() override {}
    void setSleepTimeout(int) override {}
    bool setClipboardText(std::string_view) override { return false; }
    [[nodiscard]] std::string clipboardText() const override { return {}; }
};

// The activity is built from the three members above it, so they must stay declared before it:
// members are constructed in order and destroyed in reverse, which keeps them alive for the
// activity's whole life.
struct ActivityRig {
    explicit ActivityRig(LocalGamesOptions gamesOptions = {}) : games(gamesOptions) {}

    HostJavaBridge bridge;
    LocalGamesService games;
    RecordingSystemServices system;
    DesktopActivity activity{bridge, games, system};
};

TEST(DesktopActivity, IsLoginTurnsTrueOnlyAtAPollAfterTheSignInWasStarted) {
    ActivityRig rig;
    EXPECT_FALSE(callActivity<bool>(rig.bridge, "isLogin"));
    callActivity(rig.bridge, "onSignInButtonClicked");
    // The click has started the request but no poll has delivered an answer, so the activity must
    // still say no.
    EXPECT_FALSE(callActivity<bool>(rig.bridge, "isLogin"));
    rig.games.poll();
    EXPECT_TRUE(callActivity<bool>(rig.bridge, "isLogin"));
    EXPECT_EQ(rig.games.requestCount(), 1);
    EXPECT_EQ(rig.bridge.liveReferences(), 0u);
}

TEST(DesktopActivity, AFailingSignInLeavesIsLoginFalse) {
    // The refusal is due at the second poll; the loop polls three times, one past it, to show that
    // nothing changes afterwards.
    ActivityRig rig({.succeed = false, .answerAfterPolls = 2});
    callActivity(rig.bridge, "onSignInButtonClicked");
    for (int i = 0; i < 3; ++i) rig.games.poll();
    // With nothing pending, the false below is the refusal itself and not a request still waiting
    // for its answer.
    EXPECT_EQ(rig.games.pendingCount(), 0u);
    EXPECT_FALSE(callActivity<bool>(rig.bridge, "isLogin"));
}

TEST(DesktopActivity, HideSplashViewMayBeCalledMoreThanOnce) {
    ActivityRig rig;
    EXPECT_TRUE(rig.activity.splashVisible());
    callActivity(rig.bridge, "hideSplashView");
    EXPECT_FALSE(rig.activity.splashVisible());
    EXPECT_NO_THROW(callActivity(rig.bridge, "hideSplashView"));
    EXPECT_FALSE(rig.activity.splashVisible());
}

TEST(DesktopActivity, ShareOptionPutsExactlyTheTextOnTheClipboardAndRaisesOneNotice) {
    ActivityRig rig;
    const std::string text = " check it out 'Vantoro' -http://maker.example/links/friendlink.aspx?id=1113 \u00e9";
    EXPECT_EQ(callActivity<std::string>(rig.bridge, "ShareOption", {text}), DesktopActivity::kShareResult);
    EXPECT_THAT(rig.system.clipboardHistory(), ElementsAre(text));
    EXPECT_THAT(rig.activity.takeNotices(), ElementsAre(std::string(DesktopActivity::kShareNotice)));
    // takeNotices has emptied the queue, so a notice is handed out once.
    EXPECT_THAT(rig.activity.pendingNotices(), IsEmpty());
    EXPECT_EQ(rig.bridge.liveReferences(), 0u);
}

TEST(DesktopActivity, AShareTheClipboardRefusesFailsWithoutANotice) {
    HostJavaBridge bridge;
    LocalGamesService games;
    NoClipboard system;
    DesktopActivity activity(bridge, games, system);
    try {
        (void)callActivity<std::string>(bridge, "ShareOption", {"text"});
        // Reached only if the call returned. A try block is used instead of EXPECT_THROW because
        // the message is checked too.
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& e) {
        EXPECT_THAT(e.what(), HasSubstr(kActivity + ".ShareOption"));
    }
    EXPECT_THAT(activity.pendingNotices(), IsEmpty());
    EXPECT_EQ(bridge.liveReferences(), 0u);
}

// A system with a share sheet, as a phone's browser has: it takes every text and records them.
class ShareSheet final : public SystemServices {
public:
    bool openUrl(std::string_view) override { return false; }
    void quit() override {}
    void setSleepTimeout(int) override {}
    bool setClipboardText(std::string_view text) override {
        clipboard.emplace_back(text);
        return true;
    }
    [[nodiscard]] std::string clipboardText() const override { return {}; }
    // Returning true says the sheet took the text, so the activity has no reason to fall back to
    // the clipboard. Both lists are kept so the test can tell which way the text went.
    bool shareText(std::string_view text) override {
        shared.emplace_back(text);
        return true;
    }

    std::vector<std::string> shared;
    std::vector<std::string> clipboard;
};

TEST(DesktopActivity, AShareSheetTakesTheTextInsteadOfTheClipboardAndNoNoticeIsRaised) {
    HostJavaBridge bridge;
    LocalGamesService games;
    ShareSheet system;
    DesktopActivity activity(bridge, games, system);
    const std::string text = " check it out 'Vantoro' -http://maker.example/links/friendlink.aspx?id=1113";
    EXPECT_EQ(callActivity<std::string>(bridge, "ShareOption", {text}), DesktopActivity::kSharedResult);
    EXPECT_THAT(system.shared, ElementsAre(text));
    EXPECT_THAT(system.clipboard, IsEmpty());
    EXPECT_THAT(activity.pendingNotices(), IsEmpty());
    EXPECT_EQ(bridge.liveReferences(), 0u);
}

// Each case breaks one step of the call: finding the class, reading ctx, the method itself, the
// result type asked for, or the arguments given.
TEST(DesktopActivity, EveryFailureOfTheContractReleasesBothReferences) {
    struct Case {
        const char* what;
        std::function<void(HostJavaBridge&)> inject;
        std::function<void(JavaBridge&)> use;
    };
    const std::vector<Case> cases = {
        {"class missing", [](HostJavaBridge& b) { b.removeClass(DesktopActivity::kClassName); },
         [](JavaBridge& b) { (void)callActivity<bool>(b, "isLogin"); }},
        {"ctx failing", [](HostJavaBridge& b) { b.failMember(DesktopActivity::kClassName, "ctx", "no activity"); },
         [](JavaBridge& b) { callActivity(b, "hideSplashView"); }},
        {"isLogin failing", [](HostJavaBridge& b) { b.failMember(DesktopActivity::kClassName, "isLogin", "gone"); },
         [](JavaBridge& b) { (void)callActivity<bool>(b, "isLogin"); }},
        {"sign-in asked with a result", [](HostJavaBridge&) {},
         [](JavaBridge& b) { (void)callActivity<bool>(b, "onSignInButtonClicked"); }},
        {"share without its text", [](HostJavaBridge&) {},
         [](JavaBridge& b) { (void)callActivity<std::string>(b, "ShareOption"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ActivityRig rig;
        c.inject(rig.bridge);
        EXPECT_THROW(c.use(rig.bridge), JavaError);
        EXPECT_EQ(rig.bridge.liveReferences(), 0u);
        // The sign-in case asks for a bool from a method that gives none. It must be refused
        // before the method runs, or a request would be counted here; likewise a share without its
        // text must leave the clipboard alone.
        EXPECT_EQ(rig.games.requestCount(), 0);
        EXPECT_THAT(rig.system.clipboardHistory(), IsEmpty());
    }
}

TEST(DesktopActivity, GoingAwayTakesItsClassOutOfTheBridge) {
    HostJavaBridge bridge;
    LocalGamesService games;
    RecordingSystemServices system;
    std::optional<DesktopActivity> activity(std::in_place, bridge, games, system);
    // Declared outside the block so that the reference outlives both the class reference and the
    // activity.
    ScopedJavaRef ctx;
    {
        ScopedJavaRef cls = bridge.findClass(DesktopActivity::kClassName);
        ctx = bridge.staticField<ScopedJavaRef>(cls.get(), "ctx");
    }
    activity.reset();
    EXPECT_THROW((void)bridge.findClass(DesktopActivity::kClassName), JavaError);
    // A reference obtained earlier is still held, yet the call must end in a JavaError and not
    // reach the destroyed activity.
    EXPECT_THROW((void)bridge.call<bool>(ctx.get(), "isLogin"), JavaError);
}

}  // namespace
}  // namespace vantoro::testing
