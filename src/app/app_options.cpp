#include "app/app_options.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

namespace vantoro {

namespace {

std::string envOr(const char* name, std::string fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::move(fallback);
}

std::string defaultDataDir() {
    const std::string xdg = envOr("XDG_DATA_HOME", "");
    if (!xdg.empty()) return xdg + "/vantoro";
    const std::string home = envOr("HOME", "");
    return home.empty() ? std::string(".vantoro") : home + "/.local/share/vantoro";
}

// The assets travel with the sources: found next to the binary in a build tree, or installed.
std::string defaultAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "skins", ec)) return (dir / "assets").string();
    if (fs::is_directory("/usr/share/vantoro/assets", ec)) return "/usr/share/vantoro/assets";
    return "assets";
}

}  // namespace

std::optional<Size> parseSize(const std::string& text) {
    // Digits only: no signs, spaces or exponents slip through as they would with stoi.
    auto dimension = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        // Above this a window or an offscreen picture is no longer a sensible request.
        if (v < 1 || v > 16384) return std::nullopt;
        return v;
    };
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = dimension(std::string_view(text).substr(0, x));
    const auto h = dimension(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    o.dataDir = envOr("VANTORO_DATA_DIR", defaultDataDir());
    o.assetsDir = envOr("VANTORO_ASSETS", defaultAssetsDir(argc > 0 ? argv[0] : "vantoro"));

    CLI::App app{"Vantoro: four in a row for one player against the device, or two on one device", "vantoro"};
    std::string size, names;
    std::uint64_t seed = 0, frames = 0;
    double fixedDt = 0;
    int players = 0;
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed of the random generator, to replay a run")->check(CLI::NonNegativeNumber);
    app.add_flag("--headless", o.headless, "No window: fixed frame time, scripted input");
    auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds")->check(CLI::Range(1e-6, 1.0));
    app.add_option("--size", size, "Window size, WxH (default 800x480)");
    auto* dataOpt = app.add_option("--data-dir", o.dataDir, "Where the player's data is kept");
    app.add_option("--assets", o.assetsDir, "Folder of the game's skins, images and font list");
    app.add_option("--scene", o.scene, "Scene to start in");
    app.add_option("--script", o.scriptFile, "Run the automation script FILE, then exit");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame when the run ends");
    app.add_flag("--offline", o.offline, "Act as if the network were unreachable");
    auto* playersOpt = app.add_option("--players", players, "Mode of a match started with --scene game")
                           ->check(CLI::IsMember({1, 2}));
    auto* namesOpt = app.add_option("--names", names, "The two players' names, FIRST,SECOND");
    app.add_flag("--uncapped", o.uncapped, "Do not cap the frame rate");
    app.add_flag("--report", o.report, "Print a RESULT line of timing figures at exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "vantoro: " << e.what() << '\n';
        return {std::nullopt, 2};
    }
    if (*seedOpt) o.seed = seed;
    o.dataDirGiven = *dataOpt || std::getenv("VANTORO_DATA_DIR");
    if (*dtOpt) o.fixedDt = fixedDt;
    if (*framesOpt) o.frames = frames;
    if (*playersOpt) o.players = players;
    if (!size.empty()) {
        auto s = parseSize(size);
        if (!s) {
            std::cerr << "vantoro: --size " << size << ": expected WxH with both between 1 and 16384\n";
            return {std::nullopt, 2};
        }
        o.size = *s;
    }
    if (*namesOpt) {
        const auto comma = names.find(',');
        if (comma == std::string::npos) {
            std::cerr << "vantoro: --names " << names << ": expected FIRST,SECOND\n";
            return {std::nullopt, 2};
        }
        o.names = std::vector<std::string>{names.substr(0, comma), names.substr(comma + 1)};
    }
    return {std::move(o), 0};
}

}  // namespace vantoro
