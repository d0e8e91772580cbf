// The UTF-8 helpers on arbitrary bytes and limits: prefix never splits a character and holds
// min(limit, length) characters; popBack removes exactly one whole character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "platform/text/utf8.h"

namespace {

using vantoro::fuzz::require;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A cut at `at` splits no character when nothing follows it or what follows starts a character.
bool cleanCut(std::string_view s, std::size_t at) { return at == s.size() || !isContinuation(s[at]); }

void checkPrefix(std::string_view s, std::size_t maxChars) {
    const std::string_view p = vantoro::utf8::prefix(s, maxChars);
    require(p.data() == s.data() && p.size() <= s.size(), "prefix is not a prefix");
    require(cleanCut(s, p.size()), "prefix splits a character");
    require(vantoro::utf8::length(p) <= maxChars, "prefix holds more characters than asked");
    require(vantoro::utf8::length(p) == std::min(maxChars, vantoro::utf8::length(s)),
            "prefix stops short of the characters it could hold");
}

void checkPopBack(const std::string& s) {
    std::string popped = s;
    vantoro::utf8::popBack(popped);
    const std::size_t before = vantoro::utf8::length(s);
    require(s.starts_with(popped), "popBack changes more than the end");
    require(popped.empty() || cleanCut(s, popped.size()), "popBack splits a character");
    require(vantoro::utf8::length(popped) == (before == 0 ? 0 : before - 1), "popBack removes other than one");
    require(s.empty() || popped.size() < s.size(), "popBack removes nothing from a text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto maxChars = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::string text = input.ConsumeRemainingBytesAsString();
    checkPrefix(text, maxChars);
    checkPrefix(text, vantoro::utf8::length(text));
    checkPopBack(text);
    return 0;
}
