// The window's icon: the tree's own picture at the size the package installs beside the game, and a
// missing one named in one line, with no icon rather than a failed start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/window_icon.h"
#include "platform/support/engine_fixture.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

TEST(WindowIcon, IsTheAssetsIconAndAMissingOneIsNamed) {
    const SurfacePtr icon = loadWindowIcon(VANTORO_ASSETS);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 128);
    EXPECT_EQ(icon->h, 128);

    const test_support::ScratchDir empty;
    LogCapture log;
    EXPECT_EQ(loadWindowIcon(empty.path().string()), nullptr);
    EXPECT_THAT(log.text(), HasSubstr((empty.path() / "icons" / "vantoro-128.png").string()));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace vantoro::testing
