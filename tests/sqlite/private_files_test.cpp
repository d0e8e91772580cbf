// The player's files are theirs alone: the data folder is entered by its owner only, and the settings
// store (with SQLite's journal files) and the analytics log are read and written by their owner only, also
// where an earlier launch left them open to others and whatever the process's umask lets through.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/analytics/json_lines_analytics.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "support/run_binary.h"

namespace vantoro {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A wide umask for the test, the process's own restored after.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

TEST(PrivateFiles, TheDataFolderAndEveryFileInItAreTheOwnersAlone) {
    for (const bool earlierAndWide : {false, true}) {
        SCOPED_TRACE(earlierAndWide ? "left open to others by an earlier launch" : "a first launch");
        test_support::ScratchDir scratch;
        const Umask wide(0);
        const fs::path data = scratch.path() / "share" / "vantoro";
        if (earlierAndWide) {
            fs::create_directories(data);
            fs::permissions(data, fs::perms::all);
            scratch.write("share/vantoro/analytics.jsonl", "");
            fs::permissions(data / "analytics.jsonl", fs::perms::all);
        }
        {
            auto settings = openSettingsStore(data.string());
            settings->setInt("Total_money", 5);
            JsonLinesAnalytics analytics(data);
            analytics.logEvent("Scene Change", {});
            for (const auto& entry : fs::directory_iterator(data))
                EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path().filename();
            EXPECT_TRUE(fs::exists(data / "settings.sqlite3-wal")) << "the journal is checked too";
        }
        EXPECT_EQ(modeOf(data), 0700u);
        EXPECT_EQ(modeOf(data / "settings.sqlite3"), 0600u);
        EXPECT_EQ(modeOf(data / "analytics.jsonl"), 0600u);
        EXPECT_NE(modeOf(scratch.path() / "share") & 0077u, 0u) << "the folders above keep their own";
    }
}

}  // namespace
}  // namespace vantoro
