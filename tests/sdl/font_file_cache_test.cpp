/*
 * Checks that the answer to a font lookup is kept in a file from one start to the next, and that a
 * fallback face is opened only once a character calls for it. A start is played by building a
 * FontSet with a chosen lookup, after the cache file has been put into a known state. How often
 * the lookup ran, what the file then holds and what reached the log tell the paths apart. Each
 * test that builds a FontSet creates a TtfSession first, so the session outlasts the fonts.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/backends/sdl/font_file_cache.h"
#include "platform/backends/sdl/font_set.h"
#include "platform/support/engine_fixture.h"
#include "support/scratch_home.h"

using namespace vantoro;
using namespace vantoro::testing;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kFamilies{"DejaVu Sans", "Droid Sans Fallback"};

fs::path scratch(const std::string& name) { return test_support::ScratchHome::current()->path() / name; }

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// fontconfig's answer, counting how often it is asked.
struct CountingLookup {
    // The function from lookup() captures this struct by pointer, so the struct has to outlive the
    // FontSet that holds the function.
    int calls = 0;
    FontFileLookup lookup() {
        return [this](const std::vector<std::string>& families) {
            ++calls;
            return findFontFiles(families);
        };
    }
};

}  // namespace

TEST(FontFileCache, AStartLooksFontsUpOnlyWhenTheCacheNoLongerHolds) {
    const auto installed = findFontFiles(kFamilies);
    ASSERT_FALSE(installed[0].empty());
    ASSERT_FALSE(installed[1].empty());
    const fs::path cache = fontFileCachePath();
    ASSERT_EQ(cache, scratch("home/.cache/vantoro/font-files.json")) << "the cache lives in XDG_CACHE_HOME";
    const fs::path notAFont = scratch("not-a-font.ttf");
    writeText(notAFont, "no glyphs here");

    struct Case {
        const char* what;
        std::function<void()> prepare;
        int lookups;
    };
    // A lookup is spared only when the cached families match and both cached paths open as fonts;
    // one bad path of the two is enough to ask again.
    const Case cases[] = {
        {"no cache yet", [&] { fs::remove(cache); }, 1},
        {"the cache of the last start", [&] { writeFontFileCache(cache, kFamilies, installed); }, 0},
        {"a cached file that is gone",
         [&] {
             writeFontFileCache(cache, kFamilies, {scratch("gone.ttf").string(), installed[1]});
         },
         1},
        {"a cached file that is no font",
         [&] {
             writeFontFileCache(cache, kFamilies, {notAFont.string(), installed[1]});
         },
         1},
        {"a damaged cache", [&] { writeText(cache, R"({"families": ["DejaVu Sans", "Droid)"); }, 1},
        {"a cache of other families", [&] { writeFontFileCache(cache, {"DejaVu Sans"}, {installed[0]}); }, 1},
    };
    const TtfSession ttf;
    for (const auto& c : cases) {
        // The rows share one cache file, so each sets up its own start instead of relying on what
        // the row before left behind.
        c.prepare();
        CountingLookup fontconfig;
        FontSet fonts(kFamilies, fontconfig.lookup());
        EXPECT_GT(fonts.width("Ann's turn", 20), 0) << c.what;
        EXPECT_EQ(fontconfig.calls, c.lookups) << c.what;
        // Holds after the hit and after each miss alike: the start that met a bad cache has
        // already replaced it.
        EXPECT_EQ(readFontFileCache(cache, kFamilies), installed) << c.what << ": the cache holds fontconfig's answer";
        EXPECT_EQ(std::distance(fs::directory_iterator(cache.parent_path()), fs::directory_iterator{}), 1)
            << c.what << ": no temporary file is left beside the cache";
    }
}

TEST(FontFileCache, AFamilyNotInstalledIsLookedForAtEveryStart) {
    const std::vector<std::string> families{"DejaVu Sans", "No Such Family 7f3a"};
    const TtfSession ttf;
    LogCapture log;
    CountingLookup fontconfig;
    for (int start = 0; start < 2; ++start) {
        const FontSet fonts(families, fontconfig.lookup());
        EXPECT_FALSE(fonts.empty());
    }
    EXPECT_EQ(fontconfig.calls, 2) << "a font installed since the last start is found";
    // One family without a file keeps the whole answer out of the cache. Had it been saved, the
    // second start could have used it and the count would have stayed at 1.
    EXPECT_FALSE(fs::exists(fontFileCachePath()));
}

TEST(FontFileCache, AWriteWhereNoFolderCanBeMadeFailsAndLeavesNothing) {
    // A plain file stands where the path below needs a folder, so the folders cannot be created.
    writeText(scratch("a-file"), "");
    EXPECT_FALSE(writeFontFileCache(scratch("a-file/vantoro/font-files.json"), kFamilies, {"/a", "/b"}));
    EXPECT_FALSE(writeFontFileCache({}, kFamilies, {"/a", "/b"}));
}

TEST(FontFallback, OpensOnlyForACharacterTheMainFaceLacks) {
    const auto installed = findFontFiles(kFamilies);
    const fs::path notAFont = scratch("not-a-font.ttf");
    writeText(notAFont, "no glyphs here");
    const TtfSession ttf;
    LogCapture log;
    // A fallback that cannot open shows in the log the moment it is opened.
    FontSet fonts(kFamilies, [&](const std::vector<std::string>&) {
        // The first path is the real main face and the second a text file, so opening the fallback
        // is bound to fail and be logged.
        return std::vector<std::string>{installed[0], notAFont.string()};
    });
    EXPECT_GT(fonts.width("Récompenses! Вы получили", 20), 0);
    EXPECT_TRUE(fonts.render("Ann's turn", 20));
    EXPECT_EQ(log.text(), "") << "text the main face has never opens the fallback";
    // Must come after the check for an empty log, as this text is what opens the fallback. The
    // width stays above zero although that fails.
    EXPECT_GT(fonts.width("報酬", 20), 0);
    EXPECT_NE(log.text().find("could not be opened"), std::string::npos) << log.text();
}

TEST(FontFallback, DrawsWhatTheMainFaceLacks) {
    const TtfSession ttf;
    FontSet mainOnly({"DejaVu Sans"});
    // Shows that the glyphs below can come only from the second family.
    ASSERT_FALSE(mainOnly.provides(U'報', 24)) << "the main face has no Japanese";
    FontSet fonts(kFamilies);
    EXPECT_TRUE(fonts.provides(U'報', 24));
    EXPECT_GT(fonts.width("報酬！", 24), 24);
    const SurfacePtr line = fonts.render("報酬！", 24);
    ASSERT_TRUE(line);
    // In RGBA32 the bytes of a pixel lie in the order R, G, B, A on any machine, so the byte at x
    // * 4 + 3 is its alpha; the count takes pixels more than half opaque.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(line.get(), SDL_PIXELFORMAT_RGBA32, 0));
    int inked = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            inked += static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 128;
    EXPECT_GT(inked, 40);
}
