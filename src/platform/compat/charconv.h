// A double read the way std::from_chars reads one (the general format, whatever the locale), on every
// toolchain: the libc++ of Debian's Emscripten (13) reads integers only with from_chars.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace vantoro {

// All of `text` as a double; none when any of it is not part of the number, or the number is out of range.
#if defined(__cpp_lib_to_chars)
inline std::optional<double> wholeDouble(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
#else
// The C library reads it (Emscripten's, like musl, knows no other decimal point than '.'), once the text
// holds nothing that strtod takes and from_chars refuses: a blank, a plus sign in front, hexadecimal.
inline std::optional<double> wholeDouble(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}
#endif

}  // namespace vantoro
