// Where the game finds its assets: the source tree's for a binary in its build tree, wherever that build
// tree is; the installed ones next to an installed binary, then at the prefix the build named; and a
// game with none still starts, says where it looked, and keeps every button usable.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;
using ::testing::HasSubstr;

void makeAssets(const fs::path& dir) { fs::create_directories(dir / "skins"); }

TEST(AssetsLookup, TheBuildTreeReadsItsSourcesAndAnInstalledBinaryItsPrefix) {
    const ScratchDir scratch;
    const fs::path& root = scratch.path();
    // A build tree outside its source tree, and an install whose prefix is named by the build.
    const AssetsPlaces places{.buildDir = root / "elsewhere" / "build",
                              .sourceAssets = root / "src" / "assets",
                              .fromBin = "../share/vantoro",
                              .installed = root / "usr" / "share" / "vantoro"};
    struct Case {
        const char* what;
        fs::path exe;
        std::vector<fs::path> present;
        fs::path expected;
    };
    const Case cases[] = {
        {"build tree",
         places.buildDir / "src" / "vantoro",
         {places.sourceAssets, places.installed},
         places.sourceAssets},
        {"installed", root / "usr" / "bin" / "vantoro", {places.sourceAssets, places.installed}, places.installed},
        {"unpacked elsewhere",
         root / "unpacked" / "usr" / "bin" / "vantoro",
         {root / "unpacked" / "usr" / "share" / "vantoro", places.installed},
         root / "unpacked" / "usr" / "share" / "vantoro"},
        {"copied out of its build tree",
         root / "copy" / "vantoro",
         {places.sourceAssets, places.installed},
         places.installed},
        {"a build tree whose sources lost their assets",
         places.buildDir / "src" / "vantoro",
         {places.installed},
         places.installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "src");
        fs::remove_all(root / "usr");
        fs::remove_all(root / "unpacked");
        for (const fs::path& dir : c.present) makeAssets(dir);
        const AssetsLookup found = lookUpAssets(c.exe, places);
        EXPECT_EQ(fs::path(found.dir), c.expected);
        EXPECT_EQ(found.missing, "");
    }

    fs::remove_all(root / "src");
    fs::remove_all(root / "usr");
    const AssetsLookup none = lookUpAssets(places.buildDir / "src" / "vantoro", places);
    EXPECT_EQ(fs::path(none.dir), places.installed);
    EXPECT_THAT(none.missing, HasSubstr(places.sourceAssets.string()));
    EXPECT_THAT(none.missing, HasSubstr(places.installed.string()));
}

// A build made to be installed compiles in neither tree (VANTORO_BUILD_TREE_ASSETS=OFF): a binary in its
// build folder, next to the source tree's assets, still reads the installed ones.
TEST(AssetsLookup, WithoutTheBuildTreeLookupEveryBinaryReadsTheInstalledAssets) {
    const ScratchDir scratch;
    const fs::path& root = scratch.path();
    const AssetsPlaces places{.buildDir = {},
                              .sourceAssets = {},
                              .fromBin = "../share/vantoro",
                              .installed = root / "usr" / "share" / "vantoro"};
    makeAssets(root / "src" / "assets");
    makeAssets(places.installed);
    const AssetsLookup found = lookUpAssets(root / "src" / "build" / "src" / "vantoro", places);
    EXPECT_EQ(fs::path(found.dir), places.installed);
    EXPECT_EQ(found.missing, "");
}

// The real binary with an assets folder of the test's choosing (runVantoro always names the tree's own).
test_support::RunResult runWithAssets(const std::string& assets, const std::string& args) {
    const char* emulator = std::getenv("TEST_BINARY_EMULATOR");
    const std::string cmd = std::string("VANTORO_REACHABLE=no ") + (emulator ? emulator : "") + " " + VANTORO_BINARY +
                            " --assets '" + assets + "' " + args + " 2>&1";
    test_support::RunResult r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

constexpr auto kOpenAndCloseTheExitPrompt =
    "seconds 1.1\ntap accept_privacy\nframes 2\nexpect-scene home\n"
    "key back\nframes 1\nexpect-active exit_prompt\ntap exit_prompt_back\nframes 2\nexpect-inactive exit_prompt\n";

TEST(AssetsLookup, WithoutAPictureOrAnyAssetsTheExitPromptStillCloses) {
    const ScratchDir scratch;
    const fs::path copy = scratch.path() / "assets";
    fs::copy(VANTORO_ASSETS, copy, fs::copy_options::recursive);
    fs::remove(copy / "images" / "exit_button_back.png");
    const auto script = scratch.write("prompt.txt", kOpenAndCloseTheExitPrompt);

    const auto missingPicture = runWithAssets(copy.string(), "--headless --script " + script.string());
    EXPECT_EQ(missingPicture.exitCode, 0) << missingPicture.output;
    EXPECT_THAT(missingPicture.output, HasSubstr("exit_button_back"));

    const std::string nowhere = (scratch.path() / "nowhere").string();
    const auto none = runWithAssets(nowhere, "--headless --script " + script.string());
    EXPECT_EQ(none.exitCode, 0) << none.output;
    EXPECT_THAT(none.output, HasSubstr("no assets folder in " + nowhere));
}

}  // namespace
}  // namespace vantoro::testing
