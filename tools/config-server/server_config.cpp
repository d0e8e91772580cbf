/*
 * Turns the text of a JSON file into a ServerConfig, or throws ConfigError with a message for
 * whoever wrote the file. loadServerConfig reads the bytes and passes them to parseServerConfig,
 * which parses them under a depth limit, turns away unknown keys and then reads one key after
 * another. The read helpers throw through refuse() at the first fault, while the is... helpers
 * only answer yes or no and leave the message to their caller. Nothing here changes shared state,
 * so a refused file has no effect beyond the exception.
 */
#include "server_config.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vantoro {
namespace {

using nlohmann::json;

// Every key that parseServerConfig reads must be listed here as well, or a file that uses it is
// refused as unknown.
const std::set<std::string, std::less<>> kKeys{"banner",    "interstitial", "rewarded", "interstitialMode",
                                               "storeHost", "developer",    "apps",     "allowedOrigins"};
// parseServerConfig picks these by index, so their order must match the fields it fills: 0 banner,
// 1 interstitial, 2 rewarded.
constexpr std::string_view kOrderKeys[] = {"banner", "interstitial", "rewarded"};
// Far deeper than any sensible file, and shallow enough that printing or freeing a value stays cheap.
constexpr int kMaxDepth = 32;
// Counts the bytes of the printed JSON, without the three dots that follow a cut, so a quoted
// value takes up at most 43.
constexpr std::size_t kMaxQuotedChars = 40;

[[noreturn]] void refuse(const std::string& message) { throw ConfigError(message); }

// A value as the message quotes it, cut short so that one bad entry cannot bloat the message.
std::string quoted(const json& value) {
    std::string text = value.dump();
    if (text.size() > kMaxQuotedChars) text = text.substr(0, kMaxQuotedChars) + "...";
    return text;
}

// The guard runs while the parser works, so a file nested too deep is given up at the first value
// past level 32, before the rest is built. Its ConfigError is not a json::exception and so passes
// the catch below with its own message.
json parseBounded(std::string_view text) {
    const auto guard = [](int depth, json::parse_event_t, const json&) {
        if (depth > kMaxDepth) refuse("values are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        // True keeps the value; false would make the parser drop it silently.
        return true;
    };
    try {
        return json::parse(text, guard);
    } catch (const json::exception& e) {
        // Syntax errors and numbers out of range (1e400) alike: the file is refused, never the process.
        refuse(std::string("not valid JSON: ") + e.what());
    }
}

// The parser stores whole numbers without a minus sign as unsigned, so those are compared first,
// in their own type; read as int64 a huge one could turn negative and pass. 2147483647 passes and
// 2147483648 does not. 3.0 is stored as a floating-point number and is refused too.
bool isWhole32(const json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// The key must be there, but its list may be empty. Codes keep the order of the file, and repeated
// ones are kept.
std::vector<std::int32_t> readOrder(const json& root, std::string_view key) {
    const auto it = root.find(key);
    if (it == root.end())
        refuse("\"" + std::string(key) + "\" is missing: give the network codes in order, e.g. [3, 4, 6]");
    if (!it->is_array()) refuse("\"" + std::string(key) + "\" must be a list of network codes, e.g. [3, 4, 6]");
    std::vector<std::int32_t> order;
    for (const auto& code : *it) {
        // Checked before get<std::int32_t>(), which would cut a larger number down without an
        // error.
        if (!isWhole32(code))
            refuse("\"" + std::string(key) + "\" holds " + quoted(code) + ", which is not a 32-bit whole number");
        order.push_back(code.get<std::int32_t>());
    }
    return order;
}

// Works on bytes. The cast matters where char is signed: the bytes of a UTF-8 letter such as é
// would be negative there and count as control characters. An empty text passes, so callers that
// need one test for it themselves.
bool printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// A host name with an optional port: letters, digits, dots, dashes and one colon.
bool isHost(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

// com.example.game passes; com.example-game does not, since a dash is not allowed, nor does a dot
// at either end.
bool isPackageId(std::string_view id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    for (const char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Capitals are left out because a browser writes the host in lower case and origins are matched
// exactly: an entry with a capital could not match.
bool isLowerHostChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

bool isHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-')
        return false;
    return std::all_of(host.begin(), host.end(), isLowerHostChar);
}

bool isBracketedIpv6(std::string_view host) {
    // The shortest address in brackets is [::], four characters. Only the character set is checked
    // after this, not that the groups form a real address.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inside = host.substr(1, host.size() - 2);
    return std::all_of(inside.begin(), inside.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.'; });
}

// A port as a browser writes it: digits without a leading zero, within range, never the default one.
bool isWrittenPort(std::string_view port, std::string_view defaultPort) {
    // Five digits at most keeps std::stoi below from overflowing: 99999 still converts and then
    // fails the range. An empty port, as in "host:", is refused here too.
    if (port.empty() || port.size() > 5 || port.front() == '0' || port == defaultPort) return false;
    // Must come before std::stoi, which would accept a sign or leading spaces and stop quietly at
    // a trailing letter.
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::stoi(std::string(port)) <= 65535;
}

std::vector<std::string> readOrigins(const json& root) {
    const auto it = root.find("allowedOrigins");
    if (it == root.end()) return {};
    if (!it->is_array()) refuse(R"("allowedOrigins" must be a list of origins, e.g. ["https://play.example.com"])");
    std::vector<std::string> origins;
    for (const auto& origin : *it) {
        // The type is tested first, since get<std::string>() on another type throws a json
        // exception, which callers that catch ConfigError would miss.
        if (!origin.is_string() || !isSerialisedOrigin(origin.get<std::string>()))
            refuse("\"allowedOrigins\" holds " + quoted(origin) +
                   ", which is not an origin such as https://play.example.com or http://127.0.0.1:8080");
        origins.push_back(origin.get<std::string>());
    }
    return origins;
}

// The fallback stands only for a missing key; a key given as "" is an error and does not bring the
// default back.
std::string readText(const json& root, std::string_view key, std::string fallback) {
    const auto it = root.find(key);
    if (it == root.end()) return fallback;
    if (!it->is_string() || it->get<std::string>().empty())
        refuse("\"" + std::string(key) + "\" must be a text that is not empty");
    return it->get<std::string>();
}

// A map in the file replaces the fallback whole instead of adding to it: the default app is served
// only if the file lists it again, and {} leaves no apps.
std::map<std::string, std::string> readApps(const json& root, std::map<std::string, std::string> fallback) {
    const auto it = root.find("apps");
    if (it == root.end()) return fallback;
    if (!it->is_object()) refuse(R"("apps" must map app ids to store package ids, e.g. {"1113": "com.example.game"})");
    std::map<std::string, std::string> apps;
    for (const auto& [id, package] : it->items()) {
        // The id is checked before the package because the next message prints the id.
        if (id.empty() || !printable(id)) refuse(R"("apps" holds an app id that is empty or not printable)");
        if (!package.is_string() || !isPackageId(package.get<std::string>()))
            refuse(R"("apps": the package id of ")" + id + R"(" must look like com.example.game)");
        apps[id] = package.get<std::string>();
    }
    return apps;
}

}  // namespace

ServerConfig parseServerConfig(std::string_view text) {
    const json root = parseBounded(text);
    if (!root.is_object()) refuse("the file must hold one JSON object");
    // Without this a misspelt optional key, such as "storehost", would leave the default in force
    // and nobody would be told.
    for (const auto& [key, value] : root.items())
        if (!kKeys.contains(key)) refuse("unknown key \"" + key + "\"");

    // Starts from the defaults in ServerConfig, which the optional keys below pass on as their
    // fallbacks. It is returned only after every check has passed, so a caller gets a complete
    // configuration or an exception.
    ServerConfig config;
    config.banner = readOrder(root, kOrderKeys[0]);
    config.interstitial = readOrder(root, kOrderKeys[1]);
    config.rewarded = readOrder(root, kOrderKeys[2]);
    const auto mode = root.find("interstitialMode");
    if (mode == root.end()) refuse("\"interstitialMode\" is missing: 1 interstitials, 2 videos in their place, 0 none");
    if (!isWhole32(*mode)) refuse("\"interstitialMode\" must be a 32-bit whole number, found " + quoted(*mode));
    config.interstitialMode = mode->get<std::int32_t>();
    config.storeHost = readText(root, "storeHost", config.storeHost);
    if (!isHost(config.storeHost)) refuse("\"storeHost\" must be a bare host name such as play.google.com");
    config.developer = readText(root, "developer", config.developer);
    if (!printable(config.developer)) refuse("\"developer\" must not hold control characters");
    config.apps = readApps(root, config.apps);
    config.allowedOrigins = readOrigins(root);
    return config;
}

bool isSerialisedOrigin(std::string_view text) {
    std::string_view defaultPort;
    if (text.starts_with("https://")) {
        text.remove_prefix(8);
        defaultPort = "443";
    } else if (text.starts_with("http://")) {
        text.remove_prefix(7);
        defaultPort = "80";
    } else {
        return false;
    }
    // The last colon after a closing bracket, or any colon in a name, starts the port.
    const auto bracket = text.rfind(']');
    // In "[::1]:8080" the bracket closes at index 4, so the search starts there and finds the
    // colon at 5, past those inside the address.
    const auto colon = text.find(':', bracket == std::string_view::npos ? 0 : bracket);
    // Without a port colon is npos, and substr then takes the whole rest as the host.
    const std::string_view host = text.substr(0, colon);
    if (colon != std::string_view::npos && !isWrittenPort(text.substr(colon + 1), defaultPort)) return false;
    return isHostName(host) || isBracketedIpv6(host);
}

ServerConfig loadServerConfig(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ConfigError(path + ": cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser refuses as invalid JSON.
    text << file.rdbuf();
    try {
        return parseServerConfig(text.str());
    } catch (const ConfigError& e) {
        throw ConfigError(path + ": " + e.what());
    }
}

}  // namespace vantoro
