/*
 * Each call first reports its operation through notAvailable_, then does the work on memory_, so a
 * value set during the run can be read back in it.
 */
#include "platform/backends/template/template_settings.h"

#include <utility>

namespace vantoro {

std::optional<SettingValue> TemplateSettings::get(std::string_view key) const {
    // A const method can report because notAvailable_ is a reference: const does not reach through
    // to the object it refers to.
    notAvailable_.report("settings", "get");
    return memory_.get(key);
}

void TemplateSettings::set(std::string_view key, SettingValue value) {
    notAvailable_.report("settings", "set");
    memory_.set(key, std::move(value));
}

std::map<std::string, SettingValue> TemplateSettings::all() const {
    notAvailable_.report("settings", "all");
    return memory_.all();
}

std::optional<int> TemplateSettings::addInt(std::string_view key, int amount) {
    notAvailable_.report("settings", "add");
    return memory_.addInt(key, amount);
}

Statistics TemplateSettings::statistics() const {
    notAvailable_.report("settings", "statistics");
    return memory_.statistics();
}

bool TemplateSettings::storeStatistics(const Statistics& table) {
    notAvailable_.report("settings", "store statistics");
    return memory_.storeStatistics(table);
}

}  // namespace vantoro
