// What a browser says about the device it runs on, read into the device facts the ad engine sends: the
// system and its version, the model, the language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/system_language.h"

namespace vantoro {

struct BrowserFacts {
    std::string userAgent;               // navigator.userAgent
    std::vector<std::string> languages;  // navigator.languages, most wanted first
    int maxTouchPoints = 0;              // navigator.maxTouchPoints: an iPad says it is a Mac
    // The client hints (navigator.userAgentData) where the browser gives them; Chrome's user agent
    // string hides the Android version and model behind fixed ones.
    std::string hintPlatform;         // "Android", "Windows", ...
    std::string hintPlatformVersion;  // "14.0.0"
    std::string hintModel;            // "Pixel 8"
};

struct DeviceDescription {
    std::string operatingSystem;  // "Android 14", "iOS 17.2", "Linux x86_64"
    std::string model;            // "Pixel 8", "iPhone", "Desktop"

    friend bool operator==(const DeviceDescription&, const DeviceDescription&) = default;
};

[[nodiscard]] DeviceDescription describeDevice(const BrowserFacts& facts);

// The language the player reads first, from a list of BCP 47 tags ("pt-BR", "zh-Hant-TW").
[[nodiscard]] SystemLanguage browserLanguage(const std::vector<std::string>& languages);

}  // namespace vantoro
