// How the sandbox ad networks behave: per network its initialisation and, per format, fill, load delay,
// time-out and show outcome. Read from a JSON file; every key is optional and falls back to the default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_kinds.h"

namespace vantoro {

enum class SandboxShow { Completed, Skipped, Failed };

// The name the profile file and the dump use: "completed", "skipped", "failed". The networks and formats go
// by their own names ("velox", "banner", ...).
[[nodiscard]] std::string_view sandboxName(SandboxShow show);

struct SandboxInitProfile {
    double delay = 0.3;
    bool fail = false;

    bool operator==(const SandboxInitProfile&) const = default;
};

struct SandboxFormatProfile {
    double fill = 1.0;                      // chance of an ad: true is 1, false is 0
    std::optional<double> loadDelay = 0.5;  // none: the network never answers, so its time-out does
    double timeout = 30.0;
    SandboxShow show = SandboxShow::Completed;
    double length = 5.0;  // seconds a completed full-screen ad runs before it offers close

    // When the sandbox player skips an ad whose show is "skipped".
    static constexpr double kSkipAfter = 1.0;
    // The message of a load the network never answered.
    [[nodiscard]] std::string timeoutMessage(std::string_view what) const;

    bool operator==(const SandboxFormatProfile&) const = default;
};

struct SandboxNetworkProfile {
    SandboxInitProfile init;
    std::array<SandboxFormatProfile, 3> formats{SandboxFormatProfile{.timeout = 10.0}, SandboxFormatProfile{},
                                                SandboxFormatProfile{}};

    [[nodiscard]] const SandboxFormatProfile& format(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }

    bool operator==(const SandboxNetworkProfile&) const = default;
};

struct SandboxProfile {
    std::uint64_t seed = 1;
    std::array<SandboxNetworkProfile, 3> networks{};

    [[nodiscard]] const SandboxNetworkProfile& network(AdNetworkKind n) const {
        return networks[static_cast<std::size_t>(n)];
    }

    bool operator==(const SandboxProfile&) const = default;
};

struct SandboxProfileResult {
    SandboxProfile profile;
    std::optional<std::string> error;  // set when the text was rejected and `profile` is the default
};

// A malformed text, an unknown key or a bad value rejects the whole profile: half a profile would
// test something nobody wrote down. `source` names the file in the error.
[[nodiscard]] SandboxProfileResult parseSandboxProfile(std::string_view text, std::string_view source);
// Reads and parses `path`; a rejected or unreadable file logs one error line and yields the default.
[[nodiscard]] SandboxProfile loadSandboxProfile(const std::string& path);

}  // namespace vantoro
