/*
 * Turns the command line, the environment and a JSON config file into one set of options, or into
 * an exit code when the run should not start. The command line is parsed first; for settings that
 * have other sources, the environment comes next, then the file, then a default. Helpers report a
 * bad value as an optional message, empty on success, and the parser prints the first one and
 * stops. The file's text keys must pass their type check before a helper reads them. Addresses are
 * cut down to a scheme and host, so no path reaches the configuration.
 */
#include "app/app_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <tuple>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "ads/prompts/claim_prompt_texts.h"
#include "game/multiple_players.h"
#include "game/search/levels.h"
#include "platform/text/utf8.h"
#include "vantoro_version.h"

namespace vantoro {

namespace {

// A variable that is set but empty counts as unset here, so the fallback is used for both.
std::string envOr(const char* name, std::string fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::move(fallback);
}

// With neither variable set the folder is the relative ".vantoro", which lands in whatever
// directory the run was started from.
std::string defaultDataDir() {
    const std::string xdg = envOr("XDG_DATA_HOME", "");
    if (!xdg.empty()) return xdg + "/vantoro";
    const std::string home = envOr("HOME", "");
    return home.empty() ? std::string(".vantoro") : home + "/.local/share/vantoro";
}

// $XDG_CONFIG_HOME/vantoro/config.json, below the command line and the environment.
nlohmann::json readConfigFile() {
    const std::string xdg = envOr("XDG_CONFIG_HOME", "");
    const std::string home = envOr("HOME", "");
    // Empty only when both variables are missing; the caller then gets an empty object, in which
    // each lookup simply finds nothing.
    const std::string dir = !xdg.empty() ? xdg : home.empty() ? std::string() : home + "/.config";
    if (dir.empty()) return nlohmann::json::object();
    const std::string path = dir + "/vantoro/config.json";
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    // With exceptions turned off, broken JSON comes back as a discarded value. That is not an
    // object, so a syntax error and a file holding, say, an array both end in the warning below.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        std::cerr << "vantoro: " << path << " is not a JSON object; it is ignored\n";
        return nlohmann::json::object();
    }
    return j;
}

// The config file's keys that hold text; each stands below its flag and its environment variable.
constexpr std::array<const char*, 6> kTextKeys = {"dataDir",   "webUrl", "storeHost",
                                                  "configUrl", "caFile", "adsSandbox"};

// Has to pass before configString or dataDirFor reads the file: their get<std::string>() throws on
// a number or null. Keys outside the list are not looked at here.
std::optional<std::string> checkTextKeys(const nlohmann::json& file) {
    for (const char* key : kTextKeys)
        if (const auto it = file.find(key); it != file.end() && !it->is_string())
            return "\"" + std::string(key) + "\" is not a string";
    return std::nullopt;
}

// The flag is the caller's business: this is called only when the flag left its value empty. An
// empty environment variable falls through to the file, and a key missing there gives an empty
// string.
std::string configString(const nlohmann::json& file, const char* key, const char* env) {
    if (const char* v = std::getenv(env); v && *v) return v;
    const auto it = file.find(key);
    return it != file.end() ? it->get<std::string>() : std::string();
}

// An empty folder, from wherever it comes, means none: the settings stay in memory.
std::string dataDirFor(bool headless, const nlohmann::json& file) {
    // Tests only whether the variable exists, unlike configString: VANTORO_DATA_DIR set to nothing
    // ends the search here with an empty folder instead of moving on to the config file.
    if (const char* v = std::getenv("VANTORO_DATA_DIR")) return v;
    if (const auto it = file.find("dataDir"); it != file.end()) return it->get<std::string>();
    // A headless run without a folder of its own leaves no trace in the player's.
    return headless ? std::string() : defaultDataDir();
}

// The length limit also protects callers that convert the text afterwards: three digits cannot
// overflow std::stoi.
bool isDigits(std::string_view s, std::size_t maxLength) {
    return !s.empty() && s.size() <= maxLength && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

// Letters, digits, dots and dashes, or an IPv6 address in brackets: nothing that could reshape an address.
bool isHostName(std::string_view name) {
    // "[]" is too short for this branch and falls to the test below, which refuses it because
    // brackets are not among its characters.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return std::ranges::all_of(name.substr(1, name.size() - 2), [](char c) {
            // The cast matters because the <cctype> functions are undefined for negative values,
            // which a plain char can hold for bytes above 127.
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

// The name in "name[:port]".
std::string_view nameOf(std::string_view host) {
    // Brackets come first because an IPv6 address has colons of its own: "[::1]:8080" gives
    // "[::1]". If the closing bracket is missing, npos + 1 wraps to 0 and the name is empty, which
    // isHostName refuses.
    if (host.starts_with('[')) return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

// Splits "scheme://host" into its two halves.
void setWebHost(AppConfig& config, const std::string& base) {
    const auto separator = base.find("://");
    config.webScheme = base.substr(0, separator);
    config.webHost = base.substr(separator + 3);
}

// "adAccounts": {"adcolonyAppId": "...", ...}: the studio's own ids replace the built-in ones.
std::optional<std::string> readAdAccounts(const nlohmann::json& file, AdAccounts& accounts) {
    // A missing section is fine and keeps the ids as they are. Ids are written while the section
    // is read, so an error can leave `accounts` half changed; the caller then drops the whole set
    // of options.
    const auto it = file.find("adAccounts");
    if (it == file.end()) return std::nullopt;
    if (!it->is_object()) return "\"adAccounts\" is not an object";
    // Each key is paired with the field it fills, so one search both validates the key and finds
    // where to write. A new id needs an entry here to be accepted.
    const std::pair<const char*, std::string*> keys[] = {
        {"adcolonyAppId", &accounts.adcolonyAppId},
        {"adcolonyInterstitialZone", &accounts.adcolonyInterstitialZone},
        {"adcolonyAdViewZone", &accounts.adcolonyAdViewZone},
        {"adcolonyCurrencyZone", &accounts.adcolonyCurrencyZone},
        {"audienceBannerPlacement", &accounts.audienceBannerPlacement},
        {"audienceInterstitialPlacement", &accounts.audienceInterstitialPlacement},
        {"audienceRewardedPlacement", &accounts.audienceRewardedPlacement},
        {"veloxAndroidGameId", &accounts.veloxAndroidGameId},
        {"veloxIosGameId", &accounts.veloxIosGameId}};
    for (const auto& item : it->items()) {
        const std::string& key = item.key();
        const auto& value = item.value();
        // An unknown key stops the start, so a misspelt id cannot leave the built-in one in use
        // unnoticed.
        const auto known = std::ranges::find_if(keys, [&key](const auto& k) { return key == k.first; });
        if (known == std::end(keys)) return R"("adAccounts" has an unknown key ")" + key + '"';
        if (!value.is_string()) return R"("adAccounts".")" + key + R"(" is not a string)";
        *known->second = value.get<std::string>();
    }
    return std::nullopt;
}

// Returns the exit code so that callers can print and fill in ParseResult in a single expression.
int refuse(const std::string& message) {
    std::cerr << "vantoro: " << message << '\n';
    return 2;
}

// The maker's servers and the store, each from its flag, its environment variable or the config file. The
// web host follows the configuration server when only that one is named, so a run pointed at a server of
// its own asks nothing of the maker's real hosts.
std::optional<std::string> resolveHosts(AppConfig& config, const nlohmann::json& file, std::string webUrl,
                                        std::string storeHost, std::string configUrl) {
    // The three addresses are taken by value because they are completed in place. An empty flag
    // value, as in --web-url "", is treated like a flag that was not given.
    if (webUrl.empty()) webUrl = configString(file, "webUrl", "VANTORO_WEB_URL");
    if (storeHost.empty()) storeHost = configString(file, "storeHost", "VANTORO_STORE_HOST");
    if (configUrl.empty()) configUrl = configString(file, "configUrl", "VANTORO_CONFIG_URL");
    if (!configUrl.empty()) {
        const auto base = baseUrl(configUrl);
        if (!base)
            return "--config-url " + configUrl +
                   ": expected https://HOST[:PORT] (plain http only for a loopback address)";
        config.configUrl = *base;
        if (webUrl.empty()) setWebHost(config, *base);
    }
    if (!webUrl.empty()) {
        // webBaseUrl is more lenient than the baseUrl used above: it accepts plain http for any
        // host, not just for loopback.
        const auto base = webBaseUrl(webUrl);
        if (!base) return "--web-url " + webUrl + ": expected a host name or an http(s) address";
        setWebHost(config, *base);
    }
    if (!storeHost.empty()) {
        const auto host = hostOf(storeHost);
        if (!host) return "--store-host " + storeHost + ": expected a host name or an http(s) address";
        config.storeHost = *host;
    }
    // A host that no source named is left untouched, so the default in AppConfig stands.
    return std::nullopt;
}

// "FIRST,SECOND", each no longer than the name fields let a player type.
std::optional<std::string> splitNames(const std::string& names, std::vector<std::string>& out) {
    // Only the first comma separates, so "A,B,C" gives "A" and "B,C". Either half may be empty.
    const auto comma = names.find(',');
    if (comma == std::string::npos) return "--names " + names + ": expected FIRST,SECOND";
    // Always exactly two entries, which applyMatchOptions relies on when it indexes them.
    out = {names.substr(0, comma), names.substr(comma + 1)};
    for (std::size_t i = 0; i < out.size(); ++i)
        if (const std::size_t length = utf8::length(out[i]); length > multiplePlayers::kMaxNameLength)
            return std::string("--names: the ") + (i == 0 ? "first" : "second") + " name has " +
                   std::to_string(length) + " characters; a name has at most " +
                   std::to_string(multiplePlayers::kMaxNameLength);
    return std::nullopt;
}

// Whether `path` lies inside `dir`; both are whole paths.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& dir) {
    // An empty range would match any path, so without this test an unset folder would seem to
    // contain everything.
    if (dir.empty()) return false;
    // Iterating a path goes by component, not by character, so "/b/build2/app" is not inside
    // "/b/build". The walk reaches the end of `dir` only if all its components matched; a path
    // equal to `dir` counts as inside.
    const auto [end, ignored] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return end == dir.end();
}

// The "skins" subfolder is what marks a folder as the assets. The error_code overload turns an
// unreadable path into false instead of an exception.
bool holdsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "skins", ec);
}

