// The flag table of docs/automation.md against the game's own --help: a flag added, renamed or dropped
// in the code shows here until the table says the same.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace {

using Options = std::set<std::string>;

// Every --option named in a text.
Options optionsIn(const std::string& text) {
    static const std::regex option("--[a-z][a-z0-9-]*[a-z0-9]");
    Options found;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) found.insert(it->str());
    return found;
}

// The first cell of a table row, its escaped pipes ("1\|2") kept inside it.
std::string firstCell(const std::string& row) {
    std::string cell;
    for (std::size_t i = 1; i < row.size() && row[i] != '|'; ++i) {
        if (row[i] == '\\' && i + 1 < row.size()) ++i;
        cell += row[i];
    }
    return cell;
}

// The options in the first column of the markdown table whose header starts "| flag |".
Options flagTableOptions(const std::string& markdown) {
    std::istringstream lines(markdown);
    std::string line;
    while (std::getline(lines, line) && !line.starts_with("| flag |")) {
    }
    Options found;
    while (std::getline(lines, line) && line.starts_with('|')) found.merge(optionsIn(firstCell(line)));
    return found;
}

// The options --help lists: the first word of each line that starts with a dash after its indent, as in
// "  -h,--help   Print ..."; the descriptions' mentions of other flags do not count.
Options helpOptions(const std::string& help) {
    std::istringstream lines(help);
    std::string line;
    Options found;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || start == 0 || line[start] != '-') continue;
        found.merge(optionsIn(line.substr(start, line.find(' ', start) - start)));
    }
    return found;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FlagTable, ReadsTheFirstColumnOfTheFlagTableOnly) {
    const std::string markdown =
        "Run it with `--headless` for tests.\n\n"
        "| flag | meaning |\n|---|---|\n"
        "| `-h`, `--help` | this list |\n"
        "| `--players 1\\|2` | the mode; see `--scene` |\n"
        "| `--fixed-dt S` | frame time |\n"
        "\n| command | effect |\n|---|---|\n| `--later` | another table |\n";
    EXPECT_EQ(flagTableOptions(markdown), (Options{"--help", "--players", "--fixed-dt"}));
}

TEST(FlagTable, ReadsTheOptionColumnOfTheHelp) {
    const std::string help =
        "Usage: vantoro [OPTIONS]\n\nOptions:\n"
        "  -h,--help                   Print this help message and exit\n"
        "  --density TEXT (Env:VANTORO_DENSITY)\n"
        "                              Screen pixels per logical pixel\n"
        "  --reachable TEXT:{yes,no}   Whether a network counts as up (--offline: never)\n";
    EXPECT_EQ(helpOptions(help), (Options{"--help", "--density", "--reachable"}));
}

TEST(FlagTable, ListsExactlyTheOptionsOfTheHelp) {
    const auto doc = std::filesystem::path(VANTORO_ASSETS).parent_path() / "docs" / "automation.md";
    const auto table = flagTableOptions(contentsOf(doc));
    ASSERT_FALSE(table.empty()) << doc << " has no table headed \"| flag | meaning |\"";
    const auto run = vantoro::test_support::runVantoro("--help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto help = helpOptions(run.output);
    ASSERT_FALSE(help.empty()) << run.output;
    for (const auto& option : help) EXPECT_TRUE(table.contains(option)) << option << " is missing from " << doc;
    for (const auto& option : table) EXPECT_TRUE(help.contains(option)) << option << " is not in vantoro --help";
}

}  // namespace
