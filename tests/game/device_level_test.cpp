// The device's levels and the hint inside the real match: what the match shows, that a seed replays the
// same match at every level, the device's spawn-then-drop order, and when a hint may be asked for.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/device_opponent.h"
#include "game/match_fixture.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "platform/assets/folder_asset_files.h"
#include "platform/backends/desktop/thread_jobs.h"
#include "platform/input/input_event.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/support/engine_fixture.h"
#include "support/scratch_home.h"

namespace vantoro::game_test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The columns of the landed pieces in the order they landed, "B3" for blue in column 3 (0-based), and the
// end text once the match is over.
struct Played {
    std::vector<std::string> moves;
    std::string result;
    friend bool operator==(const Played&, const Played&) = default;
};

// Blue always plays the leftmost open column: a weak player, and one whose moves a test can foresee.
Played playLeftmost(MatchFixture& m) {
    Played played;
    for (int turn = 0; turn < 42 && !GameController::gameComplete; ++turn) {
        if (!m.settle()) break;
        if (GameController::gameComplete) break;
        const auto open = m.controller().GetPossibleMoves();
        if (open.empty()) break;
        m.drop(static_cast<float>(open.front()));
    }
    m.stepUntil([] { return GameController::gameComplete; });
    for (const GameObject* piece : m.landed())
        played.moves.push_back((piece->name() == "pieceBlue" ? "B" : "R") +
                               std::to_string(static_cast<int>(piece->position().x)));
    played.result = m.text("winningText");
    return played;
}

TEST(DeviceLevel, TheMatchNamesTheDevicesLevel) {
    struct Case {
        bool singlePlayer;
        const char* stored;
        const char* label;  // empty: not shown
    };
    const Case cases[] = {
        {true, "hard", "CPU \u00b7 Hard"},   {true, "perfect", "CPU \u00b7 Perfect"},
        {true, "", "CPU \u00b7 Random"},     {true, "grandmaster", "CPU \u00b7 Random"},
        {true, "Hard", "CPU \u00b7 Random"}, {false, "hard", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.singlePlayer ? " one player" : " two players"));
        MatchFixture m({.singlePlayer = c.singlePlayer, .level = c.stored});
        EXPECT_EQ(m.active("levelLabel"), *c.label != '\0');
        if (*c.label) {
            EXPECT_EQ(m.text("levelLabel"), c.label);
        }
    }
}

// Searching levels draw from the worker's own generator, seeded from the match's, so a seed replays the
// same match however long each search took.
TEST(DeviceLevel, ASeedReplaysTheSameMatchAtEveryLevel) {
    for (const char* level : {"easy", "medium", "hard"}) {
        SCOPED_TRACE(level);
        MatchFixture first({.singlePlayer = true, .seed = 7, .level = level});
        const Played a = playLeftmost(first);
        MatchFixture second({.singlePlayer = true, .seed = 7, .level = level});
        const Played b = playLeftmost(second);
        EXPECT_EQ(a, b);
        EXPECT_FALSE(a.result.empty()) << "the match ended";
        EXPECT_NE(a.result, "You won!") << "stacking the leftmost column beats no level above random";
    }
}

TEST(DeviceLevel, ThePerfectDeviceBeatsAPlayerWhoStacksOneColumn) {
    for (const std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        MatchFixture m({.singlePlayer = true, .seed = seed, .level = "perfect"});
        const Played played = playLeftmost(m);
        EXPECT_EQ(played.result, "You Lose!");
    }
}

// The device's piece appears over its column in one frame and starts to fall in a later one, as the
// random device's does.
TEST(DeviceLevel, TheDeviceSpawnsItsPieceThenDropsIt) {
    MatchFixture m({.singlePlayer = true, .seed = 3, .level = "easy"});
    Peer::setBlueToMove(m.controller(), true);
    ASSERT_TRUE(m.settle());
    m.pressColumn(0);
    ASSERT_TRUE(m.stepUntil([&] { return !Peer::blueToMove(m.controller()); }));
    ASSERT_TRUE(m.stepUntil([&] { return Peer::pointerPiece(m.controller()) != nullptr; }));
    const GameObject* hovering = Peer::pointerPiece(m.controller());
    EXPECT_EQ(hovering->name(), "pieceRed");
    EXPECT_FALSE(GameController::isDropping) << "spawned, not yet falling";
    m.step();
    EXPECT_TRUE(GameController::isDropping);
}

