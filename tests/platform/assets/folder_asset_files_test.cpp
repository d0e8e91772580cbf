// The assets read from a folder: a file's bytes whole, and a refusal with a reason for a file that is not
// there, a folder, and any path that would leave the folder. The engine hands out the platform's reader,
// or one of the folder it was given.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/folder_asset_files.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/template/template_platform.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "support/scratch_files.h"

namespace vantoro::testing {
namespace {

std::filesystem::path scratch() { return test_support::scratchFolder(); }
using test_support::writeFile;

TEST(FolderAssetFiles, ReadsAFileWholeAndRefusesWhatIsNotAFileInsideTheFolder) {
    const auto folder = scratch() / "assets";
    const std::string bytes("VNTR\0BOOK\r\n\xff", 12);
    writeFile(folder / "solver" / "opening.book", bytes);
    writeFile(folder / "images" / "empty.png", "");
    // Beside the folder: what a path leaving it would reach.
    writeFile(scratch() / "secret.txt", "secret");
    const FolderAssetFiles assets(folder);

    struct Case {
        const char* path;
        std::optional<std::string> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"solver/opening.book", bytes, ""},
        {"images/empty.png", "", ""},
        {"solver/missing.book", std::nullopt, "No such file or directory"},
        {"missing/opening.book", std::nullopt, "No such file or directory"},
        {"solver", std::nullopt, "it is a folder"},
        {"../secret.txt", std::nullopt, "the path leaves the assets"},
        {"solver/../../secret.txt", std::nullopt, "the path leaves the assets"},
        {"solver/./opening.book", std::nullopt, "the path leaves the assets"},
        {"/etc/hostname", std::nullopt, "the path leaves the assets"},
        {"solver//opening.book", std::nullopt, "the path leaves the assets"},
        {"solver/", std::nullopt, "the path leaves the assets"},
        {"solver\\opening.book", std::nullopt, "the path leaves the assets"},
        {"c:secret.txt", std::nullopt, "the path leaves the assets"},
        {"", std::nullopt, "the path leaves the assets"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(assets.read(c.path, error), c.bytes) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    // The absolute path of a file inside the folder is refused too: only relative paths are asset paths.
    std::string error;
    EXPECT_FALSE(assets.read((folder / "solver" / "opening.book").string(), error));
    EXPECT_EQ(assets.location("solver/opening.book"), (folder / "solver" / "opening.book").string());
}

TEST(EngineAssets, AreThePlatformsOrElseTheFilesUnderTheAssetsFolder) {
    const auto folder = scratch() / "assets";
    writeFile(folder / "solver" / "opening.book", "from the folder");
    HeadlessBackend backend({800, 480}, 1.0 / 60);
    MemorySettings settings;

    const FolderAssetFiles platformsOwn(scratch() / "elsewhere");
    TemplatePlatform port;
    Platform platform = port.platform();
    platform.assets = &platformsOwn;
    const Engine given(backend, settings, {.assetsDir = folder.string(), .services = engineServices(platform)});
    EXPECT_EQ(&given.assets(), &platformsOwn);

    const Engine standIn(backend, settings, {.assetsDir = folder.string()});
    std::string error;
    EXPECT_EQ(standIn.assets().read("solver/opening.book", error), "from the folder") << error;
}

}  // namespace
}  // namespace vantoro::testing
