/*
 * Finds character boundaries by taking each byte not of the form 10xxxxxx as the start of a
 * character.
 */
#include "platform/text/utf8.h"

namespace vantoro::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string_view prefix(std::string_view s, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // The cut falls where the next character starts, so the last one kept retains its
        // continuation bytes: one character of "éa" is two bytes.
        if (chars == maxChars) return s.substr(0, i);
        ++chars;
    }
    return s;
}

void popBack(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!isContinuation(c)) return;
    }
}

}  // namespace vantoro::utf8
