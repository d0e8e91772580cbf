// What one run of the app was asked to do, from the command line, the environment and the config file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/server_address.h"
#include "platform/engine/app_config.h"
#include "platform/geometry.h"

namespace vantoro {

struct AppOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<double> fixedDt;
    Size size{800, 480};  // logical pixels (window points)
    // Screen pixels per logical pixel, for trying a high-density screen on the desktop; unset: the display's.
    std::optional<float> density;
    // Empty: the stored settings and analytics stay in memory, as a headless run without a folder keeps them.
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string scriptFile;
    std::optional<std::uint64_t> frames;
    std::string screenshot;
    bool offline = false;
    std::optional<bool> reachable;  // stands for what the machine's interfaces say about the network
    std::optional<int> players;
    std::optional<std::vector<std::string>> names;
    bool mute = false;  // sound effects and music silent for the run; the stored switches stay as they are
    bool uncapped = false;
    bool repaint = false;
    bool report = false;
    std::string renderer = "auto";        // which of SDL's renderers paints the window: "auto", "gl" or "software"
    std::string adsSandbox;               // the sandbox ad networks' behaviour profile; empty: the built-in one
    bool adsDebug = false;                // the mediation debugger is open from the start
    std::optional<std::string> language;  // stored as the player's language before the first frame
    std::optional<std::string> level;     // stored as the device's level before the first frame
    AppConfig config;
};

struct ParseResult {
    std::optional<AppOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

// Reads argv; on a bad argument prints a message naming it and asks for exit code 2; --help exits 0.
[[nodiscard]] ParseResult parseCommandLine(int argc, const char* const* argv);

// Where the game's assets may be, as the build placed them (cmake/build_info.cmake).
struct AssetsPlaces {
    std::filesystem::path buildDir;      // a binary inside it runs from its build tree, and reads...
    std::filesystem::path sourceAssets;  // ...the assets of the sources it was built from
    std::filesystem::path fromBin;       // the installed assets, relative to the installed binary's folder
    std::filesystem::path installed;     // the installed assets, as the install prefix names them
};

struct AssetsLookup {
    std::string dir;
    std::string missing;  // empty when found; else one line that names every folder looked in
};

[[nodiscard]] AssetsPlaces builtAssetsPlaces();
// The assets for the binary at `exe` (a whole path) when neither --assets nor VANTORO_ASSETS names them:
// the source tree's for a binary in its build tree, else the installed ones, next to the binary first.
[[nodiscard]] AssetsLookup lookUpAssets(const std::filesystem::path& exe, const AssetsPlaces& places);

// "WxH" with both at least 1.
[[nodiscard]] std::optional<Size> parseSize(const std::string& text);
// A density between 0.5 and 4 written as a plain decimal number ("2", "1.5"); nothing else.
[[nodiscard]] std::optional<float> parseDensity(const std::string& text);

}  // namespace vantoro
