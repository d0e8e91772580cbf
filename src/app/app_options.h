// What one run of the app was asked to do, from the command line, the environment and the config file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/app_config.h"
#include "platform/geometry.h"

namespace vantoro {

struct AppOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<double> fixedDt;
    Size size{800, 480};
    std::string dataDir;
    bool dataDirGiven = false;  // headless runs keep settings in memory unless given a folder
    std::string assetsDir;
    std::string scene;
    std::string scriptFile;
    std::optional<std::uint64_t> frames;
    std::string screenshot;
    bool offline = false;
    std::optional<bool> reachable;  // stands for what the machine's interfaces say about the network
    std::optional<int> players;
    std::optional<std::vector<std::string>> names;
    bool uncapped = false;
    bool repaint = false;
    bool report = false;
    std::string adsSandbox;               // the sandbox ad networks' behaviour profile; empty: the built-in one
    bool adsDebug = false;                // the mediation debugger is open from the start
    std::optional<std::string> language;  // stored as the player's language before the first frame
    AppConfig config;
};

struct ParseResult {
    std::optional<AppOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

// Reads argv; on a bad argument prints a message naming it and asks for exit code 2; --help exits 0.
[[nodiscard]] ParseResult parseCommandLine(int argc, const char* const* argv);

// A bare host name, or an http(s) address whose host is taken; none when it is neither.
[[nodiscard]] std::optional<std::string> hostOf(std::string_view urlOrHost);

// "scheme://host[:port]" for the configuration server: a bare host means https; plain http is
// accepted only for a loopback address.
[[nodiscard]] std::optional<std::string> baseUrl(std::string_view url);

// "WxH" with both at least 1.
[[nodiscard]] std::optional<Size> parseSize(const std::string& text);

}  // namespace vantoro
