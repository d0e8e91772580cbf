// What the reference configuration server answers: the network order of each ad format, the
// interstitial mode, the app store's host for the start-up address test, the apps whose friend link
// it serves, and the web pages whose scripts may read its answers. Read from a JSON file; a bad file is refused with a
// message that names the problem.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantoro {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ServerConfig {
    std::vector<std::int32_t> banner;
    std::vector<std::int32_t> interstitial;
    std::vector<std::int32_t> rewarded;
    std::int32_t interstitialMode = 1;
    std::string storeHost = "play.google.com";
    std::string developer = "Tessera";
    std::map<std::string, std::string> apps{{"1113", "vezod.iravar.vtr"}};  // maker's app id -> store package id
    // Origins as a browser writes them ("https://play.example.com", "http://127.0.0.1:8080"), matched
    // exactly; none by default, so no page elsewhere may read the answers.
    std::vector<std::string> allowedOrigins;
};

// Whether `text` is an origin as a browser serialises it in its Origin field: http or https, a lower-case
// host or bracketed IPv6 address, a port only when it is not the scheme's default, and nothing after.
[[nodiscard]] bool isSerialisedOrigin(std::string_view text);

// Throws ConfigError naming the key at fault.
[[nodiscard]] ServerConfig parseServerConfig(std::string_view json);
// As above, the message led by the file's path; a file that cannot be read is refused too.
[[nodiscard]] ServerConfig loadServerConfig(const std::string& path);

}  // namespace vantoro
