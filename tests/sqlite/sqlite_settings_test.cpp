#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/sqlite/sqlite_settings.h"
#include "support/run_binary.h"

using namespace vantoro;
namespace fs = std::filesystem;

TEST(SqliteSettings, ValuesKeepTheirTypeAcrossReopening) {
    test_support::ScratchDir dir;
    {
        auto s = openSettingsStore(dir.path().string());
        s->setInt("Total_money", 150);
        s->setString("language_select", "Japanese");
        s->setString("name", "Zoë 日本");
        s->setInt("Total_money", -7);
    }
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt("Total_money"), -7);
    EXPECT_EQ(s->getString("language_select"), "Japanese");
    EXPECT_EQ(s->getString("name"), "Zoë 日本");
    EXPECT_FALSE(s->hasKey("Total_gem"));
    // A string is not an integer: the fallback is returned, nothing is converted.
    EXPECT_EQ(s->getInt("language_select", 42), 42);
}

TEST(SqliteSettings, KeysAreTakenLiterally) {
    test_support::ScratchDir dir;
    const std::string odd = "x'); DROP TABLE settings; --";
    {
        auto s = openSettingsStore(dir.path().string());
        s->setInt(odd, 1);
        s->setInt("after", 2);
    }
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt(odd), 1);
    EXPECT_EQ(s->getInt("after"), 2);
}

TEST(SqliteSettings, AWriteSurvivesSigkillRightAfterIt) {
    test_support::ScratchDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = openSettingsStore(dir.path().string());
        s->setInt("Total_money", 250);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt("Total_money"), 250);
}

TEST(SqliteSettings, ADamagedFileIsMovedAsideNotDeleted) {
    test_support::ScratchDir dir;
    const std::string junk(5000, 'x');
    dir.write("settings.sqlite3", junk);
    auto s = openSettingsStore(dir.path().string());
    s->setInt("isPrivacyPolicy", 1);
    int moved = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename().string().rfind("settings.sqlite3.corrupt-", 0) != 0) continue;
        ++moved;
        std::ifstream in(e.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    }
    EXPECT_EQ(moved, 1);
    auto again = openSettingsStore(dir.path().string());
    EXPECT_EQ(again->getInt("isPrivacyPolicy"), 1);
}

TEST(SqliteSettings, AnUnwritableDataDirectoryFallsBackToMemory) {
    test_support::ScratchDir dir;
    const auto blocker = dir.write("not-a-dir", "a file where the folder should be");
    auto s = openSettingsStore((blocker / "vantoro").string());
    ASSERT_NE(s, nullptr);
    s->setInt("Total_money", 5);
    EXPECT_EQ(s->getInt("Total_money"), 5);
}
