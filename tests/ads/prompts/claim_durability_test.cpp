// A claim is on disk before its prompt closes: a process killed right after the press keeps the new total.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/home_scene.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

// In the child: the home scene over the store in `dir`, a reward claimed with a real press, then SIGKILL
// in the frame the press lands, before the claim prompt has even been drawn away.
[[noreturn]] void claimAndDie(const std::string& dir) {
    auto settings = openSettingsStore(dir);
    HeadlessBackend backend(Size{800, 480}, 1.0 / 60);
    Engine engine(backend, *settings, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS});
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

}  // namespace
}  // namespace vantoro::testing
