/*
 * Holds the settings in memory, answers reads from there, and sends each change to the storage as
 * a numbered write. inFlight_ remembers what each write held until poll() collects its outcome,
 * takes over the database's totals and sends failed data again. Generation counters tell whether a
 * failed write is still the latest for its data. Once kept_ turns false, changes stay in memory
 * and poll() does nothing.
 */
#include "platform/backends/web/web_settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

int clampedSum(int a, int b) {
    // Summed in 64 bits, where two ints cannot overflow, then held to the int range: 2147483647 +
    // 1 stays 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

nlohmann::json valueJson(const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    // std::get throws for any other alternative, so a new type in SettingValue needs its own case
    // here.
    return std::get<std::string>(value);
}

nlohmann::json statisticsJson(const Statistics& table) {
    nlohmann::json rows = nlohmann::json::object();
    for (const auto& [opponent, r] : table)
        rows[opponent] = {{"played", r.played}, {"won", r.won},       {"lost", r.lost},
                          {"drawn", r.drawn},   {"streak", r.streak}, {"bestStreak", r.bestStreak}};
    return rows;
}

}  // namespace

// kept_ tests the member storage_, not the moved-from parameter, so storage_ must stay declared
// before it. Only the values and statistics are moved out of `records`; its error and asides are
// still read below.
WebSettings::WebSettings(StoredRecords records, std::unique_ptr<SettingsStorage> storage)
    : storage_(std::move(storage)),
      kept_(records.available && storage_),
      values_(std::move(records.values)),
      statistics_(std::move(records.statistics)) {
    if (!kept_) {
        keepToMemory(records.error.empty() ? "the browser gives no storage" : records.error);
        return;
    }
    if (records.asides.empty()) return;
    auto operations = nlohmann::json::array();
    for (const auto& aside : records.asides) {
        spdlog::warn("stored {} record {} is set aside: {}", aside.store, aside.index, aside.why);
        operations.push_back({{"op", "aside"}, {"store", aside.store}, {"index", aside.index}, {"why", aside.why}});
    }
    // The Write is empty because an aside touches no setting: if this transaction fails, it counts
    // as a failure but leaves nothing to retry.
    start({}, operations);
}

std::optional<SettingValue> WebSettings::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// The value is read from values_, so the key must already be there: at() throws otherwise. Raising
// the generation makes any earlier write of this key stale.
void WebSettings::putValue(const std::string& key, Write& write, nlohmann::json& operations) {
    write.puts[key] = ++putGeneration_[key];
    operations.push_back({{"op", "put"}, {"key", key}, {"value", valueJson(values_.at(key))}});
}

void WebSettings::set(std::string_view key, SettingValue value) {
    const std::string k(key);
    values_[k] = std::move(value);
    if (!kept_) return;
    Write write;
    auto operations = nlohmann::json::array();
    putValue(k, write, operations);
    start(std::move(write), operations);
}

std::optional<int> WebSettings::addInt(std::string_view key, int amount) {
    const std::string k(key);
    const int total = clampedSum(getInt(key), amount);
    values_[k] = total;
    if (!kept_) return total;
    // Added by the database itself, so another tab's additions to the same total are not lost.
    Write write;
    // An add records the put generation without raising it: several adds can be in flight and each
    // still counts, while a later put, which stores the whole total, makes them stale.
    write.adds[k] = {amount, putGeneration_[k]};
    start(std::move(write), nlohmann::json::array({{{"op", "add"}, {"key", k}, {"amount", amount}}}));
    return total;
}

bool WebSettings::storeStatistics(const Statistics& table) {
    statistics_ = table;
    if (!kept_) return false;
    Write write;
    write.statistics = ++statisticsGeneration_;
    start(std::move(write), nlohmann::json::array({{{"op", "statistics"}, {"rows", statisticsJson(table)}}}));
    return false;
}

void WebSettings::start(Write write, const nlohmann::json& operations) {
    const int id = nextId_++;
    // Registered before the storage is called, so the id is known by the time its outcome is
    // collected.
    inFlight_.emplace(id, std::move(write));
    storage_->write(id, operations);
}

void WebSettings::poll() {
    if (!kept_) return;
    Due due;
    // The last total reported for a key in this round wins, as outcomes come in the order the
    // transactions ended.
    std::map<std::string, int> totals;
    for (const auto& outcome : storage_->takeOutcomes()) {
        if (!inFlight_.contains(outcome.id)) continue;
        settle(outcome, due, totals);
        if (!kept_) return;
    }
    // The database's sum also holds what another tab added; while a write of ours on the same key is
    // still to land, the total held is the one that will be stored.
    for (const auto& [key, total] : totals)
        if (!writing(key) && !due.puts.contains(key) && !due.adds.contains(key)) values_[key] = total;
    // Sent only after all outcomes are settled, so failures of one poll go out together in a
    // single transaction.
    retry(due);
}

void WebSettings::settle(const WriteOutcome& outcome, Due& due, std::map<std::string, int>& totals) {
    // Taken out of inFlight_ first, so writing() no longer counts this write; `node` keeps its
    // data alive while `write` refers to it.
    auto node = inFlight_.extract(outcome.id);
    const Write& write = node.mapped();
    if (outcome.committed) {
        failuresInRow_ = 0;
        for (const auto& [key, total] : outcome.totals) totals[key] = total;
        return;
    }
    spdlog::error("a settings write failed: {}; it is tried again", outcome.error);
    // Counts failed transactions across all keys, and any commit sets it back to zero. With
    // kAttempts at 3, the third failure in a row ends storing.
    if (++failuresInRow_ >= kAttempts) {
        keepToMemory("writes keep failing: " + outcome.error);
        return;
    }
    // A put sent as generation 1 that fails after generation 2 has started is dropped, since the
    // later put carries the newer value.
    for (const auto& [key, generation] : write.puts)
        if (putGeneration_[key] == generation) due.puts.insert(key);
    // Failed amounts for one key are summed: adds of 5 and 3 that both fail are sent again as one
    // add of 8.
    for (const auto& [key, add] : write.adds)
        if (putGeneration_[key] == add.second) due.adds[key] = clampedSum(due.adds[key], add.first);
    if (write.statistics && *write.statistics == statisticsGeneration_) due.statistics = true;
}

bool WebSettings::writing(const std::string& key) const {
    return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const auto& entry) {
        return entry.second.puts.contains(key) || entry.second.adds.contains(key);
    });
}

void WebSettings::retry(const Due& due) {
    if (due.empty()) return;
    Write write;
    auto operations = nlohmann::json::array();
    for (const auto& key : due.puts) putValue(key, write, operations);
    // A put due holds the whole total, the failed amounts included.
    for (const auto& [key, amount] : due.adds) {
        if (due.puts.contains(key)) continue;
        write.adds[key] = {amount, putGeneration_[key]};
        operations.push_back({{"op", "add"}, {"key", key}, {"amount", amount}});
    }
    if (due.statistics) {
        // Rows are sent as held now, under a new generation of their own.
        write.statistics = ++statisticsGeneration_;
        operations.push_back({{"op", "statistics"}, {"rows", statisticsJson(statistics_)}});
    }
    start(std::move(write), operations);
}

void WebSettings::keepToMemory(const std::string& why) {
    spdlog::error("settings will not be kept in this browser ({}); the game plays on in memory", why);
    kept_ = false;
    // Forgetting the writes makes writesInFlight() false, so no more frames are asked for on their
    // account.
    inFlight_.clear();
    if (storage_) storage_->sayNotKept();
}

}  // namespace vantoro
