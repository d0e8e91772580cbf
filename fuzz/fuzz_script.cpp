// parseScript on arbitrary text: a script is refused with a message naming file and line and no commands,
// or every command it yields stays inside the bounds that keep a run finite.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "fuzz_check.h"

namespace {

using vantoro::ScriptCommand;
using vantoro::ScriptOp;
using vantoro::fuzz::require;

constexpr std::string_view kFile = "fuzz.script";

// The finiteness test matters for infinity, which equals its own floor and would otherwise count
// as whole.
bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

bool singleWord(const std::string& name) { return !name.empty() && name.find_first_of(" \t#\n") == std::string::npos; }

// Every case returns, so only a value that matches no enumerator reaches the last line, where the
// check always fails.
void checkCommand(const ScriptCommand& c) {
    // Tested ahead of the switch so it also covers Type and Quit, which have no check of their
    // own.
    require(c.name.find('\n') == std::string::npos && c.text.find('\n') == std::string::npos,
            "an argument runs past its line");
    switch (c.op) {
        case ScriptOp::Frames:
            require(whole(c.x) && c.x >= 0 && c.x <= 10'000'000, "frame count out of bounds");
            return;
        case ScriptOp::Seconds:
            require(std::isfinite(c.x) && c.x >= 0 && c.x <= 200'000, "seconds out of bounds");
            return;
        case ScriptOp::TapAt:
        case ScriptOp::Pointer:
            require(std::isfinite(c.x) && std::isfinite(c.y) && std::abs(c.x) <= 1e6 && std::abs(c.y) <= 1e6,
                    "coordinates out of bounds");
            return;
        // The range is wider than a board: -3 passes, while 2.5 and 1001 fail.
        case ScriptOp::Drop: require(whole(c.x) && std::abs(c.x) <= 1000, "column out of bounds"); return;
        case ScriptOp::Key: require(c.name == "back" || c.name == "h", "a key other than back and h"); return;
        case ScriptOp::Tap:
        case ScriptOp::ExpectScene:
        case ScriptOp::ExpectActive:
        case ScriptOp::ExpectInactive:
            require(singleWord(c.name), "a name that is empty or holds a blank or a comment");
            return;
        // Unlike the single-word names above, these may hold blanks or a #; only a line break is
        // ruled out, by the first check.
        case ScriptOp::ExpectText:
        case ScriptOp::ExpectSetting:
        case ScriptOp::Dump:
        case ScriptOp::Screenshot: require(!c.name.empty(), "an empty name or file"); return;
        case ScriptOp::Type:
        case ScriptOp::Quit: return;
    }
    require(false, "an operation outside the enumeration");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto parsed = vantoro::parseScript(source, kFile);
    // The error text alone marks a refusal; an accepted script may still have no commands.
    if (!parsed.error.empty()) {
        require(parsed.commands.empty(), "a refused script still has commands");
        require(parsed.error.starts_with(std::string(kFile) + ":"), "the message does not name the file");
        return 0;
    }
    // One more than the line breaks, so "a\nb" gives 2 and an empty text gives 1. A final line
    // break also adds one, which leaves the bound one too high, never too low.
    const auto lines = static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n')) + 1;
    int previous = 0;
    for (const auto& command : parsed.commands) {
        require(command.line > previous, "line numbers do not increase");
        // The cast relies on the check before it: a negative line would turn into a huge unsigned
        // number.
        require(static_cast<std::size_t>(command.line) <= lines, "a line number past the end");
        previous = command.line;
        checkCommand(command);
    }
    return 0;
}
