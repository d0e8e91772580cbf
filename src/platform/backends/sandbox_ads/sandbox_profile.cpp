/*
 * Turns the JSON text of a sandbox profile into a SandboxProfile, or into one error line that
 * names the source and the place of the fault. loadSandboxProfile reads the file and hands its
 * text to parseSandboxProfile, which parses the JSON and then walks it from root to network to
 * format. Each reader gets the dotted path of its value and throws BadValue on the first fault.
 * parseSandboxProfile catches that and returns a default profile with the error, so a half-filled
 * profile never leaves the walk.
 */
#include "platform/backends/sandbox_ads/sandbox_profile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

using nlohmann::json;

constexpr std::array kNetworks{AdNetworkKind::Velox, AdNetworkKind::AdColony, AdNetworkKind::Audience};
constexpr std::array kFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded};
// In the order of SandboxShow: readShow turns a position here into the enum and sandboxName turns
// the enum back into a position, so both lists must change together.
constexpr std::array<std::string_view, 3> kShowNames{"completed", "skipped", "failed"};

// A rejected value: `key` is the dotted path of the value in the file.
struct BadValue : std::runtime_error {
    // An empty key stands for the top level, which has no path to quote, so the message stands
    // alone.
    BadValue(const std::string& key, const std::string& what)
        : std::runtime_error(key.empty() ? what : "\"" + key + "\": " + what) {}
};

// Builds the path an error shows: "velox" and "banner" give "velox.banner", and an empty parent
// gives the key without a leading dot.
std::string joinKey(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

const json& expectObject(const json& value, const std::string& key) {
    if (!value.is_object()) throw BadValue(key, "expected an object");
    return value;
}

// A misspelt key would otherwise leave its default in force without a word. Every key a reader
// looks up must also be in its `known` list, or files that use it are rejected.
void rejectUnknownKeys(const json& object, const std::string& key, std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : object.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            throw BadValue(joinKey(key, name), "unknown key");
        }
    }
}

// Delays may be zero, for an answer with no wait; time-outs and lengths pass `zeroAllowed` as
// false. The type is tested first because get<double> throws nlohmann's own exception on a string
// or an object, which parseSandboxProfile does not catch around the walk.
double readSeconds(const json& value, const std::string& key, bool zeroAllowed) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) throw BadValue(key, "expected a number of seconds");
    const double seconds = value.get<double>();
    if (seconds < 0.0 || (!zeroAllowed && seconds == 0.0)) {
        throw BadValue(key, zeroAllowed ? "expected zero or more seconds" : "expected more than zero seconds");
    }
    return seconds;
}

// Booleans are shorthand for the two ends of the range: true is 1.0 and false is 0.0. A number
// such as 0.25 is kept as it is, while 1.5 falls through to the error.
double readFill(const json& value, const std::string& key) {
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number()) {
        const double chance = value.get<double>();
        if (chance >= 0.0 && chance <= 1.0) return chance;
    }
    throw BadValue(key, "expected true, false or a chance between 0 and 1");
}

// An empty result means the network never answers, which decideLoad turns into a time-out. Any
// other string gets a message that mentions "never", where readSeconds would ask only for a
// number.
std::optional<double> readLoadDelay(const json& value, const std::string& key) {
    if (value.is_string() && value.get<std::string>() == "never") return std::nullopt;
    if (value.is_string()) throw BadValue(key, "expected a number of seconds or \"never\"");
    return readSeconds(value, key, true);
}

SandboxShow readShow(const json& value, const std::string& key) {
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        const auto it = std::find(kShowNames.begin(), kShowNames.end(), text);
        if (it != kShowNames.end()) return static_cast<SandboxShow>(it - kShowNames.begin());
    }
    throw BadValue(key, R"(expected "completed", "skipped" or "failed")");
}

void readInit(const json& value, const std::string& key, SandboxInitProfile& init) {
    rejectUnknownKeys(expectObject(value, key), key, {"delay", "fail"});
    // The contains test is needed because operator[] on a const json must not be given a missing
    // key. An absent key leaves the default already in `init`.
    if (value.contains("delay")) init.delay = readSeconds(value["delay"], joinKey(key, "delay"), true);
    if (!value.contains("fail")) return;
    if (!value["fail"].is_boolean()) throw BadValue(joinKey(key, "fail"), "expected true or false");
    init.fail = value["fail"].get<bool>();
}