// The assets found where the build put them, with one line on stderr when there are none.
std::string foundAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // /proc/self/exe names the running binary whatever argv[0] says, with symbolic links resolved.
    // Where it cannot be read, argv[0] is completed against the current directory.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    AssetsLookup found = lookUpAssets(exe, builtAssetsPlaces());
    if (!found.missing.empty()) std::cerr << "vantoro: " << found.missing << '\n';
    // Not empty-handed even when the search fails: the caller gets the last place tried, and the
    // run goes on after the message.
    return found.dir;
}

}  // namespace

AssetsPlaces builtAssetsPlaces() {
    return {.buildDir = VANTORO_BUILD_DIR,
            .sourceAssets = VANTORO_SOURCE_ASSETS_DIR,
            .fromBin = VANTORO_ASSETS_FROM_BIN,
            .installed = VANTORO_INSTALLED_ASSETS_DIR};
}

AssetsLookup lookUpAssets(const std::filesystem::path& exe, const AssetsPlaces& places) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Links are resolved here so that the comparison with the canonical path of the binary works
    // by components. weakly_canonical also accepts a folder that no longer exists; on an error the
    // source tree is left out.
    const fs::path buildDir = fs::weakly_canonical(places.buildDir, ec);
    std::vector<fs::path> candidates;
    // A binary in its build tree plays with the assets of its own sources, never with an installed copy.
    if (!ec && isInside(exe, buildDir)) candidates.push_back(places.sourceAssets);
    // Normalised by text alone, for a readable message: with `fromBin` "../share/x", the binary
    // "/opt/v/bin/app" gives "/opt/v/share/x".
    candidates.push_back((exe.parent_path() / places.fromBin).lexically_normal());
    candidates.push_back(places.installed);
    std::string looked;
    // The first folder that qualifies wins, so the order of the pushes above is the order of
    // preference.
    for (const fs::path& dir : candidates) {
        if (holdsAssets(dir)) return {dir.string(), {}};
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    // back() is valid because two candidates are added unconditionally; it is the installed place.
    return {candidates.back().string(),
            "no assets folder in " + looked + "; the game draws plain shapes in place of its pictures"};
}

