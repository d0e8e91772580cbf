// The player's stored settings in a browser: every record read from IndexedDB before main and held in
// memory, every change written through in a transaction of its own that is on disk when it completes.
// A write that fails is tried again at the next poll; one that keeps failing, or a browser without
// storage, leaves the game playing on in memory after saying once that progress will not be kept.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/web/stored_records.h"
#include "platform/settings/settings.h"

namespace vantoro {

struct WriteOutcome {
    int id = 0;
    bool committed = false;
    std::string error;                  // why not, when not
    std::map<std::string, int> totals;  // what each "add" left stored, by key
};

// Where the writes go: the page's database, or a fake in tests.
class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    // Starts one transaction of `operations`, a JSON array of {"op": "put", "key", "value"}, {"op": "add",
    // "key", "amount"}, {"op": "statistics", "rows": {opponent: counts}} and {"op": "aside", "store",
    // "index", "why"}; its outcome comes back from takeOutcomes() under `id`, never inside this call.
    virtual void write(int id, const nlohmann::json& operations) = 0;
    // Outcomes of the transactions that have ended since the last call, in the order they ended.
    virtual std::vector<WriteOutcome> takeOutcomes() = 0;
    // Tells the player, once for the page, that progress will not be kept in this browser.
    virtual void sayNotKept() = 0;
};

class WebSettings final : public Settings {
public:
    // A write failing this many times in a row is given up, and the store keeps to memory from then on.
    static constexpr int kAttempts = 3;

    // Starts the moves of the records that could not be read; with no storage, says at once that nothing
    // will be kept.
    WebSettings(StoredRecords records, std::unique_ptr<SettingsStorage> storage);

    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override;
    void set(std::string_view key, SettingValue value) override;
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return {values_.begin(), values_.end()}; }
    // The total as held in memory at once; it is on disk when writesInFlight() turns false.
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override;
    [[nodiscard]] Statistics statistics() const override { return statistics_; }
    // Always false: the record is committed later, by the browser, or never when nothing is kept.
    bool storeStatistics(const Statistics& table) override;
    void poll() override;
    [[nodiscard]] bool needsFrames() const override { return writesInFlight(); }

    // True until every write so far has ended committed, as the last poll saw; false when nothing is kept.
    [[nodiscard]] bool writesInFlight() const { return kept_ && !inFlight_.empty(); }
    // False once the game plays on in memory alone.
    [[nodiscard]] bool kept() const { return kept_; }

private:
    // One transaction in flight, and the generations of what it wrote, so that a failure is only tried
    // again when nothing later has written the same data.
    struct Write {
        std::map<std::string, unsigned> puts;
        std::map<std::string, std::pair<int, unsigned>> adds;
        std::optional<unsigned> statistics;
    };
    // What the failed writes of one poll leave to be written again.
    struct Due {
        std::set<std::string> puts;  // their values as held now
        std::map<std::string, int> adds;
        bool statistics = false;
        [[nodiscard]] bool empty() const { return puts.empty() && adds.empty() && !statistics; }
    };

    void start(Write write, const nlohmann::json& operations);
    void putValue(const std::string& key, Write& write, nlohmann::json& operations);
    void settle(const WriteOutcome& outcome, Due& due, std::map<std::string, int>& totals);
    [[nodiscard]] bool writing(const std::string& key) const;
    void retry(const Due& due);
    void keepToMemory(const std::string& why);

    std::unique_ptr<SettingsStorage> storage_;
    bool kept_ = false;
    std::map<std::string, SettingValue, std::less<>> values_;
    Statistics statistics_;
    int nextId_ = 1;
    std::map<int, Write> inFlight_;
    // Bumped at every put of a key and every statistics write: what a failed write held is stale once
    // a later write of the same data has started.
    std::map<std::string, unsigned, std::less<>> putGeneration_;
    unsigned statisticsGeneration_ = 0;
    int failuresInRow_ = 0;
};

}  // namespace vantoro
