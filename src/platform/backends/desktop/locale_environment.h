// The locale a POSIX process runs in, as its environment names it; the desktop's source of the system
// language.
#pragma once

#include <string>

namespace vantoro {

// The locale that names the language of messages: LC_ALL, else LC_MESSAGES, else LANG, the first one
// set and not empty, as the C library decides it.
struct LocaleEnvironment {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;

    [[nodiscard]] static LocaleEnvironment fromProcess();
    [[nodiscard]] std::string messagesLocale() const;
};

}  // namespace vantoro
