/*
 * Builds one text per service and operation pair and logs it only the first time.
 */
#include "platform/backends/template/not_available.h"

#include <spdlog/spdlog.h>

namespace vantoro {

void NotAvailable::report(std::string_view service, std::string_view operation) {
    std::string text = notAvailableText(service, operation);
    {
        const std::lock_guard hold(lock_);
        // The lock covers just the set, so no thread waits on another's logging.
        if (!reported_.insert(text).second) return;
    }
    spdlog::warn("{}", text);
}

std::string notAvailableText(std::string_view service, std::string_view operation) {
    return std::string(service) + ": " + std::string(operation) + ": not available on this platform";
}

}  // namespace vantoro
