// What the browser's database held at launch, as the page read it before main: each record with what
// JavaScript saw of its key and value, checked here before the game trusts it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/settings.h"

namespace vantoro {

// One record that cannot be read as this app's own, to be moved to the "set_aside" store.
struct RecordAside {
    std::string store;  // "settings" or "statistics"
    int index = 0;      // its place among the records the page read from that store
    std::string why;    // for the log and the set-aside record

    friend bool operator==(const RecordAside&, const RecordAside&) = default;
};

struct StoredRecords {
    // The database could be opened and read; false in private modes, without IndexedDB, on a failed open.
    bool available = false;
    std::string error;  // why it could not, for the log
    std::map<std::string, SettingValue, std::less<>> values;
    Statistics statistics;
    std::vector<RecordAside> asides;
};

// From the page's snapshot: {"available": bool, "error": text, "settings": [record...], "statistics":
// [record...]}, a record being {"keyType": typeof key, "key": text, "type": "number" | "string" | "object"
// | "other", "value": JSON}. Anything not of that shape reads as no storage at all.
[[nodiscard]] StoredRecords parseStoredRecords(const std::string& snapshot);

// Why a stored setting is not one this app wrote (an integer or a text under a text key); none when it is.
[[nodiscard]] std::optional<std::string> settingFault(const nlohmann::json& record, SettingValue& value);
// Why a stored statistics row cannot be a record of played matches; none when it can.
[[nodiscard]] std::optional<std::string> statisticsFault(const nlohmann::json& record, PlayRecord& row);

}  // namespace vantoro
