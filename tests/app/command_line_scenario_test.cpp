// The real binary as the command line and the environment set it up: reachability, the data folder, the
// maker's hosts and the --report line.
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "http/running_config_server.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The splash holds every press for its first second.
constexpr auto kToHome = "seconds 2\ntap accept_privacy\nframes 2\nexpect-scene home\n";

TEST(CommandLineScenario, TheRewardButtonFollowsTheReachabilityOfTheRun) {
    struct Case {
        const char* reachable;
        const char* shown;
        const char* hidden;
    };
    for (const Case c : {Case{"yes", "LoadingPrompt", "SorryPrompt"}, Case{"no", "SorryPrompt", "LoadingPrompt"}}) {
        SCOPED_TRACE(c.reachable);
        ScratchDir dir;
        const auto file =
            dir.write("reward.txt", std::string(kToHome) + "frames 2\ntap AdCoButton\nframes 2\n" + "expect-active " +
                                        c.shown + "\nexpect-inactive " + c.hidden + "\n");
        const auto r =
            runVantoro(std::string("--headless --seed 1 --reachable ") + c.reachable + " --script " + file.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

// The level given on the command line is stored before the first frame and stays for the next launch; the
// hint key works from a script.
TEST(CommandLineScenario, TheLevelIsStoredForTheNextLaunch) {
    ScratchDir dir;
    const auto first = dir.write("first.txt",
                                 "frames 3\nexpect-setting ai_level hard\n"
                                 "expect-text levelLabel CPU \u00b7 Hard\n");
    const auto again = dir.write("again.txt", "frames 3\nexpect-text levelLabel CPU \u00b7 Hard\n");
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    const auto r1 =
        runVantoro("--headless --scene game --players 1 --level hard" + data + " --script " + first.string());
    EXPECT_EQ(r1.exitCode, 0) << r1.output;
    const auto r2 = runVantoro("--headless --scene game --players 1" + data + " --script " + again.string());
    EXPECT_EQ(r2.exitCode, 0) << r2.output;

    const auto refused = runVantoro("--headless --frames 1 --level expert");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.output, HasSubstr("random, easy, medium, hard, perfect"));

    const auto hint = dir.write("hint.txt",
                                "frames 3\nexpect-inactive hint_marker\nkey h\nframes 1\n"
                                "expect-active hint_marker\nexpect-active hintText\n");
    const auto r3 = runVantoro("--headless --scene game --players 2 --script " + hint.string());
    EXPECT_EQ(r3.exitCode, 0) << r3.output;
}

// An empty data folder means none: the consent given in one run is not there in the next, as with no
// folder at all, and nothing lands in the player's own folder.
TEST(CommandLineScenario, AnEmptyDataFolderKeepsTheSettingsInMemory) {
    ScratchDir dir;
    const auto accept = dir.write("accept.txt", kToHome);
    const auto again = dir.write("again.txt", "frames 2\nexpect-scene startup\nexpect-active privacy_policy_prompt\n");
    ::setenv("VANTORO_DATA_DIR", "", 1);
    const auto first = runVantoro("--headless --reachable no --script " + accept.string());
    const auto second = runVantoro("--headless --reachable no --script " + again.string());
    ::unsetenv("VANTORO_DATA_DIR");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

// A run pointed at a configuration server of its own finds the start-up address test there too, and never
// looks up the maker's real web host.
TEST(CommandLineScenario, TheWebHostFollowsTheConfigurationServer) {
    RunningServer server(R"({"banner": [3], "interstitial": [3], "interstitialMode": 1, "rewarded": [3]})");
    ScratchDir dir;
    const auto file = dir.write("start.txt", "frames 30\ndump " + (dir.path() / "start.json").string() + "\n");
    const auto r = runVantoro("--headless --seed 1 --reachable yes --config-url http://127.0.0.1:" +
                              std::to_string(server.port()) + " --script " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(server.lines(), Contains(HasSubstr("GET /android/jsads1.aspx 200")));
    EXPECT_EQ(readJson(dir.path() / "start.json")["ads"]["nativeAdBlank"], true) << "the reply matched the store page";
}

std::vector<std::string> standInLines(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("stand-ins:") != std::string::npos) found.push_back(line);
    return found;
}

// One log line at start names what stands in for a phone's own services, and follows what the run chose.
TEST(CommandLineScenario, NamesTheStandInsOfTheRunInOneLogLine) {
    const auto bare = runVantoro("--headless --frames 1");
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    EXPECT_THAT(standInLines(bare.output),
                ElementsAre("vantoro: info: stand-ins: window (headless, fixed clock), audio (recorded), settings (in "
                            "memory), analytics (in memory), system services (recorded), games service (local, signs "
                            "in after 1.5 s), HTTP (offline), network reachability (set for the run), ads (sandbox), "
                            "java bridge (host activity and device profile)"));

    RunningServer server(R"({"banner": [3], "interstitial": [3], "interstitialMode": 1, "rewarded": [3]})");
    ScratchDir dir;
    struct Case {
        std::string args;
        const char* named;
        const char* notNamed;
    };
    for (const Case& c : {
             Case{"--data-dir " + (dir.path() / "data").string(), "analytics (JSON lines in the data dir)",
                  "settings (in memory)"},
             Case{"--config-url http://127.0.0.1:" + std::to_string(server.port()), "games service (local",
                  "HTTP (offline)"},
         }) {
        SCOPED_TRACE(c.args);
        const auto r = runVantoro("--headless --frames 1 " + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto lines = standInLines(r.output);
        ASSERT_EQ(lines.size(), 1u) << r.output;
        EXPECT_THAT(lines[0], HasSubstr(c.named));
        EXPECT_THAT(lines[0], Not(HasSubstr(c.notNamed)));
    }
}

// The RESULT line's values by key, as written.
std::map<std::string, std::string> resultValues(const std::string& output) {
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("RESULT ")) continue;
        std::istringstream words(line.substr(7));
        for (std::string word; words >> word;) values[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
    }
    return values;
}

// Its figures: every value but the renderer's name.
std::map<std::string, double> resultFigures(const std::string& output) {
    std::map<std::string, double> figures;
    for (const auto& [key, value] : resultValues(output))
        if (key != "renderer") figures[key] = std::stod(value);
    return figures;
}

// A scripted run reports the frames the script ran, and times that fit inside the run itself.
TEST(CommandLineScenario, TheReportOfAScriptedRunHoldsTrueFigures) {
    ScratchDir dir;
    const auto file = dir.write("frames.txt", "frames 40\nframes 20\n");
    const auto before = std::chrono::steady_clock::now();
    const auto r = runVantoro("--headless --scene game --players 2 --report --script " + file.string());
    const double wallUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(resultValues(r.output)["renderer"], "headless");
    auto figures = resultFigures(r.output);
    ASSERT_EQ(figures.size(), 6u) << r.output;
    EXPECT_EQ(figures["frames"], 60);
    EXPECT_GE(figures["first_frame_us"], 0);
    EXPECT_GE(figures["us_per_frame"], 0);
    EXPECT_GE(figures["loop_cpu_pct"], 0);
    EXPECT_GT(figures["maxrss_kb"], 0);
    EXPECT_LE(figures["first_frame_us"] + figures["us_per_frame"] * 59, wallUs) << r.output;
    // Rounded to a whole microsecond.
    EXPECT_GE(figures["max_frame_us"] + 1, figures["us_per_frame"]) << "the longest frame is no shorter than the mean";
    EXPECT_LE(figures["max_frame_us"], figures["us_per_frame"] * 59) << "nor longer than all of them";

    const auto none = runVantoro("--headless --report --frames 0");
    ASSERT_EQ(none.exitCode, 0) << none.output;
    figures = resultFigures(none.output);
    EXPECT_EQ(figures.count("first_frame_us") + figures.count("us_per_frame") + figures.count("loop_cpu_pct") +
                  figures.count("max_frame_us"),
              0u)
        << "no frame, no figure that needs one: " << none.output;
    EXPECT_EQ(figures["frames"], 0);
}

// Checked before a byte is read: an endless device, a folder and a file past 1 MiB.
TEST(CommandLineScenario, AScriptThatIsNotASmallRegularFileIsRefused) {
    ScratchDir dir;
    const auto big = dir.write("big.txt", std::string(1024 * 1024 + 1, '#'));
    const auto limit = dir.write("limit.txt", std::string(1024 * 1024 - 5, '#') + "\nquit");
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c : {Case{"/dev/zero", "not a regular file"}, Case{dir.path().string(), "not a regular file"},
                          Case{big.string(), "larger than 1 MiB"}}) {
        SCOPED_TRACE(c.path);
        const auto r = runVantoro("--headless --script " + c.path);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_EQ(runVantoro("--headless --script " + limit.string()).exitCode, 0) << "1 MiB itself is read";
}

}  // namespace
}  // namespace vantoro::testing
