/*
 * Turns script text into a list of commands, or into one error that names the file and line. Each
 * line is split at its first space; the word before it is looked up in a table that gives the
 * operation and the shape of its arguments, and that shape decides how the rest is read and
 * checked. Parsing works on views into the source, but a command keeps its own copies, so the
 * result may outlive the text. Ranges are checked here, so the runner can convert the numbers
 * without checking them again.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/compat/charconv.h"
#include "platform/input/key_names.h"

namespace vantoro {

namespace {

// Bounds that keep every script finite: at the default 60 frames a second, about two days of play.
constexpr double kMaxFrames = 10'000'000;
constexpr double kMaxSeconds = 200'000;
// Within this range a float still holds each whole pixel exactly, which matters because the runner
// narrows coordinates to float.
constexpr double kMaxCoordinate = 1'000'000;

struct Line {
    std::string_view command;
    std::string_view rest;  // after the single space that ends the command
};

// Only a space ends the command, and only one is taken: "type  hi" with two spaces leaves " hi" as
// the text. Without a space the rest is empty.
Line split(std::string_view s) {
    const auto space = s.find(' ');
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), s.substr(space + 1)};
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// For commands without free text, a trailing "# ..." is a comment.
std::string_view stripComment(std::string_view s) {
    // The mark counts even inside a word, so "tap Play#2" names "Play".
    const auto hash = s.find('#');
    return trim(hash == std::string_view::npos ? s : s.substr(0, hash));
}

std::optional<double> number(std::string_view s) {
    const auto v = wholeDouble(s);
    // NaN must not get through: its comparisons are false, so a check such as "below 0 or above
    // the limit" would accept it.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    // Trimming on each round skips runs of blanks, so "10  20" gives two words and no empty one
    // between them.
    while (!(s = trim(s)).empty()) {
        const auto end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        // The last word has no blank after it; going on would remove a prefix longer than the
        // view.
        if (end == std::string_view::npos) break;
        s.remove_prefix(end);
    }
    return out;
}

// The shape of what follows a command word; operations that read their arguments alike share one.
enum class Args : std::uint8_t { None, Count, Seconds, Name, Point, Column, Key, Text, NameText, Path };

struct CommandShape {
    ScriptOp op;
    Args args;
};

// Built once, on the first call. A new command needs its ScriptOp, an entry here and a case in the
// runner's startCommand.
const std::map<std::string_view, CommandShape>& table() {
    static const std::map<std::string_view, CommandShape> t{
        {"frames", {ScriptOp::Frames, Args::Count}},
        {"seconds", {ScriptOp::Seconds, Args::Seconds}},
        {"tap", {ScriptOp::Tap, Args::Name}},
        {"tap-at", {ScriptOp::TapAt, Args::Point}},
        {"pointer", {ScriptOp::Pointer, Args::Point}},
        {"drop", {ScriptOp::Drop, Args::Column}},
        {"key", {ScriptOp::Key, Args::Key}},
        {"type", {ScriptOp::Type, Args::Text}},
        {"expect-scene", {ScriptOp::ExpectScene, Args::Name}},
        {"expect-active", {ScriptOp::ExpectActive, Args::Name}},
        {"expect-inactive", {ScriptOp::ExpectInactive, Args::Name}},
        {"expect-text", {ScriptOp::ExpectText, Args::NameText}},
        {"expect-setting", {ScriptOp::ExpectSetting, Args::NameText}},
        {"dump", {ScriptOp::Dump, Args::Path}},
        {"screenshot", {ScriptOp::Screenshot, Args::Path}},
        {"quit", {ScriptOp::Quit, Args::None}},
    };
    return t;
}

// Fills `cmd` from the text after the command word; returns what is wrong, or empty.
std::string readArgs(Args args, std::string_view rest, ScriptCommand& cmd) {
    // The messages are worded to follow the quoted command, as in "'frames' expects a whole
    // number".
    switch (args) {
        case Args::None: return stripComment(rest).empty() ? "" : "takes no arguments";
        case Args::Count: {
            const auto w = words(stripComment(rest));
            const auto n = w.size() == 1 ? number(w[0]) : std::nullopt;
            // The missing value is tested first, as the other tests read it. 2.5 fails because its
            // floor is 2; 0 is accepted and plays no frame.
            if (!n || *n < 0 || *n != std::floor(*n) || *n > kMaxFrames)
                return "expects a whole number of frames from 0 to 10000000";
            cmd.x = *n;
            return "";
        }
        case Args::Seconds: {
            const auto w = words(stripComment(rest));
            const auto n = w.size() == 1 ? number(w[0]) : std::nullopt;
            if (!n || *n < 0 || *n > kMaxSeconds) return "expects a number of seconds from 0 to 200000";
            cmd.x = *n;
            return "";
        }
        case Args::Name: {
            const auto w = words(stripComment(rest));
            if (w.size() != 1) return "expects one name";
            cmd.name = std::string(w[0]);
            return "";
        }
        case Args::Point: {
            const auto w = words(stripComment(rest));
            const auto x = w.size() == 2 ? number(w[0]) : std::nullopt;
            const auto y = w.size() == 2 ? number(w[1]) : std::nullopt;
            // Negative values pass, so a script may point outside the window.
            if (!x || !y || std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate)
                return "expects two pixel coordinates X Y";
            cmd.x = *x;
            cmd.y = *y;
            return "";
        }
        case Args::Column: {
            const auto w = words(stripComment(rest));
            const auto c = w.size() == 1 ? number(w[0]) : std::nullopt;
            // Negative columns pass too; whether the board has such a column is not checked here.
            if (!c || *c != std::floor(*c) || std::abs(*c) > 1000) return "expects a board column number";
            cmd.x = *c;
            return "";
        }
        case Args::Key: {
            const auto w = words(stripComment(rest));
            // Checking the key here puts a misspelt one among the errors found before the run
            // starts.
            if (w.size() != 1 || !keyNamed(w[0])) {
                std::string known;
                for (std::string_view name : keyNames()) known += (known.empty() ? "" : ", ") + std::string(name);
                return "knows only the keys " + known;
            }
            cmd.name = std::string(w[0]);
            return "";
        }
        case Args::Text:
            // Free text keeps its "#" and its blanks, since both may be part of what is typed.
            cmd.text = std::string(rest);
            if (!cmd.text.empty() && cmd.text.back() == '\r') cmd.text.pop_back();
            return "";
        case Args::NameText: {
            // "expect-text Score 3 wins" gives the name "Score" and the text "3 wins", so a name
            // cannot hold a space. A name alone is accepted and expects an empty text. A second
            // space after the command word makes the name empty and is an error.
            const auto [name, text] = split(rest);
            if (trim(name).empty()) return "expects a name and a text";
            cmd.name = std::string(trim(name));
            cmd.text = std::string(text);
            if (!cmd.text.empty() && cmd.text.back() == '\r') cmd.text.pop_back();
            return "";
        }
        case Args::Path: {
            // The whole rest of the line is the path, so it may hold spaces and "#" but not begin
            // or end with a blank.
            const auto path = trim(rest);
            if (path.empty()) return "expects a file name";
            cmd.name = std::string(path);
            return "";
        }
    }
    return "";
}

}  // namespace

std::string quotedFromScript(std::string_view text) {
    constexpr std::size_t kMaxQuoted = 200;
    // The limit counts bytes before escaping. If a three-byte character starts at byte 199, the
    // cut moves from 200 back to 199 and drops it whole.
    std::size_t end = std::min(text.size(), kMaxQuoted);
    // Back to the start of a character, so a cut never leaves half of one.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out;
    for (const char c : text.substr(0, end)) {
        // Where char is signed, the bytes of a non-ASCII character are negative and would pass for
        // control bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // Byte 0x1B has the halves 1 and 11 and is written \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    if (end < text.size()) out += "\u2026";
    return out;
}

ScriptParse parseScript(std::string_view source, std::string_view fileName) {
    ScriptParse out;
    int lineNo = 0;
    // An editor's byte-order mark is not part of the first command.
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
    while (!source.empty()) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++lineNo;
        const auto nl = source.find('\n');
        std::string_view raw = source.substr(0, nl);
        // A newline at the very end leaves nothing, so it does not start another line.
        source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Leading blanks are not part of a command; trailing ones may be part of a text.
        while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
        if (raw.empty() || raw.front() == '#') continue;

        const auto [word, rest] = split(raw);
        // Parsing stops at the first error, and the commands read so far are dropped so that half
        // a script is not run.
        auto fail = [&](const std::string& why) {
            out.error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + why;
            out.commands.clear();
            return out;
        };
        // The word can still end in a tab, as split stops only at a space. A tab in place of the
        // space stays inside the word, and the command is then unknown.
        const auto it = table().find(trim(word));
        if (it == table().end()) return fail("unknown command '" + quotedFromScript(trim(word)) + "'");
        ScriptCommand cmd;
        cmd.op = it->second.op;
        cmd.line = lineNo;
        if (auto why = readArgs(it->second.args, rest, cmd); !why.empty())
            return fail("'" + quotedFromScript(trim(word)) + "' " + why);
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace vantoro