// A board put in by hand: each string is one column from the bottom, 'B' and 'R'.
void setBoard(MatchFixture& m, const std::vector<std::string>& columns, bool blueToMove) {
    GameController& c = m.controller();
    Peer::removePointerPiece(c);
    for (std::size_t col = 0; col < columns.size(); ++col)
        for (std::size_t i = 0; i < columns[col].size(); ++i)
            Peer::place(c, static_cast<int>(col), 5 - static_cast<int>(i),
                        columns[col][i] == 'B' ? Piece::Blue : Piece::Red);
    Peer::setBlueToMove(c, blueToMove);
    m.step();
}

// The board after `moves` (columns 1 to 7 from the left, from the empty board), the side to move blue or red.
void setMoves(MatchFixture& m, std::string_view moves, bool blueToMove) {
    std::vector<std::string> columns(7);
    // The side to move made the last move but one: blue moved first exactly when the count and blue's turn agree.
    const bool blueFirst = (moves.size() % 2 == 0) == blueToMove;
    for (std::size_t i = 0; i < moves.size(); ++i)
        columns[static_cast<std::size_t>(moves[i] - '1')] += ((i % 2 == 0) == blueFirst) ? 'B' : 'R';
    setBoard(m, columns, blueToMove);
}

// The disc of the cell the hinted piece would land in: in front of the cells, behind the band.
void expectLandingMark(const MatchFixture& m, int column, int row) {
    ASSERT_TRUE(m.active("hint_landing"));
    const Vec3 at = m.engine.find("hint_landing")->position();
    EXPECT_EQ(at.x, static_cast<float>(column));
    EXPECT_EQ(at.y, -static_cast<float>(row));
    EXPECT_LT(at.z, 1.f) << "in front of the cells";
    EXPECT_GT(at.z, m.engine.find("hint_marker")->position().z)
        << "behind the band, the icon it carries and the pieces";
}

TEST(DeviceLevel, AHintMarksTheBestColumnAndSaysWhatItLeadsTo) {
    {
        // Blue has three in column 2: it wins with its next piece.
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        setBoard(m, {"", "R", "BBB", "RR"}, true);
        m.click("hint_btn");
        EXPECT_EQ(m.text("hintText"), "Column 3: wins in 1");
        ASSERT_TRUE(m.active("hint_marker"));
        EXPECT_EQ(m.engine.find("hint_marker")->position().x, 2.f);
        expectLandingMark(m, 2, 2);
        // The move played takes the hint away.
        m.drop(0);
        EXPECT_FALSE(m.active("hint_marker"));
        EXPECT_FALSE(m.active("hint_landing"));
        EXPECT_FALSE(m.active("hintText"));
    }
    // Late positions, for either colour to move: the hint agrees with the solver on the position the match
    // hands it, so the grid reaches the search the right way up and with the right side to move.
    search::Solver solver(std::size_t{1} << 20);
    for (const char* moves :
         {"31533635675714412616436746", "1413223327451132663513525715", "41145225427574432537515342"}) {
        const auto position = *search::Position::fromMoves(moves);
        const auto scores = solver.analyze(position);
        int best = search::Position::kMinScore - 1;
        for (const auto& score : scores)
            if (score) best = std::max(best, *score);
        for (const bool blue : {true, false}) {
            SCOPED_TRACE(std::string(moves) + (blue ? " blue" : " red"));
            MatchFixture m;
            ASSERT_TRUE(m.settle());
            setMoves(m, moves, blue);
            m.click("hint_btn");
            ASSERT_TRUE(m.active("hint_marker"));
            const auto column = static_cast<int>(m.engine.find("hint_marker")->position().x);
            EXPECT_EQ(scores[static_cast<std::size_t>(column)], best);
            EXPECT_EQ(m.text("hintText"),
                      "Column " + std::to_string(column + 1) + ": " +
                          search::describeScore(best, static_cast<int>(std::string_view(moves).size())));
        }
    }
}

TEST(DeviceLevel, TheHintKeyAsksForAHintAndNeverPointsAtAFullColumn) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    // The centre column full late in a game: the best column is elsewhere.
    setMoves(m, "4444442316552111563771", true);
    m.backend.queue({.type = InputEventType::Key, .position = {}, .count = static_cast<int>(Key::H), .text = {}});
    m.step();
    ASSERT_TRUE(m.active("hint_marker"));
    EXPECT_NE(m.engine.find("hint_marker")->position().x, 3.f);
    EXPECT_THAT(m.text("hintText"),
                MatchesRegex("Column [1-7]: (wins in [0-9]+|draw|loses in [0-9]+|too early to tell)"));
    EXPECT_THAT(m.text("hintText"), ::testing::Not(HasSubstr("Column 4")));
}

