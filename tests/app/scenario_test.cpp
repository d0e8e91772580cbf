// The real binary driven by scripts, as QA would drive it.
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"

using namespace vantoro::test_support;

namespace {

std::string textIn(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o.contains("text")) return o["text"].get<std::string>();
    return "<none>";
}

}  // namespace

// The match is played against the computer, so the test accepts any of the three endings and
// checks what surrounds them: the prompt is up, the in-game buttons are hidden and the way home
// works. The second after each drop leaves time for the reply. Drops left over once the match has
// ended must do no harm, since the run still has to exit with 0.
TEST(Scenario, SinglePlayerMatchRunsToItsEndAndReturnsHome) {
    ScratchDir dir;
    std::string script = "expect-scene game\nframes 2\n";
    // Cycling through the columns fills the board, so the match must end in at most 21 of our moves.
    for (int i = 0; i < 42; ++i) script += "drop " + std::to_string(i % 7) + "\nseconds 1\n";
    // The dump comes before the tap that leaves the scene, because the result text is read from it
    // after the run.
    script += "dump " + (dir.path() / "end.json").string() +
              "\n"
              "expect-active gameOver_prompt\nexpect-inactive reset_btn\nexpect-inactive main_btn\n"
              "expect-inactive playersName\n"
              "tap main_btn_gameover\nframes 2\nexpect-scene home\n";
    const auto file = dir.write("match.txt", script);
    const auto r = runVantoro("--headless --seed 11 --scene game --players 1 --script " + file.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = readJson(dir.path() / "end.json");
    const std::set<std::string> endings{"You won!", "You Lose!", "Draw!"};
    EXPECT_TRUE(endings.count(textIn(dump, "winningText"))) << textIn(dump, "winningText");
}

// The binary is launched twice. The first run merely dumps whose turn it is; the second plays the
// match. Both share the same seed and options through common, so the starter learned from the
// first holds for the second. Change one run's options alone and the expected winner may be wrong.
TEST(Scenario, TwoPlayerMatchEndsWithTheWinnersName) {
    ScratchDir dir;
    const auto start = dir.write("start.txt", "frames 2\ndump " + (dir.path() / "start.json").string() + "\n");
    const std::string common = "--headless --seed 5 --scene game --players 2 --names Ann,Bob --script ";
    const auto first = runVantoro(common + start.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string turn = textIn(readJson(dir.path() / "start.json"), "playersName");
    ASSERT_TRUE(turn == "Ann's turn" || turn == "Bob's turn") << turn;

    // Whoever moves first stacks four in column 0 while the other plays column 1.
    std::string script = "frames 2\n";
    // Drops 0, 2, 4 and 6 go to column 0, and 1, 3 and 5 to column 1, so the starter completes
    // four on the seventh.
    for (int i = 0; i < 7; ++i) script += "drop " + std::to_string(i % 2) + "\nseconds 1\n";
    const bool bobFirst = turn == "Bob's turn";  // the second name plays the Blue side
    // The two winning texts differ in the capital W as well as in the name; keep both exactly as
    // written.
    script += std::string("expect-text winningText ") + (bobFirst ? "Bob Won!" : "Ann won!") + "\n" +
              "expect-active gameOver_prompt\ntap reset_btn_gameover\nframes 2\nexpect-scene game\n"
              "expect-inactive gameOver_prompt\nexpect-active reset_btn\n";
    const auto match = dir.write("match.txt", script);
    const auto r = runVantoro(common + match.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Scenario, ExitCodesNameWhatWentWrong) {
    ScratchDir dir;
    struct Case {
        std::string script;
        int code;
        std::string says;
    };
    // Code 2 is for a script that cannot be read, code 3 for one that fails while running. The
    // text found in the third case depends on who starts, so the expected message stops at its
    // opening quote.
    const Case cases[] = {
        {"frames 1\nfly away\n", 2, "bad.txt:2: unknown command 'fly'"},
        {"frames 1\nexpect-scene home\n", 3, "bad.txt:2: expect-scene home: the scene is game"},
        {"expect-text playersName nobody\n", 3, "bad.txt:1: expect-text playersName: expected 'nobody', found '"},
        {"expect-active no_such_thing\n", 3, "bad.txt:1: expect-active no_such_thing: not shown"},
        {"tap no_such_thing\n", 3, "bad.txt:1: tap no_such_thing: nothing of that name is shown"},
    };
    for (const auto& c : cases) {
        const auto file = dir.write("bad.txt", c.script);
        const auto r = runVantoro("--headless --scene game --players 2 --script " + file.string());
        EXPECT_EQ(r.exitCode, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// Most of these run without --headless. On a machine with no display they must be refused before a
// window is tried, as that failure exits with 1.
TEST(Scenario, BadCommandLinesExitWithTwo) {
    for (const std::string args :
         {"--size 0x0", "--scene nowhere --headless", "--players 7", "--script /nonexistent/x"}) {
        const auto r = runVantoro(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
}

// In a window one pixel wide, taps at x 1 and 2 fall outside it. The drops run from -1 to 7, one
// past each end of the columns 0 to 6, and the typed text holds characters of four and three UTF-8
// bytes.
TEST(Scenario, TinyWindowAndKeyMashingDoNotCrash) {
    ScratchDir dir;
    std::string script;
    for (int i = 0; i < 30; ++i)
        script += "tap-at " + std::to_string(i % 3) + " 0\nkey back\ntype \xF0\x9F\x98\x80\xE6\x97\xA5\ndrop " +
                  std::to_string(i % 9 - 1) + "\n";
    const auto file = dir.write("mash.txt", script + "screenshot " + (dir.path() / "tiny.png").string() + "\n");
    const auto r = runVantoro("--headless --size 1x1 --scene game --players 1 --script " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The screenshot is the script's last line, so the file also proves that the script ran to its
    // end.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tiny.png"));
}

TEST(Scenario, HeadlessScreenshotIsWritten) {
    ScratchDir dir;
    const auto png = dir.path() / "board.png";
    const auto r = runVantoro("--headless --scene game --players 2 --frames 5 --screenshot " + png.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // file_size throws if the file is missing, so this covers both its existence and a plausible
    // amount of content.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}
