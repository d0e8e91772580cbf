/*
 * Connects WebSettings to the page's database through JavaScript functions that exchange JSON
 * text. openWebSettings() parses the snapshot and hands the records and an IndexedDbStorage to the
 * settings. From then on writes go out under an id, and their outcomes are fetched later by
 * takeOutcomes().
 */
#include "platform/backends/web/web_storage.h"

#include <cstdlib>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

extern "C" {
// web_storage.library.js; the texts are the caller's to free.
char* vantoro_storage_snapshot();
void vantoro_storage_write(int id, const char* operations);
char* vantoro_storage_outcomes();
void vantoro_storage_say_not_kept();
}

namespace vantoro {

namespace {

// Copies a text from JavaScript and frees it, so the caller must not use the pointer again; null
// gives an empty string.
std::string taken(char* text) {
    std::string copy(text ? text : "");
    std::free(text);
    return copy;
}

class IndexedDbStorage final : public SettingsStorage {
public:
    void write(int id, const nlohmann::json& operations) override {
        vantoro_storage_write(id, operations.dump().c_str());
    }

    std::vector<WriteOutcome> takeOutcomes() override {
        // Parsing without exceptions: text that is not JSON gives a discarded value, which fails
        // the array test below and counts as no outcomes.
        const auto json = nlohmann::json::parse(taken(vantoro_storage_outcomes()), nullptr, false);
        std::vector<WriteOutcome> outcomes;
        if (!json.is_array()) return outcomes;
        for (const auto& o : json) {
            // A missing id becomes 0, which WebSettings does not hand out, as its ids start at 1;
            // its poll() passes over such an outcome.
            WriteOutcome outcome{.id = o.value("id", 0),
                                 .committed = o.value("committed", false),
                                 .error = o.value("error", ""),
                                 .totals = {}};
            for (const auto& [key, total] : o.value("totals", nlohmann::json::object()).items())
                if (total.is_number_integer()) outcome.totals[key] = total.get<int>();
            outcomes.push_back(std::move(outcome));
        }
        return outcomes;
    }

    void sayNotKept() override { vantoro_storage_say_not_kept(); }
};

}  // namespace

std::unique_ptr<WebSettings> openWebSettings() {
    auto records = parseStoredRecords(taken(vantoro_storage_snapshot()));
    if (records.available)
        spdlog::info("settings: {} stored values and {} statistics rows read from the browser", records.values.size(),
                     records.statistics.size());
    return std::make_unique<WebSettings>(std::move(records), std::make_unique<IndexedDbStorage>());
}

}  // namespace vantoro