// Off the book in a game of two people the exact search runs out; the hint still names the best column
// its search finds, without an outcome, and not an edge one.
TEST(DeviceLevel, AHintTooEarlyToTellNamesTheColumnItsSearchFound) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    // Column 3 is the exact solver's only best move here (minutes of search); column 7 loses.
    setMoves(m, "135", true);
    m.click("hint_btn");
    EXPECT_EQ(m.text("hintText"), "Column 3: too early to tell");
    ASSERT_TRUE(m.active("hint_marker"));
    EXPECT_EQ(m.engine.find("hint_marker")->position().x, 2.f);
    expectLandingMark(m, 2, 4);
}

TEST(DeviceLevel, NoHintWhileAPieceFallsAfterTheEndOrOnTheDevicesTurn) {
    {
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.pressColumn(3);
        m.step();
        ASSERT_TRUE(GameController::isDropping);
        m.controller().hint_btn();
        m.step();
        EXPECT_FALSE(m.active("hintText")) << "while a piece falls";
    }
    {
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        setBoard(m, {"", "", "BBB", "RRR"}, true);
        m.drop(2);
        ASSERT_TRUE(m.stepUntil([] { return GameController::gameComplete; }));
        m.controller().hint_btn();
        m.step();
        EXPECT_FALSE(m.active("hintText")) << "after the end";
    }
    {
        MatchFixture m({.singlePlayer = true, .level = "hard"});
        Peer::setBlueToMove(m.controller(), false);
        m.controller().hint_btn();
        EXPECT_FALSE(m.active("hintText")) << "on the device's turn";
    }
}

// Outside the match, on the desktop's jobs: the search answers without holding the caller, a long search stops when
// asked, a hint past its budget still names a playable column, a hint depends on its position alone, and a bad book is
// reported once.
class DeviceOpponentTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceOpponent::resetSharedBook(); }
    void TearDown() override { DeviceOpponent::resetSharedBook(); }
    [[nodiscard]] static std::filesystem::path scratch() { return test_support::ScratchHome::current()->path(); }

    const FolderAssetFiles noBook{scratch() / "no assets"};
    ThreadJobs jobs;  // the desktop's: a search runs beside the test
};

// Assets that hold the book alone, counting the reads and the threads they came from.
class CountingAssets final : public AssetFiles {
public:
    explicit CountingAssets(std::string book) : book_(std::move(book)) {}

    std::optional<std::string> read(std::string_view relativePath, std::string& error) const override {
        const std::lock_guard lock(lock_);
        reads_.emplace_back(std::string(relativePath), std::this_thread::get_id());
        if (relativePath == DeviceOpponent::kBookFile) return book_;
        error = "not here";
        return std::nullopt;
    }
    std::string location(std::string_view relativePath) const override {
        return "counted/" + std::string(relativePath);
    }

    [[nodiscard]] std::vector<std::pair<std::string, std::thread::id>> reads() const {
        const std::lock_guard lock(lock_);
        return reads_;
    }

private:
    std::string book_;
    mutable std::mutex lock_;
    mutable std::vector<std::pair<std::string, std::thread::id>> reads_;
};

// A browser fetches the book when a search first needs it, from the job's worker thread; the solver then
// answers from it where search alone would take minutes.
TEST_F(DeviceOpponentTest, TheBookIsReadOnceInTheFirstJobThatSearchesExactly) {
    std::ifstream shipped(std::string(VANTORO_ASSETS) + "/solver/opening.book", std::ios::binary);
    const CountingAssets assets{std::string(std::istreambuf_iterator<char>(shipped), {})};
    DeviceOpponent opponent(jobs, assets, false);
    opponent.startMove(search::Level::Medium, *search::Position::fromMoves("44"), 3);
    (void)opponent.wait();
    EXPECT_TRUE(assets.reads().empty()) << "a level that never searches exactly needs no book";

    // Polled rather than waited for, which would run a job not yet begun on this thread.
    const auto answerOf = [](DeviceOpponent& o) {
        std::optional<DeviceOpponent::Answer> answer;
        while (!(answer = o.poll())) std::this_thread::yield();
        return *answer;
    };
    opponent.startMove(search::Level::Perfect, search::Position{}, 1);
    const DeviceOpponent::Answer first = answerOf(opponent);
    EXPECT_FALSE(first.cutShort);
    EXPECT_EQ(first.column, 3) << "the middle column wins the empty board";
    DeviceOpponent another(jobs, assets, false);
    another.startHint(*search::Position::fromMoves("4"));
    const DeviceOpponent::Answer hint = answerOf(another);
    EXPECT_TRUE(hint.score) << "the shared book answers the opening";

    const auto reads = assets.reads();
    ASSERT_EQ(reads.size(), 1u) << "one book for every opponent of the process";
    EXPECT_EQ(reads[0].first, DeviceOpponent::kBookFile);
    EXPECT_NE(reads[0].second, std::this_thread::get_id()) << "read in the job, off the calling thread";
}

