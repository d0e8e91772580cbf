/*
 * Reads a JSON snapshot of settings and statistics and keeps the records that pass their checks.
 * parseStoredRecords() runs readStore() once per store, with a check that fills a local value and
 * a keep step that files it under the record's key. A faulty record goes to asides with its
 * reason, and reading goes on with the next.
 */
#include "platform/backends/web/stored_records.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace vantoro {

namespace {

// is_object() must come first, because value() throws on any other kind of JSON.
bool isTextKey(const nlohmann::json& record) {
    return record.is_object() && record.value("keyType", "") == "string" && record.contains("key") &&
           record["key"].is_string();
}

// JSON numbers from JavaScript arrive as doubles or integers; only a whole number in range is a count.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    // The range test comes before the cast, since converting a double that does not fit is
    // undefined. The bound lies just under 2^53, where doubles still hold every whole number. 3.0
    // gives 3; 3.5 casts to 3, differs and is refused.
    if (d < -9.0e15 || d > 9.0e15 || static_cast<double>(static_cast<std::int64_t>(d)) != d) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// check returns a fault text, or nothing when the record is good; keep then runs for that same
// record before the next check. A store that is not an array counts as empty.
template <class Check, class Keep>
void readStore(const nlohmann::json& records, const char* store, StoredRecords& out, Check check, Keep keep) {
    if (!records.is_array()) return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        if (auto fault = check(record)) {
            // The index is the record's place in the snapshot, good records counted too.
            out.asides.push_back({store, static_cast<int>(i), std::move(*fault)});
            continue;
        }
        keep(record);
    }
}

}  // namespace

// Returns nothing on success, with value filled; on a fault value is left as it was.
std::optional<std::string> settingFault(const nlohmann::json& record, SettingValue& value) {
    if (!isTextKey(record)) return "its key is no text";
    const auto& key = record["key"].get_ref<const std::string&>();
    const std::string type = record.value("type", "");
    // A missing value becomes JSON null, which passes neither as text nor as number.
    const nlohmann::json& v = record.contains("value") ? record["value"] : nlohmann::json();
    if (type == "string" && v.is_string()) {
        value = v.get<std::string>();
        return std::nullopt;
    }
    if (type != "number") return "'" + key + "' holds a value that is neither a number nor a text";
    const auto whole = wholeNumber(v);
    // Compared as 64-bit, before narrowing: 2147483648 is refused, not wrapped.
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
        return "'" + key + "' holds a number that is no 32-bit integer";
    value = static_cast<int>(*whole);
    return std::nullopt;
}

// Fills row field by field, so after a fault it may be half written; use it only when nothing is
// returned.
std::optional<std::string> statisticsFault(const nlohmann::json& record, PlayRecord& row) {
    if (!isTextKey(record)) return "its key is no text";
    const auto& opponent = record["key"].get_ref<const std::string&>();
    if (record.value("type", "") != "object" || !record.contains("value") || !record["value"].is_object())
        return "'" + opponent + "' holds no row of counts";
    const auto& counts = record["value"];
    const std::array<std::pair<const char*, int*>, 6> fields = {{{"played", &row.played},
                                                                 {"won", &row.won},
                                                                 {"lost", &row.lost},
                                                                 {"drawn", &row.drawn},
                                                                 {"streak", &row.streak},
                                                                 {"bestStreak", &row.bestStreak}}};
    // With exactly six fields, and each of the six names found below, no unknown field can slip
    // through.
    if (counts.size() != fields.size()) return "'" + opponent + "' holds other fields than the six counts";
    for (const auto& [name, field] : fields) {
        const auto whole = counts.contains(name) ? wholeNumber(counts[name]) : std::nullopt;
        if (!whole || *whole < 0 || *whole > std::numeric_limits<int>::max())
            return "'" + opponent + "' holds a " + name + " that is no count";
        *field = static_cast<int>(*whole);
    }
    // Summed in 64 bits, as three large ints could overflow. 5 won, 3 lost and 2 drawn need played
    // to be 10.
    if (std::int64_t{row.won} + row.lost + row.drawn != row.played)
        return "'" + opponent + "' holds won, lost and drawn that do not add up to played";
    // Together with the next check this keeps streak <= bestStreak <= won: 3, 4 and 5 pass, while
    // 5, 4 and 5 fail here.
    if (row.streak > row.bestStreak) return "'" + opponent + "' holds a streak longer than its best";
    if (row.bestStreak > row.won) return "'" + opponent + "' holds a best streak longer than its wins";
    return std::nullopt;
}

StoredRecords parseStoredRecords(const std::string& snapshot) {
    StoredRecords out;
    // With exceptions off, broken text parses to a discarded value, which is no object and so
    // takes the error path.
    const auto json = nlohmann::json::parse(snapshot, nullptr, false);
    if (!json.is_object()) {
        out.error = "the page gave no readable snapshot of the database";
        return out;
    }
    // The page's own error text is kept even when the database is unavailable and both maps stay
    // empty.
    out.error = json.value("error", "");
    if (!json.value("available", false)) return out;
    out.available = true;
    const auto empty = nlohmann::json::array();
    // Shared by the two lambdas: the check writes it and keep stores it at once. If a key appears
    // twice, the later record wins.
    SettingValue value;
    readStore(
        json.value("settings", empty), "settings", out, [&](const auto& r) { return settingFault(r, value); },
        [&](const auto& r) { out.values[r["key"].template get<std::string>()] = value; });
    PlayRecord row;
    readStore(
        json.value("statistics", empty), "statistics", out,
        [&](const auto& r) {
            // Clears what a record that failed halfway may have left behind.
            row = {};
            return statisticsFault(r, row);
        },
        [&](const auto& r) { out.statistics[r["key"].template get<std::string>()] = row; });
    return out;
}

}  // namespace vantoro