std::optional<std::string> hostOf(std::string_view s) {
    for (std::string_view scheme : {"https://", "http://"})
        if (s.size() > scheme.size() && s.substr(0, scheme.size()) == scheme) {
            // The scheme has to go before the cut at the first slash, or the cut would fall inside
            // "://".
            s.remove_prefix(scheme.size());
            s = s.substr(0, s.find('/'));
            break;
        }
    // The limit covers the name and the port together.
    if (s.empty() || s.size() > 253) return std::nullopt;
    const std::string_view name = nameOf(s);
    const std::string_view port = s.substr(name.size());
    // No port at all is fine, but "host:" is refused because isDigits rejects empty text, and
    // "[::1]x" because what follows the bracket must start with a colon.
    if (!isHostName(name) || (!port.empty() && !(port.front() == ':' && isDigits(port.substr(1), 5))))
        return std::nullopt;
    return std::string(s);
}

// Expects a name without its port, as nameOf returns it. The comparison is exact, so "LOCALHOST"
// does not count.
bool isLoopbackHost(std::string_view name) {
    if (name == "localhost" || name == "[::1]") return true;
    if (!name.starts_with("127.")) return false;
    // Four decimal parts: a shorter or stranger spelling is not taken for this machine.
    int parts = 0;
    for (std::size_t at = 0; at <= name.size(); ++parts) {
        const std::size_t dot = std::min(name.find('.', at), name.size());
        const std::string_view part = name.substr(at, dot - at);
        // isDigits runs first, so std::stoi sees one to three digits and cannot throw.
        if (!isDigits(part, 3) || std::stoi(std::string(part)) > 255) return false;
        at = dot + 1;
    }
    return parts == 4;
}

