/*
 * Copies the locale variables out of the process environment and picks the one that decides.
 */
#include "platform/backends/desktop/locale_environment.h"

#include <cstdlib>

namespace vantoro {
namespace {

std::string fromEnvironment(const char* name) {
    // getenv() gives null for an unset variable, which a std::string cannot be built from; unset
    // and empty become the same.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

LocaleEnvironment LocaleEnvironment::fromProcess() {
    return {fromEnvironment("LC_ALL"), fromEnvironment("LC_MESSAGES"), fromEnvironment("LANG")};
}

std::string LocaleEnvironment::messagesLocale() const {
    for (const std::string* value : {&lcAll, &lcMessages, &lang})
        if (!value->empty()) return *value;
    return {};
}

}  // namespace vantoro
