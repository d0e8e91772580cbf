// The command line's --size and address parsing on arbitrary text: whatever parseSize, hostOf and baseUrl
// accept is well formed, a bare host means https, and plain http never reaches a host but this machine.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_options.h"
#include "fuzz_check.h"

namespace {

using vantoro::fuzz::require;

bool allDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

int valueOf(std::string_view digits) {
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

void checkSize(const std::string& text) {
    const auto size = vantoro::parseSize(text);
    if (!size) return;
    require(size->w >= 1 && size->w <= 16384 && size->h >= 1 && size->h <= 16384, "a size out of bounds");
    const auto x = text.find('x');
    const std::string_view w = std::string_view(text).substr(0, x);
    const std::string_view h = std::string_view(text).substr(x + 1);
    require(!w.empty() && !h.empty() && allDigits(w) && allDigits(h), "a size that is not WxH in digits");
    require(valueOf(w) == size->w && valueOf(h) == size->h, "a size other than the one written");
}

bool hostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
}

void checkHostText(std::string_view host) {
    require(!host.empty() && host.size() <= 253, "a host that is empty or too long");
    require(host.front() != ':' && host.back() != ':', "a host that starts or ends with a colon");
    for (const char c : host) require(hostCharacter(c), "a host with a character that could reshape an address");
}

void checkHost(std::string_view text) {
    const auto host = vantoro::hostOf(text);
    if (!host) return;
    checkHostText(*host);
    require(vantoro::hostOf(*host) == host, "a host that is not its own host");
}

void checkBaseUrl(std::string_view text) {
    const auto base = vantoro::baseUrl(text);
    if (!base) return;
    const bool plain = base->starts_with("http://");
    require(plain || base->starts_with("https://"), "a base URL with a scheme other than http(s)");
    const std::string_view host = std::string_view(*base).substr(plain ? 7 : 8);
    checkHostText(host);
    if (plain) {
        const std::string_view name = host.substr(0, host.find(':'));
        require(name == "127.0.0.1" || name == "localhost", "plain http to a host other than this machine");
    }
    if (text.find("://") == std::string_view::npos) require(!plain, "a bare host that does not mean https");
    require(vantoro::baseUrl(*base) == base, "a base URL that is not its own base URL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSize(text);
    checkHost(text);
    checkBaseUrl(text);
    return 0;
}
