// The real binary under a file-size limit of 16 KiB (`ulimit -f 16`), where opening the store cannot make
// the files SQLite keeps beside it: the game is not killed, and a store from an earlier launch is read as
// it stands.
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/sqlite/sqlite_settings.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

constexpr const char* kUnderLimit = R"(bash -c 'ulimit -f 16 && exec "$0" "$@"')";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(FileSizeLimit, TheGameRunsOnWithWhatItCanRead) {
    struct Case {
        const char* name;
        bool earlierLaunch;  // consent given and 120 coins stored
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"no store yet", false, "frames 3\nexpect-active privacy_policy_prompt\n", "settings will not be kept"},
        {"a store from an earlier launch", true, "frames 3\nexpect-scene home\nexpect-text homeCoinsLbl 120\n",
         "changes will not be kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string data = (dir.path() / "data").string();
        if (c.earlierLaunch) {
            auto store = openSettingsStore(data);
            store->setInt("isPrivacyPolicy", 0);
            store->setInt("Total_money", 120);
        }
        const auto script = dir.write("script.txt", c.script);
        const auto r =
            runVantoro("--headless --offline --data-dir " + data + " --script " + script.string(), kUnderLimit);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(occurrences(r.output, c.said), 1u) << r.output;
    }
}

}  // namespace
}  // namespace vantoro::testing
