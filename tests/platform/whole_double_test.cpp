/*
 * Runs wholeDouble over a table of texts, where an empty optional marks one that must be refused
 * because it is not a number from its first character to its last.
 */
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "platform/compat/charconv.h"

using namespace vantoro;

// The same answers from std::from_chars (the host) and from the C library's reading (the web build).
TEST(WholeDouble, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // "1e400" is well formed but beyond the range of a double, so it is refused and not read as
    // infinity.
    const Case cases[] = {
        {"0.5", 0.5},
        {"-2", -2},
        {"1e3", 1000},
        {".25", 0.25},
        {"7.", 7},
        {"inf", std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"2s", std::nullopt},
        {"e3", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeDouble(c.text), c.expected) << '"' << c.text << '"';
}
