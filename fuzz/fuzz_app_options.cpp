// The command line's --size and address parsing on arbitrary text: whatever parseSize, hostOf, baseUrl and
// webBaseUrl accept is well formed, a bare configuration host means https, plain http to the configuration
// server never reaches a host but this machine, and a web address keeps the scheme it was given.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_options.h"
#include "fuzz_check.h"

namespace {

using vantoro::fuzz::require;

// An empty text passes too, since nothing in it is a non-digit, so callers that need at least one
// digit test for emptiness themselves.
bool allDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// Leading zeros are dropped, so "007" gives 7. When the number overflows an int, from_chars leaves
// v untouched and the result is 0, which no accepted size can equal.
int valueOf(std::string_view digits) {
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

void checkSize(const std::string& text) {
    const auto size = vantoro::parseSize(text);
    if (!size) return;
    require(size->w >= 1 && size->w <= 16384 && size->h >= 1 && size->h <= 16384, "a size out of bounds");
    // The first x splits the text: "800x480" gives x = 3, w = "800" and h = "480". A second x
    // would land in h and fail the digit test.
    const auto x = text.find('x');
    const std::string_view w = std::string_view(text).substr(0, x);
    const std::string_view h = std::string_view(text).substr(x + 1);
    require(!w.empty() && !h.empty() && allDigits(w) && allDigits(h), "a size that is not WxH in digits");
    require(valueOf(w) == size->w && valueOf(h) == size->h, "a size other than the one written");
}

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool bracketCharacter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

// A name of letters, digits, dots and dashes or an IPv6 address in brackets, then an optional port.
void checkHostText(std::string_view host) {
    require(!host.empty() && host.size() <= 253, "a host that is empty or too long");
    std::string_view name = host;
    if (host.front() == '[') {
        const auto close = host.find(']');
        // close > 1 demands at least one character between the brackets: in "[]" the closing one
        // sits at index 1.
        require(close != std::string_view::npos && close > 1, "a bracketed host that is not closed");
        name = host.substr(0, close + 1);
        for (const char c : name.substr(1, name.size() - 2))
            require(bracketCharacter(c), "a bracketed host with a character that could reshape an address");
    } else {
        // Without a colon, find gives npos and the whole host is the name.
        name = host.substr(0, host.find(':'));
        require(!name.empty(), "a host without a name");
        for (const char c : name) require(nameCharacter(c), "a host with a character that could reshape an address");
    }
    // Whatever follows the name must be a port: "[::1]:8080" has a name of 5 characters, which
    // leaves ":8080". Text after a closing bracket that does not start with a colon fails below.
    const std::string_view port = host.substr(name.size());
    if (port.empty()) return;
    require(port.front() == ':' && port.size() >= 2 && port.size() <= 6 && allDigits(port.substr(1)),
            "a port that is not one to five digits");
}

void checkHost(std::string_view text) {
    const auto host = vantoro::hostOf(text);
    if (!host) return;
    checkHostText(*host);
    // Parsing the result again must change nothing. Both sides are optionals, so a host refused
    // the second time breaks this as well.
    require(vantoro::hostOf(*host) == host, "a host that is not its own host");
}

// localhost, [::1], or 127.A.B.C in four decimal parts of at most 255.
bool thisMachine(std::string_view name) {
    if (name == "localhost" || name == "[::1]") return true;
    int parts = 0;
    std::string_view rest = name;
    while (true) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        // The length is tested before valueOf runs, so the number has at most three digits and
        // cannot overflow.
        if (part.empty() || part.size() > 3 || !allDigits(part) || valueOf(part) > 255) return false;
        if (++parts == 1 && part != "127") return false;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // "127.1" stops at two parts and is refused; "127.0.0.1." is refused earlier, for its empty
    // fifth part.
    return parts == 4;
}

void checkBaseUrl(std::string_view text) {
    const auto base = vantoro::baseUrl(text);
    if (!base) return;
    const bool plain = base->starts_with("http://");
    require(plain || base->starts_with("https://"), "a base URL with a scheme other than http(s)");
    const std::string_view host = std::string_view(*base).substr(plain ? 7 : 8);
    checkHostText(host);
    if (plain) {
        // The port is cut off but the brackets stay, because thisMachine compares with "[::1]".
        // checkHostText has already made sure that the bracket closes.
        const std::string_view name =
            host.front() == '[' ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
        require(thisMachine(name), "plain http to a host other than this machine");
    }
    // This looks at the input, not the result, which has a scheme either way.
    if (text.find("://") == std::string_view::npos) require(!plain, "a bare host that does not mean https");
    require(vantoro::baseUrl(*base) == base, "a base URL that is not its own base URL");
}

void checkWebBaseUrl(std::string_view text) {
    const auto base = vantoro::webBaseUrl(text);
    if (!base) return;
    const bool secure = base->starts_with("https://");
    require(secure || base->starts_with("http://"), "a web address with a scheme other than http(s)");
    require(secure == text.starts_with("https://"), "a web address whose scheme is not the one given");
    checkHostText(std::string_view(*base).substr(secure ? 8 : 7));
    require(vantoro::webBaseUrl(*base) == base, "a web address that is not its own web address");
}

}  // namespace

// Every parser gets the same bytes, copied by length so that embedded zero bytes stay in the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSize(text);
    checkHost(text);
    checkBaseUrl(text);
    checkWebBaseUrl(text);
    return 0;
}
