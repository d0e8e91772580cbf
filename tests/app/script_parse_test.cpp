/*
 * Passes script text straight to parseScript and inspects the result, with no engine or window
 * involved. A good script gives an empty error and its commands in order; a bad one gives an error
 * that starts with the script's name and line number, and no commands. The second argument
 * supplies that name. The later tests feed in raw bytes, a byte order mark and terminal control
 * codes, which must end in a normal result or a bounded, printable message.
 */
#include <gtest/gtest.h>

#include "app/script.h"

using namespace vantoro;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    const auto s = parseScript(
        "# a comment\n"
        "frames 3\n"
        "seconds 0.5  # trailing comment\n"
        "\n"
        "tap reset_btn\n"
        "tap-at 10 20.5\n"
        "pointer 1 2\n"
        "drop 4\n"
        "key back\n"
        "type Zoë #1\n"
        "expect-scene game\n"
        "expect-active gameOver_prompt\n"
        "expect-inactive main_btn\n"
        "expect-text playersName 's turn\n"
        "expect-setting isPrivacyPolicy 1\n"
        "dump out dir/state.json\n"
        "screenshot shot.png\r\n"
        "quit\n",
        "s.txt");
    ASSERT_EQ(s.error, "");
    // Eighteen lines give sixteen commands, because the comment line and the blank one yield none.
    ASSERT_EQ(s.commands.size(), 16u);
    EXPECT_EQ(s.commands[0].op, ScriptOp::Frames);
    EXPECT_EQ(s.commands[0].x, 3);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].x, 0.5);
    EXPECT_EQ(s.commands[2].name, "reset_btn");
    EXPECT_EQ(s.commands[3].x, 10);
    EXPECT_EQ(s.commands[3].y, 20.5);
    EXPECT_EQ(s.commands[5].x, 4);
    EXPECT_EQ(s.commands[7].text, "Zoë #1");  // free text keeps its '#'
    EXPECT_EQ(s.commands[11].name, "playersName");
    EXPECT_EQ(s.commands[11].text, "'s turn");
    EXPECT_EQ(s.commands[12].text, "1");
    // A file name runs to the end of the line, spaces included.
    EXPECT_EQ(s.commands[13].name, "out dir/state.json");
    // The script ends this line with \r\n; a carriage return left in place would become part of
    // the file name.
    EXPECT_EQ(s.commands[14].name, "shot.png");
    EXPECT_EQ(s.commands[15].op, ScriptOp::Quit);
}

// The space after the command or name marks an empty text as given. A bare "expect-text" is an
// error instead, as the table below shows.
TEST(ScriptParse, EmptyTextIsKept) {
    const auto s = parseScript("expect-text winningText \ntype \n", "s");
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.commands[0].text, "");
    EXPECT_EQ(s.commands[1].text, "");
}

TEST(ScriptParse, BadLinesAreNamedWithTheirLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "s:2: unknown command 'jump'"},
        {"frames", "s:2: 'frames' expects a whole number of frames from 0 to 10000000"},
        {"frames -1", "s:2: 'frames' expects a whole number of frames from 0 to 10000000"},
        {"frames 2.5", "s:2: 'frames' expects a whole number of frames from 0 to 10000000"},
        {"frames 1e12", "s:2: 'frames' expects a whole number of frames from 0 to 10000000"},
        {"frames nan", "s:2: 'frames' expects a whole number of frames from 0 to 10000000"},
        {"seconds x", "s:2: 'seconds' expects a number of seconds from 0 to 200000"},
        {"tap", "s:2: 'tap' expects one name"},
        {"tap a b", "s:2: 'tap' expects one name"},
        {"tap-at 1", "s:2: 'tap-at' expects two pixel coordinates X Y"},
        {"pointer 1 inf", "s:2: 'pointer' expects two pixel coordinates X Y"},
        {"drop 1.5", "s:2: 'drop' expects a board column number"},
        {"key home",
         "s:2: 'key' knows only the keys back, left, right, down, enter, space, tab, 1, 2, 3, 4, 5, 6, 7, ctrl+z, h, "
         "f1"},
        {"expect-text", "s:2: 'expect-text' expects a name and a text"},
        {"dump", "s:2: 'dump' expects a file name"},
        {"quit now", "s:2: 'quit' takes no arguments"},
    };
    for (const auto& c : cases) {
        const auto s = parseScript(std::string("frames 1\n") + c.line + "\n", "s");
        EXPECT_EQ(s.error, c.error) << c.line;
        EXPECT_TRUE(s.commands.empty()) << c.line;
    }
}

TEST(ScriptParse, ArbitraryBytesNeverCrash) {
    std::string junk;
    // 7919 is odd, so its multiples modulo 256 pass through all byte values; 4096 steps give each
    // of them 16 times, the same on each run.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    const auto s = parseScript(junk, "junk");
    EXPECT_FALSE(s.error.empty());
}

TEST(ScriptParse, SkipsAByteOrderMarkBeforeTheFirstCommand) {
    // The mark is a separate literal because a hex escape takes in all the hex digits that follow:
    // joined up, the "f" of "frames" would become part of \xBF.
    const auto s = parseScript(
        "\xEF\xBB\xBF"
        "frames 2\nquit\n",
        "bom.txt");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].op, ScriptOp::Frames);
}

// A hostile line can neither flood the terminal nor drive it: the message quotes a bounded, escaped part.
TEST(ScriptParse, AnErrorQuotesAtMostTwoHundredBytesOfTheLineWithControlBytesEscaped) {
    // This is the terminal sequence that clears the screen. Padding it with two-byte characters
    // makes a cut at a fixed byte count able to split one.
    std::string word = "\x1b[2J";
    while (word.size() < 5000) word += "é";
    const auto s = parseScript(word + "\n", "evil.txt");
    ASSERT_FALSE(s.error.empty());
    // The limit leaves about a hundred bytes for the script name and the wording around the quoted
    // part.
    EXPECT_LT(s.error.size(), 300u);
    EXPECT_EQ(s.error.find('\x1b'), std::string::npos);
    EXPECT_NE(s.error.find("\\x1b[2J"), std::string::npos) << s.error;
    EXPECT_NE(s.error.find("é\u2026'"), std::string::npos) << "cut between characters, never inside one";
}