TEST_F(DeviceOpponentTest, ALongSearchNeitherHoldsTheCallerNorOutlivesACancel) {
    DeviceOpponent opponent(jobs, noBook, false);
    // The empty board without a book takes the solver minutes.
    opponent.startMove(search::Level::Perfect, search::Position{}, 1);
    EXPECT_TRUE(opponent.busy());
    EXPECT_FALSE(opponent.poll()) << "no answer yet, and the call returned";
    opponent.cancel();
    EXPECT_FALSE(opponent.busy());
}

TEST_F(DeviceOpponentTest, AHintPastItsBudgetNamesAPlayableColumnWithoutAnOutcome) {
    DeviceOpponent opponent(jobs, noBook, false, 10'000);
    const auto opening = *search::Position::fromMoves("4444");
    opponent.startHint(opening);
    const DeviceOpponent::Answer answer = opponent.wait();
    EXPECT_TRUE(answer.cutShort);
    EXPECT_FALSE(answer.score);
    EXPECT_TRUE(opening.canPlay(answer.column));
}

// What an earlier search left in the solver's table would let a second hint solve what the first could
// not within the same budget.
TEST_F(DeviceOpponentTest, AHintAskedAgainSaysWhatItSaidTheFirstTime) {
    const auto hint = [](DeviceOpponent& opponent, std::string_view moves) {
        opponent.startHint(*search::Position::fromMoves(moves));
        return opponent.wait();
    };
    constexpr std::string_view kUnsolved = "424323153363";
    DeviceOpponent fresh(jobs, noBook, false, 200'000);
    const DeviceOpponent::Answer first = hint(fresh, kUnsolved);
    ASSERT_FALSE(first.score) << "the test needs a position the hint cannot solve within its budget";
    DeviceOpponent reused(jobs, noBook, false, 200'000);
    (void)hint(reused, kUnsolved);
    (void)hint(reused, kUnsolved.substr(0, kUnsolved.size() - 1));
    const DeviceOpponent::Answer again = hint(reused, kUnsolved);
    EXPECT_EQ(again.column, first.column);
    EXPECT_EQ(again.score, first.score);
}

// A platform without threads runs the same searches on its main thread, in the frame after they are asked
// for: the answers are the workers' own.
TEST_F(DeviceOpponentTest, OnTheMainThreadTheSearchesGiveTheWorkersAnswersAFrameLater) {
    struct Case {
        const char* what;
        std::function<void(DeviceOpponent&)> start;
    };
    const auto late = *search::Position::fromMoves("31533635675714412616436746");
    const auto unsolved = *search::Position::fromMoves("424323153363");
    const Case cases[] = {
        {"a perfect move", [&](DeviceOpponent& o) { o.startMove(search::Level::Perfect, late, 1); }},
        {"a move left partly to chance", [&](DeviceOpponent& o) { o.startMove(search::Level::Medium, unsolved, 7); }},
        {"a hint the search solves", [&](DeviceOpponent& o) { o.startHint(late); }},
        {"a hint past its budget", [&](DeviceOpponent& o) { o.startHint(unsolved); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceOpponent worker(jobs, noBook, false, 200'000);
        c.start(worker);
        const DeviceOpponent::Answer expected = worker.wait();
        MainThreadJobs main;
        DeviceOpponent opponent(main, noBook, false, 200'000);
        c.start(opponent);
        EXPECT_FALSE(opponent.poll()) << "nothing runs inside the call that asked";
        main.poll();
        const auto answer = opponent.poll();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->column, expected.column);
        EXPECT_EQ(answer->score, expected.score);
        EXPECT_EQ(answer->cutShort, expected.cutShort);
        EXPECT_FALSE(opponent.busy());
    }
}

TEST_F(DeviceOpponentTest, ABadBookIsReportedOnceAndTheDevicePlaysBySearch) {
    const auto book = scratch() / "solver" / "opening.book";
    std::filesystem::create_directories(book.parent_path());
    std::ofstream(book, std::ios::binary) << "not a book at all";
    const FolderAssetFiles assets(scratch());
    testing::LogCapture log;
    // Late in a game, where search alone is quick.
    const auto late = *search::Position::fromMoves("31533635675714412616436746");
    for (int match = 0; match < 2; ++match) {
        DeviceOpponent opponent(jobs, assets, false);
        opponent.startMove(search::Level::Perfect, late, 1);
        const DeviceOpponent::Answer answer = opponent.wait();
        EXPECT_FALSE(answer.cutShort);
        EXPECT_TRUE(late.canPlay(answer.column));
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_THAT(lines[0], HasSubstr("opening book " + book.string() + " is not an opening book"));
}

}  // namespace
}  // namespace vantoro::game_test
