/*
 * Checks how analytics events are stored in memory, turned into JSON and appended to a file with
 * one object per line. Several tests send the same six-event launch and compare what comes back,
 * relying on sequence numbers that start at 1 and rise by one per event. The file tests run in a
 * per-test directory and often read the log while the service is still alive, so a line has to
 * reach the file as it is sent. Small byte limits force rotation, and the sequence numbers then
 * show which events survived and where.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Pair;

// 0xff and 0xfe cannot occur in UTF-8, and the final 0xc3 starts a two-byte character that never
// ends, so there are three bad bytes.
const std::string kInvalidUtf8 = "bad \xff\xfe end \xc3";

// The events the shell sends, in the order of a launch that goes on to a match.
void sendLaunch(AnalyticsService& a) {
    // Six events result. Tests index into them and divide by six, so adding or removing a call
    // here shifts their expectations.
    a.logGameStart();
    a.setPerformanceReporting(true);
    a.sceneLoaded("home");
    a.logEvent("Scene Change", AnalyticsParams().add("Scene Name", "home").add("time_elapsed", 0.0f));
    a.logEvent("Level Win", AnalyticsParams().add("level", 2).add("coin", 40).add("time_elapsed", 12.5f));
    a.logEvent("Velox Ads Callback", AnalyticsParams().add("AdUnitID_ANDROID", "unit-7 :Load "));
}

TEST(MemoryAnalytics, KeepsEveryEventInOrderWithItsParameters) {
    MemoryAnalytics analytics;
    sendLaunch(analytics);
    const auto& e = analytics.events();
    ASSERT_EQ(e.size(), 6u);
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].sequence, i + 1);
    EXPECT_EQ(e[0].kind, AnalyticsEventKind::GameStart);
    EXPECT_EQ(e[1].kind, AnalyticsEventKind::PerformanceReporting);
    EXPECT_TRUE(e[1].enabled);
    EXPECT_TRUE(analytics.performanceReporting());
    EXPECT_EQ(e[2].kind, AnalyticsEventKind::SceneLoaded);
    EXPECT_EQ(e[2].name, "home");
    EXPECT_EQ(e[3].name, "Scene Change");
    EXPECT_THAT(e[4].params.entries(), ElementsAre(Pair("level", AnalyticsValue(2)), Pair("coin", AnalyticsValue(40)),
                                                   Pair("time_elapsed", AnalyticsValue(12.5f))));
    EXPECT_EQ(e[5].kind, AnalyticsEventKind::Custom);
    EXPECT_THAT(e[5].params.entries(),
                ElementsAre(Pair("AdUnitID_ANDROID", AnalyticsValue(std::string("unit-7 :Load ")))));
}

TEST(MemoryAnalytics, KeepsOnlyTheNewestEventsWhileTheSequenceGoesOn) {
    MemoryAnalytics analytics;
    // Five more than are kept, so events 1 to 5 drop out and the oldest one left is number 6.
    constexpr std::size_t kSent = AnalyticsService::kKeptEvents + 5;
    for (std::size_t i = 0; i < kSent; ++i) analytics.logGameStart();
    const auto& e = analytics.events();
    ASSERT_EQ(e.size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(e.front().sequence, 6u);
    EXPECT_EQ(e.back().sequence, kSent);
    EXPECT_EQ(analyticsJson(e).front()["seq"], 6);
}

TEST(AnalyticsParams, AKeyAddedAgainKeepsItsPlaceAndTakesTheNewValue) {
    AnalyticsParams p;
    // The second add of "a" changes its type as well, from integer to string, without moving it
    // behind "b".
    p.add("a", 1).add("b", true).add("a", "one");
    EXPECT_THAT(p.entries(),
                ElementsAre(Pair("a", AnalyticsValue(std::string("one"))), Pair("b", AnalyticsValue(true))));
    ASSERT_NE(p.find("b"), nullptr);
    EXPECT_EQ(p.find("c"), nullptr);
}

TEST(AnalyticsJson, TheDumpHoldsEveryEventByKindWithTypedParametersAndNoTimes) {
    MemoryAnalytics analytics;
    sendLaunch(analytics);
    analytics.logEvent("Tiny", AnalyticsParams().add("f", 0.1f).add("on", false));
    const nlohmann::json dump = analyticsJson(analytics.events());
    ASSERT_EQ(dump.size(), 7u);
    EXPECT_EQ(dump[0], nlohmann::json({{"seq", 1}, {"kind", "game_start"}}));
    EXPECT_EQ(dump[1], nlohmann::json({{"seq", 2}, {"kind", "performance_reporting"}, {"enabled", true}}));
    EXPECT_EQ(dump[2], nlohmann::json({{"seq", 3}, {"kind", "scene_loaded"}, {"scene", "home"}}));
    EXPECT_EQ(dump[4]["name"], "Level Win");
    EXPECT_EQ(dump[4]["params"], nlohmann::json({{"level", 2}, {"coin", 40}, {"time_elapsed", 12.5}}));
    EXPECT_TRUE(dump[4]["params"]["level"].is_number_integer());
    // Widened to double, 0.1f would print as 0.10000000149011612, so the dump has to shorten it to
    // the digits of the float. 12.5 above is exact and would not show this.
    EXPECT_EQ(dump[6]["params"].dump(), R"({"f":0.1,"on":false})");
}

TEST(AnalyticsJson, InvalidUtf8IsReplacedAndNeverThrows) {
    MemoryAnalytics analytics;
    analytics.logEvent(kInvalidUtf8, AnalyticsParams().add(kInvalidUtf8, kInvalidUtf8));
    analytics.sceneLoaded(kInvalidUtf8);
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = analyticsJson(analytics.events()));
    std::string text;
    // dump() in nlohmann/json throws on invalid UTF-8 by default, so the text must already be
    // repaired by analyticsJson.
    ASSERT_NO_THROW(text = dump.dump());
    EXPECT_THAT(text, HasSubstr("bad \xef\xbf\xbd"));
}

// A data directory of its own, gone with the test.
class JsonLines : public ::testing::Test {
protected:
    JsonLines() { fs::create_directories(dir); }
    ~JsonLines() override { fs::remove_all(dir); }

    static std::vector<nlohmann::json> read(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        // A missing file gives an empty list, while a line that is not valid JSON throws and fails
        // the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static std::vector<std::uint64_t> sequences(const fs::path& file) {
        std::vector<std::uint64_t> out;
        for (const auto& j : read(file)) out.push_back(j["seq"].get<std::uint64_t>());
        return out;
    }

    // The process id keeps parallel runs apart, and the test name keeps the tests within a run
    // apart.
    fs::path dir = fs::temp_directory_path() / ("vantoro-analytics-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(JsonLines, WritesOneParseableObjectPerLineAsEachEventIsSent) {
    JsonLinesAnalytics analytics(dir);
    analytics.logGameStart();
    ASSERT_EQ(read(analytics.path()).size(), 1u);
    sendLaunch(analytics);
    const auto lines = read(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_THAT(
        lines[0]["time"].get<std::string>(),
        MatchesRegex(R"(20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\.[0-9][0-9][0-9]Z)"));
    // Index 4 because one event came before the launch: the launch's fourth event is the file's
    // fifth line.
    EXPECT_EQ(lines[4]["kind"], "custom");
    EXPECT_EQ(lines[4]["name"], "Scene Change");
    EXPECT_EQ(lines[4]["params"]["Scene Name"], "home");
    EXPECT_EQ(analytics.events().size(), 7u);
}

TEST_F(JsonLines, EachLaunchTagsItsLinesWithItsOwnIdSoAppendedLaunchesCanBeToldApart) {
    std::vector<std::string> ids;
    for (int launch = 0; launch < 2; ++launch) {
        JsonLinesAnalytics analytics(dir);
        sendLaunch(analytics);
        ids.push_back(analytics.launchId());
    }
    EXPECT_THAT(ids[0], MatchesRegex("[0-9a-f]{16}"));
    EXPECT_NE(ids[0], ids[1]);
    const auto lines = read(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["launch"], ids[i / 6]) << "line " << i;
        EXPECT_EQ(lines[i]["seq"], i % 6 + 1) << "line " << i;
    }
    EXPECT_EQ(lines[0].size(), 4u) << "seq, launch, time, kind";
}

TEST_F(JsonLines, TheFileHoldsEveryEventWhileMemoryKeepsTheNewest) {
    // 16 MiB is large enough to avoid rotation here, so the one file can be compared with the
    // shorter list in memory.
    JsonLinesAnalytics analytics(dir, {.maxFileBytes = std::uintmax_t{1} << 24, .keptOldFiles = 1});
    constexpr std::size_t kSent = AnalyticsService::kKeptEvents + 3;
    for (std::size_t i = 0; i < kSent; ++i) analytics.logGameStart();
    EXPECT_EQ(analytics.events().size(), AnalyticsService::kKeptEvents);
    const auto written = sequences(analytics.path());
    ASSERT_EQ(written.size(), kSent);
    EXPECT_EQ(written.back(), kSent);
}

TEST_F(JsonLines, RotationKeepsTheNewestEventsAndNeverLosesTheCurrentOne) {
    constexpr std::uintmax_t kBound = 600;
    JsonLinesAnalytics analytics(dir, {.maxFileBytes = kBound, .keptOldFiles = 2});
    for (int i = 0; i < 60; ++i) analytics.logEvent("Level Start", AnalyticsParams().add("level", i).add("mode", 1));

    EXPECT_TRUE(fs::exists(analytics.oldPath(1)));
    EXPECT_TRUE(fs::exists(analytics.oldPath(2)));
    EXPECT_FALSE(fs::exists(analytics.oldPath(3)));
    std::vector<std::uint64_t> kept;
    // Oldest file first, so the joined sequence numbers should rise without a gap across file
    // borders.
    for (const fs::path& f : {analytics.oldPath(2), analytics.oldPath(1), analytics.path()}) {
        EXPECT_LE(fs::file_size(f), kBound) << f;
        const auto s = sequences(f);
        kept.insert(kept.end(), s.begin(), s.end());
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 60u);
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
    // The first kept number is at most 49 and the last is 60, so at least twelve events survive.
    EXPECT_LT(kept.front(), 50u);
}

TEST_F(JsonLines, AnEventLargerThanTheBoundStillGetsAFileOfItsOwn) {
    JsonLinesAnalytics analytics(dir, {.maxFileBytes = 100, .keptOldFiles = 1});
    analytics.logGameStart();
    // This line alone exceeds 100 bytes. It pushes event 1 into the old file, then event 3 pushes
    // it there in turn, and with one old file kept event 1 is gone.
    analytics.logEvent("Big", AnalyticsParams().add("text", std::string(500, 'x')));
    analytics.logGameStart();
    EXPECT_THAT(sequences(analytics.oldPath(1)), ElementsAre(2u));
    EXPECT_THAT(sequences(analytics.path()), ElementsAre(3u));
}

TEST_F(JsonLines, AFileLeftFromAnEarlierRunCountsTowardsTheBound) {
    {
        std::ofstream earlier(dir / "analytics.jsonl");
        // 90 spaces, 10 characters of JSON and a newline make 101 bytes. A new line with launch id
        // and time needs more than the 19 left below 120, so the file is rotated first. JSON
        // parsing skips the spaces.
        earlier << std::string(90, ' ') << "{\"seq\":99}\n";
    }
    JsonLinesAnalytics analytics(dir, {.maxFileBytes = 120, .keptOldFiles = 1});
    analytics.logGameStart();
    EXPECT_THAT(sequences(analytics.oldPath(1)), ElementsAre(99u));
    EXPECT_THAT(sequences(analytics.path()), ElementsAre(1u));
}

TEST_F(JsonLines, AnUnwritableFileLogsOnceAndKeepsTheEventsInMemory) {
    // A regular file stands where a directory is needed, so creating the log fails whatever the
    // user's permissions.
    const fs::path notADir = dir / "plain-file";
    std::ofstream(notADir) << "x";
    LogCapture log;
    JsonLinesAnalytics analytics(notADir);
    sendLaunch(analytics);
    EXPECT_FALSE(analytics.writing());
    EXPECT_EQ(analytics.events().size(), 6u);
    // Six events failed to reach the file, yet one message is logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("kept in memory"));
}

TEST_F(JsonLines, InvalidUtf8IsWrittenWithReplacementCharacters) {
    JsonLinesAnalytics analytics(dir);
    EXPECT_NO_THROW(analytics.logEvent(kInvalidUtf8, AnalyticsParams().add(kInvalidUtf8, kInvalidUtf8)));
    analytics.logGameStart();
    const auto lines = read(analytics.path());
    ASSERT_EQ(lines.size(), 2u);
    // One U+FFFD, the bytes ef bf bd, for each of the three bad bytes.
    EXPECT_EQ(lines[0]["name"], "bad \xef\xbf\xbd\xef\xbf\xbd end \xef\xbf\xbd");
    EXPECT_EQ(lines[1]["seq"], 2);
}

}  // namespace
}  // namespace vantoro::testing
