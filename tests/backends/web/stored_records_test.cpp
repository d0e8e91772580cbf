/*
 * Feeds JSON snapshots of the browser's stored records to parseStoredRecords and checks what is
 * kept. Sound records end up in `values` or `statistics` under their key, and each bad one becomes
 * an aside with its place and a reason, without harming its neighbours. A snapshot that cannot be
 * read as a whole gives no records but `available` false and an error.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/web/stored_records.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

// Both arguments are spliced in as raw JSON, so each must be a complete array; nothing is quoted
// or escaped here.
std::string snapshot(const std::string& settings, const std::string& statistics = "[]") {
    return R"({"available": true, "error": "", "settings": )" + settings + R"(, "statistics": )" + statistics + "}";
}

TEST(StoredRecords, SettingsOfEveryShapeAreKeptOrSetAside) {
    struct Case {
        const char* record;
        bool kept;
    };
    // A number is kept if it is whole and fits an int: 42.0 passes, 1.5 does not, and 2147483648
    // is one past the largest. The stated type must also match the value, and the key must be a
    // string, so "3" with a keyType of number is set aside.
    const std::vector<Case> cases = {
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": 42})", true},
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": -2147483648})", true},
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": 42.0})", true},
        {R"({"keyType": "string", "key": "name", "type": "string", "value": "Ada"})", true},
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": 2147483648})", false},
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": 1.5})", false},
        {R"({"keyType": "string", "key": "coins", "type": "number", "value": null})", false},  // NaN
        {R"({"keyType": "string", "key": "coins", "type": "other", "value": null})", false},   // a Date
        {R"({"keyType": "string", "key": "coins", "type": "object", "value": {"a": 1}})", false},
        {R"({"keyType": "string", "key": "name", "type": "string", "value": 3})", false},
        {R"({"keyType": "number", "key": "3", "type": "number", "value": 3})", false},
        {R"("not a record")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Wrapped as an array of one, which is why the aside's index is 0 in each case.
        const auto records = parseStoredRecords(snapshot(std::string("[") + c.record + "]"));
        ASSERT_TRUE(records.available);
        EXPECT_EQ(records.values.size(), c.kept ? 1u : 0u);
        ASSERT_EQ(records.asides.size(), c.kept ? 0u : 1u);
        if (!c.kept) {
            // The reason is copied from the aside itself, so this compares only the store's name
            // and the index and leaves the wording free.
            EXPECT_EQ(records.asides[0], (RecordAside{"settings", 0, records.asides[0].why}));
        }
    }
}

TEST(StoredRecords, AGoodRecordBesideABadOneIsKeptAndTheBadOneNamedByItsPlace) {
    const auto records = parseStoredRecords(snapshot(
        R"([{"keyType": "string", "key": "a", "type": "other", "value": null},
            {"keyType": "string", "key": "coins", "type": "number", "value": 7}])"));
    // The value is held as one of several types; std::get throws if it was not stored as an int.
    EXPECT_EQ(std::get<int>(records.values.at("coins")), 7);
    ASSERT_EQ(records.asides.size(), 1u);
    EXPECT_EQ(records.asides[0].index, 0);
    // The index finds the record in the snapshot and the reason names its key, so both ways of
    // tracing it are covered.
    EXPECT_THAT(records.asides[0].why, HasSubstr("'a'"));
}

TEST(StoredRecords, StatisticsRowsMustBeCountsThatAddUp) {
    struct Case {
        const char* counts;
        bool kept;
    };
    // A row is kept if played = won + lost + drawn, streak <= bestStreak <= won, nothing is
    // negative, and exactly these six fields are there. The third row adds up to 2, not 3; the
    // fourth has a streak of 2 over a best of 1; the fifth a best of 2 from one win. The sixth
    // does add up, 0 - 1 + 0 = -1, so only its sign gives it away. The last three lack a field,
    // have one too many, and hold a null.
    const std::vector<Case> cases = {
        {R"({"played": 3, "won": 2, "lost": 1, "drawn": 0, "streak": 1, "bestStreak": 2})", true},
        {R"({"played": 0, "won": 0, "lost": 0, "drawn": 0, "streak": 0, "bestStreak": 0})", true},
        {R"({"played": 3, "won": 2, "lost": 0, "drawn": 0, "streak": 1, "bestStreak": 2})", false},
        {R"({"played": 3, "won": 2, "lost": 1, "drawn": 0, "streak": 2, "bestStreak": 1})", false},
        {R"({"played": 3, "won": 1, "lost": 2, "drawn": 0, "streak": 0, "bestStreak": 2})", false},
        {R"({"played": -1, "won": 0, "lost": -1, "drawn": 0, "streak": 0, "bestStreak": 0})", false},
        {R"({"played": 1, "won": 1, "lost": 0, "drawn": 0, "streak": 1})", false},
        {R"({"played": 1, "won": 1, "lost": 0, "drawn": 0, "streak": 1, "bestStreak": 1, "x": 0})", false},
        {R"({"played": 1, "won": 1, "lost": 0, "drawn": 0, "streak": 1, "bestStreak": null})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        const auto records = parseStoredRecords(snapshot(
            "[]",
            std::string(R"([{"keyType": "string", "key": "easy", "type": "object", "value": )") + c.counts + "}]"));
        EXPECT_EQ(records.statistics.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(records.asides.size(), c.kept ? 0u : 1u);
    }
    // The loop only counts rows; here the numbers differ enough to show fields that were swapped,
    // such as won and lost.
    const auto records = parseStoredRecords(snapshot("[]", R"([{"keyType": "string", "key": "easy", "type": "object",
                   "value": {"played": 3, "won": 2, "lost": 1, "drawn": 0, "streak": 1, "bestStreak": 2}}])"));
    EXPECT_EQ(records.statistics.at("easy"),
              (PlayRecord{.played = 3, .won = 2, .lost = 1, .drawn = 0, .streak = 1, .bestStreak = 2}));
}

TEST(StoredRecords, NoStorageOrAnUnreadableSnapshotReadsAsUnavailable) {
    // In turn: the page reports no storage, an empty text, valid JSON that is not an object, and
    // JSON that breaks off. Each must also leave an error to show.
    for (const char* text : {R"({"available": false, "error": "no IndexedDB"})", "", "[1, 2]", "{\"available\""}) {
        SCOPED_TRACE(text);
        const auto records = parseStoredRecords(text);
        EXPECT_FALSE(records.available);
        EXPECT_FALSE(records.error.empty());
    }
}

}  // namespace
}  // namespace vantoro::testing
