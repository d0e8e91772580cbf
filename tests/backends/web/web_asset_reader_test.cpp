// The browser's reader of the game's files: what the page packs is read from the file system like a folder;
// what it leaves out is fetched from an address beside the page, from a worker only. Under node the suite's
// thread is a worker without web requests, and the main thread is reached through the runtime.
#include <filesystem>
#include <string>

#include <emscripten/threading.h>
#include <gtest/gtest.h>

#include "platform/backends/web/web_asset_reader.h"
#include "support/scratch_files.h"

namespace vantoro::testing {
namespace {

std::filesystem::path scratch() { return test_support::scratchFolder(); }
using test_support::writeFile;

TEST(WebAssetReader, ReadsWhatThePagePacksAsAFolderAndRefusesPathsLeavingIt) {
    const auto packed = scratch() / "assets";
    writeFile(packed / "skins" / "tessera.json", "{}");
    writeFile(scratch() / "secret.txt", "secret");
    const WebAssetReader assets(packed.string());

    std::string error;
    EXPECT_EQ(assets.read("skins/tessera.json", error), "{}") << error;
    EXPECT_EQ(assets.location("skins/tessera.json"), (packed / "skins" / "tessera.json").string());
    for (const char* refused : {"skins/missing.json", "skins", "../secret.txt", "/etc/hostname"}) {
        error.clear();
        EXPECT_FALSE(assets.read(refused, error)) << refused;
        EXPECT_FALSE(error.empty()) << refused;
    }
}

TEST(WebAssetReader, FetchesWhatThePageLeavesOutFromBesideThePage) {
    // Packed too, to show that the list, not the file system, decides what is fetched.
    const auto packed = scratch() / "assets";
    writeFile(packed / "solver" / "opening.book", "packed by mistake");
    const WebAssetReader assets(packed.string());
    EXPECT_EQ(assets.location("solver/opening.book"), "assets/solver/opening.book");

    std::string error;
    EXPECT_FALSE(assets.read("solver/opening.book", error)) << "fetched, not read from the package";
    EXPECT_EQ(error, "this thread has no web requests") << "a worker asks the site, which node cannot";

    const WebAssetReader elsewhere(packed.string(), {"a b/c#d.bin", "../up.bin"}, "https://cdn.example/x");
    EXPECT_EQ(elsewhere.location("a b/c#d.bin"), "https://cdn.example/x/a%20b/c%23d.bin");
    error.clear();
    EXPECT_FALSE(elsewhere.read("../up.bin", error));
    EXPECT_EQ(error, "the path leaves the assets");
}

// What the page's main thread gets for a fetched file, asked there.
struct MainThreadRead {
    const WebAssetReader* assets;
    std::optional<std::string> bytes;
    std::string error;
};

void readOnTheMainThread(MainThreadRead* read) { read->bytes = read->assets->read("solver/opening.book", read->error); }

TEST(WebAssetReader, RefusesToFetchOnThePagesMainThread) {
    ASSERT_FALSE(emscripten_is_main_browser_thread()) << "the suite runs on a worker";
    const WebAssetReader assets((scratch() / "assets").string());
    MainThreadRead read{&assets, std::nullopt, {}};
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, readOnTheMainThread, &read);
    EXPECT_FALSE(read.bytes);
    EXPECT_EQ(read.error, "fetched only from a job: waiting for it on the page's main thread would freeze the page");
}

}  // namespace
}  // namespace vantoro::testing
