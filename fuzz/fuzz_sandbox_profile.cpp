// The sandbox ad networks' behaviour profile on arbitrary bytes: a rejected text yields the default profile
// and a message naming the file; an accepted one holds only values the networks can act on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/backends/sandbox_ads/sandbox_profile.h"

namespace {

using vantoro::fuzz::require;

void checkAccepted(const vantoro::SandboxProfile& profile) {
    for (const auto& network : profile.networks) {
        require(std::isfinite(network.init.delay) && network.init.delay >= 0, "an initialisation delay out of range");
        for (const auto& f : network.formats) {
            require(f.fill >= 0 && f.fill <= 1, "a fill chance outside 0 to 1");
            require(!f.loadDelay || (std::isfinite(*f.loadDelay) && *f.loadDelay >= 0), "a load delay out of range");
            require(std::isfinite(f.timeout) && f.timeout >= 0, "a time-out out of range");
            require(std::isfinite(f.length) && f.length >= 0, "an ad length out of range");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = vantoro::parseSandboxProfile(text, "profile.json");
    if (result.error) {
        require(result.error->find("profile.json") != std::string::npos, "a message that does not name the file");
        require(result.profile == vantoro::SandboxProfile{}, "a rejected profile that is not the default");
    } else {
        checkAccepted(result.profile);
    }
    return 0;
}
