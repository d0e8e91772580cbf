// The match controller of the scene "game": builds the board, takes turns between the two sides (by the
// pointer or the keys), animates the falling pieces, runs the winner check after each landing, ends the
// match (marking the winning line and counting the match once), takes moves back, and asks before the
// back key leaves a match.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/device_opponent.h"
#include "game/move_history.h"
#include "game/search/levels.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/geometry.h"

namespace vantoro {

class GameObject;
class UICam;

class GameController : public ComponentBase<GameController> {
public:
    enum class Piece : std::int32_t { Empty = 0, Blue = 1, Red = 2 };

    static bool gameComplete;

private:
    enum class Outcome : std::uint8_t { BlueWins, RedWins, Draw };

    GameObject* gameOverPrompt = nullptr;

public:
    std::int32_t numRows = 6;
    std::int32_t numColumns = 7;
    std::int32_t numPiecesToWin = 4;
    bool allowDiagonally = true;
    float dropTime = 4.0f;
    GameObject* pieceRed = nullptr;
    GameObject* pieceBlue = nullptr;
    GameObject* pieceField = nullptr;
    GameObject* winningText = nullptr;
    GameObject* playersName = nullptr;
    std::string playerWonText = "You Won!";
    std::string playerLoseText = "You Lose!";
    std::string drawText = "Draw!";
    GameObject* btnPlayAgain = nullptr;
    GameObject* mainBtn = nullptr;
    // The device's level in a one-player match ("CPU · Hard"), the hint's outcome and its column's mark.
    GameObject* levelLabel = nullptr;
    GameObject* hintText = nullptr;
    GameObject* hintMarker = nullptr;
    // The running score since the game started ("You 3 – 1 CPU").
    GameObject* scoreLabel = nullptr;
    // "Leave the match?", which the back key opens during a match, and the highlights of its two choices:
    // the one shown is the choice the Enter key takes.
    GameObject* leavePrompt = nullptr;
    GameObject* stayFocus = nullptr;
    GameObject* leaveFocus = nullptr;
    // Over the board while the game-over prompt is put away: brings the prompt back.
    GameObject* viewResultButton = nullptr;
    // The in-game buttons, whose way to the home menu the back key takes.
    UICam* ui = nullptr;
    // The rings on the pieces of a winning line: a bright one and a dark edge around it.
    Color winRing{255, 215, 64, 255};
    Color winRingEdge{24, 24, 32, 220};

private:
    GameObject* restartBtn = nullptr;
    GameObject* main_Btn = nullptr;
    // Put away with the in-game buttons while the result is up, back with the board seen after the end.
    GameObject* undoBtn = nullptr;
    GameObject* hintBtn = nullptr;
    GameObject* gameObjectField = nullptr;
    GameObject* gameObjectTurn = nullptr;
    std::vector<std::vector<Piece>> field;  // field[column][row], row 0 at the top
    bool isPlayersTurn = true;
    bool isLoading = true;

public:
    static bool isDropping;

private:
    bool mouseButtonPressed = false;
    bool gameOver = false;
    bool isCheckingForWinner = false;
    std::optional<Outcome> outcome;  // set by the winner check when the match ends
    bool matchCounted = false;       // a match counts in the statistics once, when it first ends
    std::vector<PlayedMove> history;
    std::vector<ObjectRef> winMarks;
    // The column the keys chose; the pointer takes over again once it moves.
    std::optional<std::int32_t> keyColumn;
    Vec2 lastPointer;
    // The leave prompt's highlighted choice: "Leave" when true, "Stay" when false.
    bool leaveHighlighted = false;

public:
    // Columns that can still take a piece, in ascending order.
    [[nodiscard]] std::vector<std::int32_t> GetPossibleMoves() const;
    [[nodiscard]] bool FieldContainsEmptyCell() const;
    // The winner check for the side that has just moved; not started.
    [[nodiscard]] Task Won();
    void CreateField();
    [[nodiscard]] GameObject* SpawnPiece();
    // The fall of `gObject` into its column, followed by the winner check; not started.
    [[nodiscard]] Task dropPiece(GameObject* gObject);
    // Blue is to move, or has just moved and its piece is still falling or being checked.
    [[nodiscard]] bool blueToMove() const { return isPlayersTurn; }
    // Marks the best column for the side to move and says what it leads to; not while a piece falls,
    // the device thinks or after the match has ended.
    void hint_btn();
    // Takes back the last move, against the device back to the player's last move; also after the end,
    // which it undoes. Not while a piece falls or the winner check runs.
    void undo_btn();
    // Puts the game-over prompt away so the board shows, and brings it back.
    void view_board_btn();
    void view_result_btn();
    // Closes the leave prompt; the match goes on.
    void leave_match_stay();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    friend struct GameControllerTestPeer;

    void runGameOver();
    void countMatch(Outcome outcome);
    void showScore() const;
    void markWinningLine(Outcome outcome);
    void clearWinMarks();
    void takeBack(std::size_t moves);
    // The player's keys on their turn: the hovering piece's column, and whether to drop it now.
    [[nodiscard]] bool steerByKeys();
    void onBackKey();
    void openLeavePrompt();
    // The keys on the leave prompt: left, right and Tab move the highlight, Enter takes its choice.
    void steerLeavePrompt();
    void showLeaveHighlight() const;
    void showBoardControls(bool visible) const;
    // A prompt stands in front of the match and owns the keys: the leave prompt, the claim prompt or an ad
    // prompt. The game-over prompt is not one of them: undo still reaches the match under it.
    [[nodiscard]] bool promptInFront() const;
    [[nodiscard]] bool adPromptUp() const;
    [[nodiscard]] GameObject* landedPieceAt(std::int32_t column, std::int32_t row) const;
    [[nodiscard]] bool lineStartsAt(std::int32_t x, std::int32_t y, std::uint32_t mask) const;
    [[nodiscard]] bool holds(std::int32_t column, std::int32_t row, Piece piece) const;
    [[nodiscard]] std::int32_t lowestEmptyRow(std::int32_t column) const;
    [[nodiscard]] float pointerX() const;
    [[nodiscard]] float hoverY() const;
    [[nodiscard]] float clampColumn(float x) const;
    [[nodiscard]] std::string turnText() const;
    [[nodiscard]] GameObject* spawnAt(float x);

    enum class Thinking : std::uint8_t { None, Move, Hint };
    // Whether the board is the one the search knows: 7 x 6, four to win, diagonals counting.
    [[nodiscard]] bool searchable() const;
    // The grid as the search sees it, the side whose turn it is to move.
    [[nodiscard]] search::Position position() const;
    [[nodiscard]] DeviceOpponent& opponent();
    // The device's column once its level has answered; none while it thinks.
    [[nodiscard]] std::optional<float> deviceColumn();
    [[nodiscard]] bool hintAllowed() const;
    void showHint(const DeviceOpponent::Answer& answer);
    // The mark of the cell the hinted piece would land in, beside the column's band; none without one.
    [[nodiscard]] GameObject* hintLanding() const;
    void clearHint();

    // A copy of the controller starts without the original's opponent, whose search belongs to one match.
    struct OpponentSlot {
        std::unique_ptr<DeviceOpponent> opponent;
        OpponentSlot() = default;
        OpponentSlot(const OpponentSlot& /*other*/) {}
        OpponentSlot& operator=(const OpponentSlot& /*other*/) { return *this; }
    };

    search::Level level = search::Level::Random;
    OpponentSlot opponent_;
    Thinking thinking = Thinking::None;
};

}  // namespace vantoro
