// A claim is on disk before its prompt closes: a process killed right after the press keeps the new total, a
// claim that cannot be saved stays open and says so, and two games on one data folder keep each other's claims.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/home_scene.h"
#include "sqlite/store_faults.h"
#include "support/run_binary.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

// In the child: the home scene over the store in `dir`, a reward claimed with a real press, then SIGKILL
// in the frame the press lands, before the claim prompt has even been drawn away.
[[noreturn]] void claimAndDie(const std::string& dir) {
    auto settings = openSettingsStore(dir);
    HeadlessBackend backend(Size{800, 480}, 1.0 / 60);
    SandboxAdNetworks ads;
    Engine engine(
        backend, *settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
    engine.registerScene("home", buildHomeScene);
    engine.loadScene("home");
    engine.step();
    AdEngine::startappReward = true;
    engine.step();
    const Vec2 at = engine.find("videoOkyBtn")->getComponent<Widget>()->screenRect().centre();
    backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
    backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
    engine.step();
    backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
    engine.step();
    raise(SIGKILL);
    _exit(0);
}

TEST(ClaimDurability, ATotalClaimedRightBeforeSigkillIsKept) {
    test_support::ScratchDir dir;
    openSettingsStore(dir.path().string())->setInt("Total_money", 120);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) claimAndDie(dir.path().string());
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die by the kill";
    EXPECT_EQ(openSettingsStore(dir.path().string())->getInt("Total_money"), 170);
}

constexpr const char* kNotSaved = "Could not save \u2014 try again";

// The home scene over the store of a data folder, with a reward earned and its claim prompt open.
class HomeWithReward {
public:
    explicit HomeWithReward(Settings& settings)
        : engine_(backend_, settings,
                  test_support::withSandboxAds(ads_,
                                               {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})) {
        engine_.registerScene("home", buildHomeScene);
        engine_.loadScene("home");
        engine_.step();
        AdEngine::startappReward = true;
        engine_.step();
    }

    void press(const char* name) {
        const GameObject* control = engine_.find(name);
        ASSERT_NE(control, nullptr) << name << " is not shown";
        const Vec2 at = control->getComponent<Widget>()->screenRect().centre();
        backend_.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend_.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        engine_.step();
        backend_.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        engine_.step();
    }
    [[nodiscard]] bool shown(const char* name) const { return engine_.find(name) != nullptr; }
    [[nodiscard]] std::string text(const char* name) const { return engine_.find(name)->getComponent<UiLabel>()->text; }
    [[nodiscard]] bool drawn(const char* text) const { return engine_.lastFrame().containsText(text); }
    [[nodiscard]] AdCoVideoAdCalling& offer() const {
        return *engine_.find("AdCoVideoAdCalling")->getComponent<AdCoVideoAdCalling>();
    }

private:
    HeadlessBackend backend_{Size{800, 480}, 1.0 / 60};
    SandboxAdNetworks ads_;
    Engine engine_;
};

TEST(ClaimDurability, AClaimThatCannotBeSavedStaysOpenSaysSoAndIsCreditedOnceWhenItCan) {
    struct Case {
        const char* name;
        // Made once the claim prompt is open; the claim can be saved again once it is gone.
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> duringClaim;
        // Made around the launch, for a fault that lasts the session.
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> atLaunch;
    };
    const Case cases[] = {
        {"store locked by another process", [](const auto& dir) { return std::make_shared<StoreLock>(dir); }, {}},
        {"disk full", [](const auto&) { return std::make_shared<NoRoomOnDisk>(); }, {}},
        {"read-only file", {}, [](const auto& dir) { return std::make_shared<ReadOnlyFolder>(dir); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchDir dir;
        openSettingsStore(dir.path().string())->setInt("Total_money", 120);
        StoreSleeps sleeps;
        {
            auto launchFault = c.atLaunch ? c.atLaunch(dir.path()) : nullptr;
            auto settings = openSettingsStore(dir.path().string());
            HomeWithReward home(*settings);
            auto fault = c.duringClaim ? c.duringClaim(dir.path()) : nullptr;
            for (int attempt = 0; attempt < 2; ++attempt) {
                home.press("videoOkyBtn");
                EXPECT_TRUE(home.shown("VideoAddCongoPrompt")) << "the claim is still to be made";
                EXPECT_TRUE(home.shown("notSavedLbl"));
                EXPECT_TRUE(home.drawn(kNotSaved));
                EXPECT_EQ(home.text("homeCoinsLbl"), "120") << "only a committed total is shown";
                EXPECT_EQ(home.offer().amountForVideo, 50);
            }
            EXPECT_EQ(StoreSleeps::microseconds(), 0) << "no frame waited on the store";
            fault.reset();
            if (!c.atLaunch) {
                EXPECT_EQ(committedInt(dir.path(), "Total_money"), 120);
                home.press("videoOkyBtn");
                EXPECT_FALSE(home.shown("VideoAddCongoPrompt"));
                EXPECT_EQ(home.text("homeCoinsLbl"), "170");
                home.offer().videoOkyBtn();
                EXPECT_EQ(home.text("homeCoinsLbl"), "170") << "a second press credits nothing";
            }
        }
        EXPECT_EQ(committedInt(dir.path(), "Total_money"), c.atLaunch ? 120 : 170) << "credited once, or not at all";
    }
}

// Each game read 120 coins at launch; the second claim adds to what the first one committed.
TEST(ClaimDurability, TwoGamesOnOneDataFolderKeepEachOthersClaims) {
    test_support::ScratchDir dir;
    openSettingsStore(dir.path().string())->setInt("Total_money", 120);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        close(go[1]);
        auto settings = openSettingsStore(dir.path().string());
        HomeWithReward home(*settings);
        char byte = 0;
        const bool told = read(go[0], &byte, 1) == 1;
        home.press("videoOkyBtn");
        _exit(told && home.text("homeCoinsLbl") == "170" ? 0 : 1);
    }
    close(go[0]);
    auto settings = openSettingsStore(dir.path().string());
    HomeWithReward home(*settings);
    ASSERT_EQ(home.text("homeCoinsLbl"), "120");
    ASSERT_EQ(write(go[1], "x", 1), 1);
    close(go[1]);
    int status = 0;
    waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game claimed 50";
    home.press("videoOkyBtn");
    EXPECT_EQ(home.text("homeCoinsLbl"), "220");
    EXPECT_EQ(committedInt(dir.path(), "Total_money"), 220);
}

}  // namespace
}  // namespace vantoro::testing
