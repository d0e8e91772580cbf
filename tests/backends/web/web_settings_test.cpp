/*
 * Runs WebSettings against a database in memory whose transactions stay open until the test ends
 * them, so each moment between a write and its result can be checked. A setter queues its
 * operations through FakeStorage::write, Rig::end takes the oldest, applies it if it commits and
 * files an outcome, and poll() then reads the outcomes and may queue a retry. An outcome therefore
 * changes nothing until the next poll. The storage is moved into the settings, so the rig keeps a
 * second pointer to the same Shared to look at what was written.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/web/web_settings.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A database in memory that applies each transaction when the test ends it, committed or failed, as the
// browser's would: "add" sums what is stored, so another tab's additions show.
class FakeStorage final : public SettingsStorage {
public:
    struct Shared {
        std::map<std::string, nlohmann::json> values;
        nlohmann::json statistics = nlohmann::json::object();
        std::vector<std::pair<int, nlohmann::json>> open;  // transactions not ended yet
        // Outcomes wait here from Rig::end until the settings ask for them.
        std::vector<WriteOutcome> ended;
        std::vector<nlohmann::json> asides;
        int notKept = 0;
    };

    explicit FakeStorage(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void write(int id, const nlohmann::json& operations) override { shared_->open.emplace_back(id, operations); }
    // The exchange leaves the list empty, so each outcome is handed over once.
    std::vector<WriteOutcome> takeOutcomes() override { return std::exchange(shared_->ended, {}); }
    void sayNotKept() override { ++shared_->notKept; }

private:
    std::shared_ptr<Shared> shared_;
};

struct Rig {
    explicit Rig(StoredRecords records = {.available = true, .error = {}, .values = {}, .statistics = {}, .asides = {}})
        : db(std::make_shared<FakeStorage::Shared>()),
          settings(std::move(records), std::make_unique<FakeStorage>(db)) {}

    // Ends the oldest open transaction, applying it when it commits.
    void end(bool committed) {
        // A failed ASSERT returns from this function only; the test that called it runs on.
        ASSERT_FALSE(db->open.empty());
        // Copies the pair, because the erase below destroys the stored one.
        auto [id, operations] = db->open.front();
        db->open.erase(db->open.begin());
        WriteOutcome outcome{
            .id = id, .committed = committed, .error = committed ? "" : "QuotaExceededError", .totals = {}};
        // A failed transaction leaves the database as it was and its totals empty.
        if (committed) apply(operations, outcome);
        db->ended.push_back(outcome);
    }
    // Ends what is open now. A retry appears only at the next poll, so the test has to end that
    // one separately.
    void endAll(bool committed) {
        while (!db->open.empty()) end(committed);
    }
    void apply(const nlohmann::json& operations, WriteOutcome& outcome) {
        for (const auto& op : operations) {
            const std::string kind = op["op"];
            if (kind == "put") db->values[op["key"]] = op["value"];
            if (kind == "add") {
                // A missing key comes back as a null created on the spot, which is no integer and
                // so counts as 0. With 25 stored and 5 added, the slot and the reported total both
                // become 30.
                const auto& old = db->values[op["key"]];
                const int total = (old.is_number_integer() ? old.get<int>() : 0) + op["amount"].get<int>();
                db->values[op["key"]] = total;
                outcome.totals[op["key"]] = total;
            }
            // The rows replace the old table instead of being merged into it.
            if (kind == "statistics") db->statistics = op["rows"];
            if (kind == "aside") db->asides.push_back(op);
        }
    }

    // Must stay declared before settings: members are built in this order, and the initialiser of
    // settings copies this pointer into its storage.
    std::shared_ptr<FakeStorage::Shared> db;
    WebSettings settings;
};

TEST(WebSettings, AWriteIsInFlightUntilItsTransactionCommitsAndIsThenStored) {
    Rig rig;
    rig.settings.setString("name", "Ada");
    EXPECT_TRUE(rig.settings.writesInFlight());
    EXPECT_TRUE(rig.settings.needsFrames());
    EXPECT_EQ(rig.settings.getString("name"), "Ada");
    rig.settings.poll();
    EXPECT_TRUE(rig.settings.writesInFlight()) << "nothing has ended yet";
    rig.end(true);
    EXPECT_TRUE(rig.settings.writesInFlight()) << "an outcome counts from the poll that reads it";
    rig.settings.poll();
    EXPECT_FALSE(rig.settings.writesInFlight());
    EXPECT_FALSE(rig.settings.needsFrames());
    EXPECT_EQ(rig.db->values["name"], "Ada");
}

TEST(WebSettings, AddIntAnswersTheHeldTotalAtOnceAndTakesTheDatabasesSumOnceCommitted) {
    Rig rig({.available = true, .error = {}, .values = {{"coins", 10}}, .statistics = {}, .asides = {}});
    rig.db->values["coins"] = 25;  // another tab added meanwhile
    // The settings loaded 10, so they answer 10 + 5 = 15 without waiting. The commit adds the same
    // 5 to the stored 25, and the poll replaces the held 15 with that 30.
    EXPECT_EQ(rig.settings.addInt("coins", 5), 15);
    rig.end(true);
    rig.settings.poll();
    EXPECT_EQ(rig.db->values["coins"], 30);
    EXPECT_EQ(rig.settings.getInt("coins"), 30);
    // The held value is 30 by now, so this sum would pass the maximum and is clamped to it.
    EXPECT_EQ(rig.settings.addInt("coins", 2147483647), 2147483647) << "stops at the 32-bit limit";
}

TEST(WebSettings, AFailedWriteIsTriedAgainAtThePollWithTheValueAsHeldAndNoAmountAddedTwice) {
    Rig rig({.available = true, .error = {}, .values = {{"coins", 10}}, .statistics = {}, .asides = {}});
    rig.db->values["coins"] = 10;
    rig.settings.setString("name", "Ada");
    (void)rig.settings.addInt("coins", 5);
    rig.settings.setString("name", "Bea");
    // Three transactions are open, in the order they were written, and end() takes the oldest
    // first.
    rig.end(false);  // the put of "Ada", already superseded
    rig.end(false);  // the add of 5
    rig.end(true);   // "Bea"
    rig.settings.poll();
    EXPECT_TRUE(rig.settings.writesInFlight());
    ASSERT_EQ(rig.db->open.size(), 1u) << "one retry for everything that failed";
    // Only the add is sent again: a later put of "name" has committed, so repeating "Ada" would
    // overwrite "Bea". The failed add never reached the database, so sending 5 once more gives 10
    // + 5 = 15.
    EXPECT_EQ(rig.db->open.front().second, nlohmann::json::parse(R"([{"op": "add", "key": "coins", "amount": 5}])"));
    rig.end(true);
    rig.settings.poll();
    EXPECT_FALSE(rig.settings.writesInFlight());
    EXPECT_EQ(rig.db->values["coins"], 15);
    EXPECT_EQ(rig.db->values["name"], "Bea");
}

TEST(WebSettings, AFailedPutIsTriedAgainWithTheTotalAsHeldAddsSinceIncluded) {
    Rig rig;
    rig.settings.setInt("coins", 100);
    EXPECT_EQ(rig.settings.addInt("coins", 7), 107);
    rig.end(false);  // the put of 100
    rig.end(true);   // the add of 7, onto nothing
    rig.settings.poll();
    ASSERT_EQ(rig.db->open.size(), 1u);
    // The retry is a put of 100 + 7 = 107. Sending the original 100 again would wipe out the 7
    // that committed in between, and repeating the add as well would count it twice.
    EXPECT_EQ(rig.db->open.front().second, nlohmann::json::parse(R"([{"op": "put", "key": "coins", "value": 107}])"));
    EXPECT_EQ(rig.settings.getInt("coins"), 107) << "the database's 7 is no total while the put is due";
    rig.end(true);
    rig.settings.poll();
    EXPECT_FALSE(rig.settings.writesInFlight());
    EXPECT_EQ(rig.db->values["coins"], 107);
}

TEST(WebSettings, WritesThatKeepFailingLeaveTheGameInMemoryAndSaySoOnce) {
    Rig rig;
    (void)rig.settings.addInt("coins", 5);
    // kept() is checked before each failure, so giving up one attempt early fails inside the loop
    // and giving up late fails after it.
    for (int attempt = 0; attempt < WebSettings::kAttempts; ++attempt) {
        EXPECT_TRUE(rig.settings.kept());
        rig.endAll(false);
        rig.settings.poll();
    }
    EXPECT_FALSE(rig.settings.kept());
    EXPECT_FALSE(rig.settings.writesInFlight()) << "frames must not wait on a write that never lands";
    EXPECT_EQ(rig.db->notKept, 1);
    // The first 5 was never stored, yet it still counts in memory, hence 5 + 5 = 10. Neither this
    // add nor the put below may open a transaction.
    EXPECT_EQ(rig.settings.addInt("coins", 5), 10) << "the game plays on in memory";
    rig.settings.setString("name", "Ada");
    EXPECT_THAT(rig.db->open, IsEmpty());
    EXPECT_EQ(rig.db->notKept, 1);
}

TEST(WebSettings, WithoutStorageNothingIsWrittenAndThePlayerIsToldAtOnce) {
    Rig rig({.available = false, .error = "no IndexedDB", .values = {}, .statistics = {}, .asides = {}});
    // Counted before any setter or poll runs, so the message has to come from the constructor.
    EXPECT_EQ(rig.db->notKept, 1);
    EXPECT_EQ(rig.settings.addInt("coins", 3), 3);
    // False says the table was not stored; the next line shows that it is held in memory all the
    // same.
    EXPECT_FALSE(rig.settings.storeStatistics({{"easy", {.played = 1, .won = 1}}}));
    EXPECT_EQ(rig.settings.statistics().at("easy").won, 1);
    EXPECT_THAT(rig.db->open, IsEmpty());
    EXPECT_FALSE(rig.settings.needsFrames());
}

TEST(WebSettings, StatisticsAreWrittenWholeAndAFailedWriteSendsTheLatestTable) {
    Rig rig;
    rig.settings.storeStatistics({{"easy", {.played = 1, .won = 1, .streak = 1, .bestStreak = 1}}});
    rig.settings.storeStatistics({{"easy", {.played = 2, .won = 1, .lost = 1, .bestStreak = 1}}});
    // The first table commits and the second fails, which leaves the database one game behind
    // until the retry.
    rig.end(true);
    rig.end(false);
    rig.settings.poll();
    // The retry exists only since the poll above, so it needs its own end and another poll before
    // nothing is in flight.
    rig.endAll(true);
    rig.settings.poll();
    EXPECT_FALSE(rig.settings.writesInFlight());
    EXPECT_EQ(rig.db->statistics["easy"]["played"], 2);
    EXPECT_EQ(rig.db->statistics["easy"]["lost"], 1);
}

TEST(WebSettings, RecordsThatCannotBeReadAreSetAsideInOneWriteAtTheStart) {
    Rig rig({.available = true,
             .error = {},
             .values = {{"coins", 4}},
             .statistics = {},
             .asides = {{"settings", 2, "bad"}, {"statistics", 0, "worse"}}});
    // The constructor has already opened this transaction, with both unreadable records in it,
    // although they belong to different stores.
    ASSERT_EQ(rig.db->open.size(), 1u);
    EXPECT_TRUE(rig.settings.writesInFlight());
    rig.end(true);
    rig.settings.poll();
    EXPECT_THAT(
        rig.db->asides,
        ElementsAre(nlohmann::json::parse(R"({"op": "aside", "store": "settings", "index": 2, "why": "bad"})"),
                    nlohmann::json::parse(R"({"op": "aside", "store": "statistics", "index": 0, "why": "worse"})")));
    // The readable value loaded beside the bad records is still there.
    EXPECT_EQ(rig.settings.getInt("coins"), 4);
}

}  // namespace
}  // namespace vantoro::testing
