/*
 * Decides by its bytes whether an address may go to a browser, and makes an address printable for
 * the log.
 */
#include "platform/services/system_services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vantoro {

namespace {

constexpr std::size_t kLoggedUrlLength = 200;

// The prefix must be given in lower case, since only the characters of `s` are lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool isControlOrSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

}  // namespace

bool isWebUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), isControlOrSpace);
}

std::string printableUrl(std::string_view url) {
    std::string out;
    // The limit counts input bytes, before escaping. A newline turns into the four characters
    // \x0a, so the result can be longer than 200.
    for (const char c : url.substr(0, kLoggedUrlLength)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (url.size() > kLoggedUrlLength) out += "...";
    return out;
}

}  // namespace vantoro
