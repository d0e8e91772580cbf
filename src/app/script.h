// The automation script: one command a line, parsed up front so a bad line stops the run before it starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantoro {

enum class ScriptOp : std::uint8_t {
    Frames,
    Seconds,
    Tap,
    TapAt,
    Pointer,
    Drop,
    Key,
    Type,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectSetting,
    Dump,
    Screenshot,
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    int line = 0;
    std::string name;  // object, control, key or file
    std::string text;  // rest-of-line text
    double x = 0;      // count, seconds, column or coordinates
    double y = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: what is wrong", empty when the script is good
};

// A script larger than this is refused before it is read.
inline constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t{1024} * 1024;

[[nodiscard]] ScriptParse parseScript(std::string_view source, std::string_view fileName);

// Part of a script line as an error message quotes it: at most 200 bytes (never cutting a character), then
// "…", with control bytes written as \xNN so a message cannot move the terminal's cursor or hide text.
[[nodiscard]] std::string quotedFromScript(std::string_view text);

}  // namespace vantoro