std::optional<std::string> baseUrl(std::string_view url) {
    // The form carries the device id, so it travels in the clear only to this machine itself.
    const bool plain = url.starts_with("http://");
    if (!plain && !url.starts_with("https://") && url.find("://") != std::string_view::npos) return std::nullopt;
    // The added scheme lets hostOf cut a path off a bare address too. The temporary string lives
    // until the end of this statement, and hostOf returns a string of its own, so nothing refers
    // to it later.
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

std::optional<Size> parseSize(const std::string& text) {
    // Digits only: no signs, spaces or exponents slip through as they would with stoi.
    auto dimension = [](std::string_view digits) -> std::optional<int> {
        // Five digits at most keep the sum below 100000, so it cannot overflow an int before the
        // range test.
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
    // Splits at the first "x" only; in "800x480x2" the second half is "480x2", which fails the
    // digit test.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = dimension(std::string_view(text).substr(0, x));
    const auto h = dimension(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App app{"Vantoro: four in a row for one player against the device, or two on one device", "vantoro"};
    app.set_version_flag("--version", "vantoro " VANTORO_VERSION, "Print the version and exit");
    std::string size, names, language, level;
    // Options that may be absent are parsed into plain locals and copied over after the parse,
    // since zero alone could not tell "--seed 0" from no flag. CLI11 writes through references, so
    // these must live as long as `app` parses.
    std::uint64_t seed = 0, frames = 0;
    double fixedDt = 0;
    int players = 0;
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed of the random generator, to replay a run")->check(CLI::NonNegativeNumber);
    app.add_flag("--headless", o.headless, "No window: fixed frame time, scripted input");
    auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds")->check(CLI::Range(1e-6, 1.0));
    app.add_option("--size", size, "Window size, WxH (default 800x480)");
    auto* dataOpt =
        app.add_option("--data-dir", o.dataDir, "Where the player's data is kept; empty: in memory, for this run only");
    auto* assetsOpt = app.add_option("--assets", o.assetsDir, "Folder of the game's skins, images and font list");
    app.add_option("--scene", o.scene, "Scene to start in");
    app.add_option("--script", o.scriptFile, "Run the automation script FILE, then exit");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame when the run ends");
    app.add_flag("--offline", o.offline, "Act as if the network were unreachable");
    std::string reachable;
    auto* reachableOpt =
        app.add_option("--reachable", reachable,
                       "Whether a network counts as up, whatever the interfaces say (--offline: never)")
            ->check(CLI::IsMember({"yes", "no"}))
            ->envname("VANTORO_REACHABLE");
    auto* playersOpt =
        app.add_option("--players", players, "Mode of a match started with --scene game")->check(CLI::IsMember({1, 2}));
    auto* namesOpt =
        app.add_option("--names", names, "The two players' names, FIRST,SECOND, at most 10 characters each");
    app.add_flag("--mute", o.mute, "Silence sound effects and music for this run, without storing");
    app.add_flag("--uncapped", o.uncapped, "Do not cap the frame rate");
    app.add_flag("--repaint", o.repaint, "Paint every frame, also one equal to the frame on screen (benchmarks)");
    app.add_flag("--report", o.report,
                 "Print a RESULT line of timing figures at exit; those that need frames are left out of a run with too "
                 "few");
    app.add_option("--renderer", o.renderer,
                   "SDL renderer of the window: auto (OpenGL unless it is a software rasteriser), gl or software")
        ->check(CLI::IsMember({"auto", "gl", "software"}))
        ->envname("VANTORO_RENDERER");
    std::string webUrl, storeHost, configUrl;
    app.add_option("--web-url", webUrl,
                   "The maker's web host (friend link, start-up test); default: the --config-url address");
    app.add_option("--store-host", storeHost, "The app store's host (the app's details page)");
    app.add_option("--config-url", configUrl, "The maker's configuration server, https://HOST (http only on loopback)");
    app.add_option("--ca-file", o.config.caFile, "Trust only the certificates in this PEM file for TLS");
    app.add_option("--ads-sandbox", o.adsSandbox, "Behaviour profile of the sandbox ad networks (JSON)");
    app.add_flag("--ads-debug", o.adsDebug, "Open the mediation debugger (F2 toggles it)");
    std::vector<std::string> languageKeys;
    // The accepted languages are exactly the keys the claim prompt lists, so a language added
    // there is accepted here too.
    for (std::string_view key : claimPromptLanguageKeys()) languageKeys.emplace_back(key);
    auto* languageOpt = app.add_option("--language", language, "Store KEY as the player's language")
                            ->check(CLI::IsMember(languageKeys));
    auto* levelOpt = app.add_option("--level", level, "Store NAME as the device's level: " + search::levelKeyList())
                         ->check(CLI::Validator(
                             [](const std::string& name) {
                                 // A CLI11 validator answers with an empty string for a good value
                                 // and with the error text for a bad one.
                                 return search::levelFromKey(name)
                                            ? std::string()
                                            : "unknown level '" + name + "'; the levels are " + search::levelKeyList();
                             },
                             "NAME"));

    try {
        // The help and version exceptions derive from ParseError, so they have to be caught before
        // it; otherwise they would be reported as bad arguments with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, refuse(e.what())};
    }
    // The environment is asked only when the flag is absent. An empty result from either leads to
    // the search, whereas a named folder is kept even without assets and only earns a warning.
    if (!*assetsOpt) o.assetsDir = envOr("VANTORO_ASSETS", "");
    if (o.assetsDir.empty())
        o.assetsDir = foundAssetsDir(argc > 0 ? argv[0] : "vantoro");
    else if (!holdsAssets(o.assetsDir))
        std::cerr << "vantoro: no assets folder in " << o.assetsDir
                  << "; the game draws plain shapes in place of its pictures\n";
    // The option object tells whether a value was given; the optional stays empty otherwise, so
    // later defaults can apply.
    if (*seedOpt) o.seed = seed;
    if (*dtOpt) o.fixedDt = fixedDt;
    if (*framesOpt) o.frames = frames;
    if (*playersOpt) o.players = players;
    if (*reachableOpt) o.reachable = reachable == "yes";
    if (*languageOpt) o.language = language;
    if (*levelOpt) o.level = level;
    if (!size.empty()) {
        auto s = parseSize(size);
        if (!s) return {std::nullopt, refuse("--size " + size + ": expected WxH with both between 1 and 16384")};
        o.size = *s;
    }
    // Read after the parse, so --help, --version and bad arguments never touch the config file.
    const auto file = readConfigFile();
    if (auto error = checkTextKeys(file)) return {std::nullopt, refuse("config.json: " + *error)};
    if (auto error = readAdAccounts(file, o.config.adAccounts)) return {std::nullopt, refuse("config.json: " + *error)};
    // Asks whether the flag was given, not whether it is empty: --data-dir "" is a valid wish for
    // settings in memory and must not be replaced.
    if (!*dataOpt) o.dataDir = dataDirFor(o.headless, file);
    if (auto error = resolveHosts(o.config, file, webUrl, storeHost, configUrl)) return {std::nullopt, refuse(*error)};
    if (o.config.caFile.empty()) o.config.caFile = configString(file, "caFile", "VANTORO_CA_FILE");
    if (o.adsSandbox.empty()) o.adsSandbox = configString(file, "adsSandbox", "VANTORO_ADS_SANDBOX");
    // Copied because the engine is handed only the `config` part of the options.
    o.config.offline = o.offline;
    if (*namesOpt) {
        std::vector<std::string> split;
        if (auto error = splitNames(names, split)) return {std::nullopt, refuse(*error)};
        o.names = std::move(split);
    }
    return {std::move(o), 0};
}

}  // namespace vantoro
