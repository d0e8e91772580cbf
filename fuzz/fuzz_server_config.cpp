// The configuration server's config-file checker on arbitrary bytes: a bad file is refused with a
// ConfigError and a message, never another exception; an accepted one holds only values the server can serve.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "server_config.h"

namespace {

using vantoro::fuzz::require;

bool printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

bool onlyOf(std::string_view text, std::string_view extra) {
    for (const char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && extra.find(c) == std::string_view::npos) return false;
    }
    return true;
}

void checkAccepted(const vantoro::ServerConfig& config) {
    require(!config.storeHost.empty() && onlyOf(config.storeHost, ".-:"), "a store host that is not a host");
    require(!config.developer.empty() && printable(config.developer), "a developer that is empty or not printable");
    for (const auto& [id, package] : config.apps) {
        require(!id.empty() && printable(id), "an app id that is empty or not printable");
        require(!package.empty() && onlyOf(package, "._"), "a package id with a character it may not hold");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        checkAccepted(vantoro::parseServerConfig(text));
    } catch (const vantoro::ConfigError& e) {
        require(*e.what() != '\0', "a refusal without a message");
    }
    return 0;
}
