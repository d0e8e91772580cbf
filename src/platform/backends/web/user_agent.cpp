#include "platform/backends/web/user_agent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace vantoro {

namespace {

// The text between `from` and the first of `ends` after it; none when `from` is absent.
std::optional<std::string> after(std::string_view text, std::string_view from, std::string_view ends) {
    const auto start = text.find(from);
    if (start == std::string_view::npos) return std::nullopt;
    auto rest = text.substr(start + from.size());
    return std::string(rest.substr(0, rest.find_first_of(ends)));
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "17_2_1" and "14.0.0" as "17.2.1" and "14": zeros at the end say nothing.
std::string version(std::string text) {
    std::replace(text.begin(), text.end(), '_', '.');
    while (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// The fixed model Chrome puts in its reduced user agent, and the words that are no model.
bool isPlaceholderModel(std::string_view model) {
    constexpr std::array kPlaceholders{std::string_view{"K"}, std::string_view{"Mobile"}, std::string_view{"Tablet"},
                                       std::string_view{"wv"}, std::string_view{""}};
    return std::find(kPlaceholders.begin(), kPlaceholders.end(), model) != kPlaceholders.end();
}

// "en-us", "de": a language where some browsers put the model.
bool isLanguageTag(std::string_view field) {
    const auto letters = [](std::string_view s) {
        return s.size() == 2 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    return letters(field) ||
           (field.size() == 5 && field[2] == '-' && letters(field.substr(0, 2)) &&
            std::isalpha(static_cast<unsigned char>(field[3])) && std::isalpha(static_cast<unsigned char>(field[4])));
}

// The first parenthesised part of the user agent, where the system is: "Linux; Android 14; Pixel 8".
std::string_view systemPart(std::string_view ua) {
    const auto open = ua.find('(');
    if (open == std::string_view::npos) return {};
    const auto close = ua.find(')', open);
    return ua.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
}

std::vector<std::string> fields(std::string_view part) {
    std::vector<std::string> out;
    while (!part.empty()) {
        const auto end = part.find(';');
        out.push_back(trimmed(part.substr(0, end)));
        if (end == std::string_view::npos) break;
        part.remove_prefix(end + 1);
    }
    return out;
}

DeviceDescription android(const BrowserFacts& facts, const std::vector<std::string>& parts) {
    DeviceDescription d{"Android", "Android device"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].starts_with("Android")) continue;
        d.operatingSystem = trimmed(parts[i]);
        // Chrome: "Linux; Android 14; Pixel 8"; older browsers put the language first ("en-us; SM-T530
        // Build/KOT49H").
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (isLanguageTag(parts[j])) continue;
            const std::string model = parts[j].substr(0, parts[j].find(" Build/"));
            if (!isPlaceholderModel(model) && !model.starts_with("rv:")) d.model = model;
            break;
        }
        break;
    }
    if (facts.hintPlatform == "Android" && !facts.hintPlatformVersion.empty())
        d.operatingSystem = "Android " + version(facts.hintPlatformVersion);
    if (!isPlaceholderModel(facts.hintModel)) d.model = facts.hintModel;
    return d;
}

DeviceDescription apple(std::string_view ua, std::string_view device) {
    const std::string system = device == "iPhone" || device == "iPod" ? "iOS" : "iPadOS";
    const std::string model = device == "iPod" ? "iPod touch" : std::string(device);
    // "CPU iPhone OS 17_2 like Mac OS X", "CPU OS 17_2 like Mac OS X"; an iPad that says it is a Mac
    // gives its version only as Safari's.
    auto os = after(ua, "CPU iPhone OS ", " ;)");
    if (!os) os = after(ua, "CPU OS ", " ;)");
    if (!os) os = after(ua, "Version/", " ;)");
    return {os && !os->empty() ? system + " " + version(*os) : system, model};
}

DeviceDescription desktop(std::string_view ua, const std::vector<std::string>& parts) {
    const auto has = [&](std::string_view word) { return ua.find(word) != std::string_view::npos; };
    if (has("CrOS")) return {"ChromeOS", "Chromebook"};
    if (const auto windows = after(ua, "Windows NT ", ";)")) return {"Windows NT " + *windows, "Desktop"};
    if (const auto mac = after(ua, "Mac OS X ", ";)")) return {"macOS " + version(*mac), "Desktop"};
    for (const auto& part : parts)
        if (part.starts_with("Linux")) return {part, "Desktop"};
    if (has("Linux")) return {"Linux", "Desktop"};
    return {"Unknown", "Unknown"};
}

}  // namespace

DeviceDescription describeDevice(const BrowserFacts& facts) {
    const std::string_view ua = facts.userAgent;
    const auto parts = fields(systemPart(ua));
    const auto has = [&](std::string_view word) { return ua.find(word) != std::string_view::npos; };
    if (has("Android")) return android(facts, parts);
    for (std::string_view device : {"iPhone", "iPad", "iPod"})
        if (has(device)) return apple(ua, device);
    // iPadOS asks for desktop pages as a Mac; no Mac has a touch screen.
    if (has("Macintosh") && facts.maxTouchPoints > 1) return apple(ua, "iPad");
    return desktop(ua, parts);
}

SystemLanguage browserLanguage(const std::vector<std::string>& languages) {
    if (languages.empty()) return SystemLanguage::Unknown;
    // The system's reader takes POSIX names, where a region follows an underscore.
    std::string locale = languages.front();
    std::replace(locale.begin(), locale.end(), '-', '_');
    return languageFromLocale(locale);
}

}  // namespace vantoro