// Writes only the keys present over what `format` holds, so a banner entry with just "fill" keeps
// the banner's own 10 second time-out.
void readFormat(const json& value, const std::string& key, SandboxFormatProfile& format) {
    rejectUnknownKeys(expectObject(value, key), key, {"fill", "loadDelay", "timeout", "show", "length"});
    if (value.contains("fill")) format.fill = readFill(value["fill"], joinKey(key, "fill"));
    if (value.contains("loadDelay")) format.loadDelay = readLoadDelay(value["loadDelay"], joinKey(key, "loadDelay"));
    if (value.contains("timeout")) format.timeout = readSeconds(value["timeout"], joinKey(key, "timeout"), false);
    if (value.contains("show")) format.show = readShow(value["show"], joinKey(key, "show"));
    if (value.contains("length")) format.length = readSeconds(value["length"], joinKey(key, "length"), false);
}

void readNetwork(const json& value, const std::string& key, SandboxNetworkProfile& network) {
    rejectUnknownKeys(expectObject(value, key), key, {"init", "banner", "interstitial", "rewarded"});
    if (value.contains("init")) readInit(value["init"], joinKey(key, "init"), network.init);
    // The format's name is its key in the file and its enum value is its index in the array, so
    // kFormats, the formatName strings and the known keys above have to agree.
    for (const AdFormat format : kFormats) {
        const std::string name(formatName(format));
        if (value.contains(name))
            readFormat(value[name], joinKey(key, name), network.formats[static_cast<std::size_t>(format)]);
    }
}

// The parser stores whole numbers without a minus sign as unsigned, so most seeds take the first
// test; -0 is stored as signed and passes the second. A seed written 1.0 is a floating-point
// number and is rejected, as is -1.
std::uint64_t readSeed(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
    throw BadValue("seed", "expected a whole number, zero or more");
}

SandboxProfile readProfile(const json& root) {
    SandboxProfile profile;
    if (!root.is_object()) throw BadValue("", "expected an object at the top level");
    rejectUnknownKeys(root, "", {"seed", "velox", "adcolony", "audience"});
    if (root.contains("seed")) profile.seed = readSeed(root["seed"]);
    for (const AdNetworkKind network : kNetworks) {
        const std::string name(networkName(network));
        if (root.contains(name)) readNetwork(root[name], name, profile.networks[static_cast<std::size_t>(network)]);
    }
    return profile;
}

std::size_t lineOf(std::string_view text, std::size_t byte) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
    return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
}

}  // namespace

std::string_view sandboxName(SandboxShow show) { return kShowNames[static_cast<std::size_t>(show)]; }

SandboxProfileResult parseSandboxProfile(std::string_view text, std::string_view source) {
    const std::string prefix = "sandbox profile " + std::string(source) + ": ";
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // nlohmann counts the byte after the fault; one back keeps a fault at a line's end on that line.
        const std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        return {.profile = {}, .error = prefix + "line " + std::to_string(lineOf(text, byte)) + ": not valid JSON"};
    } catch (const json::out_of_range&) {
        // A number beyond what a double holds (1e400) is refused by the parser itself, with no position.
        return {.profile = {}, .error = prefix + "a number is too large"};
    }
    try {
        return {.profile = readProfile(root), .error = std::nullopt};
    } catch (const BadValue& e) {
        // The message reads like: sandbox profile p.json: "velox.init.delay": expected zero or
        // more seconds.
        return {.profile = {}, .error = prefix + e.what()};
    }
}

SandboxProfile loadSandboxProfile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        spdlog::error("sandbox profile {}: cannot be read; the built-in default is used", path);
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file leaves `text` empty, which the parser refuses, so it is logged and yields the
    // default like other invalid JSON.
    auto result = parseSandboxProfile(text.str(), path);
    if (result.error) spdlog::error("{}; the built-in default is used", *result.error);
    return result.profile;
}

std::string SandboxFormatProfile::timeoutMessage(std::string_view what) const {
    std::ostringstream text;
    // The stream prints a whole number of seconds without decimals, so a time-out of 30.0 reads
    // "the load timed out after 30 s".
    text << "the " << what << " timed out after " << timeout << " s";
    return text.str();
}

}  // namespace vantoro
