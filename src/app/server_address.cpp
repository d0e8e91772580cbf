/*
 * Turns text that names a server into a plain scheme, host and port, or into nothing when it does
 * not fit. hostOf does the checking, baseUrl and webBaseUrl put a scheme before its result under
 * different rules for plain http, and setWebHost splits such a result into two fields of the
 * configuration.
 */
#include "app/server_address.h"

#include <algorithm>
#include <cctype>

namespace vantoro {

namespace {

// The length cap keeps std::stoi in isLoopbackHost within range; empty text does not count as a
// number.
bool isDigits(std::string_view s, std::size_t maxLength) {
    return !s.empty() && s.size() <= maxLength &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Letters, digits, dots and dashes, or an IPv6 address in brackets: nothing that could reshape an address.
bool isHostName(std::string_view name) {
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return std::all_of(name.begin() + 1, name.end() - 1,
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

// The name in "name[:port]".
std::string_view nameOf(std::string_view host) {
    // Without a closing bracket find gives npos, and npos + 1 wraps to 0: the name comes out empty
    // and isHostName turns it down.
    if (host.starts_with('[')) return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

}  // namespace

std::optional<std::string> hostOf(std::string_view s) {
    for (std::string_view scheme : {"https://", "http://"})
        if (s.size() > scheme.size() && s.substr(0, scheme.size()) == scheme) {
            s.remove_prefix(scheme.size());
            // Only after a scheme is a path dropped; a slash behind a bare host stays and fails
            // the checks below.
            s = s.substr(0, s.find('/'));
            break;
        }
    if (s.empty() || s.size() > 253) return std::nullopt;
    const std::string_view name = nameOf(s);
    const std::string_view port = s.substr(name.size());
    if (!isHostName(name) || (!port.empty() && !(port.front() == ':' && isDigits(port.substr(1), 5))))
        return std::nullopt;
    return std::string(s);
}

bool isLoopbackHost(std::string_view name) {
    if (name == "localhost" || name == "[::1]") return true;
    if (!name.starts_with("127.")) return false;
    // Four decimal parts: a shorter or stranger spelling is not taken for this machine.
    int parts = 0;
    // Going on while `at` equals the size gives a trailing dot an empty last part, so "127.0.0.1."
    // is refused; "127.1" ends with two parts and is refused by the count.
    for (std::size_t at = 0; at <= name.size(); ++parts) {
        const std::size_t dot = std::min(name.find('.', at), name.size());
        const std::string_view part = name.substr(at, dot - at);
        if (!isDigits(part, 3) || std::stoi(std::string(part)) > 255) return false;
        at = dot + 1;
    }
    return parts == 4;
}

std::optional<std::string> baseUrl(std::string_view url) {
    // The form carries the device id, so it travels in the clear only to this machine itself.
    const bool plain = url.starts_with("http://");
    if (!plain && !url.starts_with("https://") && url.find("://") != std::string_view::npos) return std::nullopt;
    const auto host = hostOf(url.starts_with("https://") || plain ? url : "https://" + std::string(url));
    if (!host) return std::nullopt;
    if (plain && !isLoopbackHost(nameOf(*host))) return std::nullopt;
    return (plain ? "http://" : "https://") + *host;
}

std::optional<std::string> webBaseUrl(std::string_view url) {
    const auto host = hostOf(url);
    if (!host) return std::nullopt;
    return (url.starts_with("https://") ? "https://" : "http://") + *host;
}

void setWebHost(AppConfig& config, const std::string& base) {
    const auto separator = base.find("://");
    config.webScheme = base.substr(0, separator);
    config.webHost = base.substr(separator + 3);
}

}  // namespace vantoro
