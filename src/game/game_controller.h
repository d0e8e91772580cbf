// The match controller of the scene "game": builds the board, takes turns between the two sides,
// animates the falling pieces, runs the winner check after each landing and ends the match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace vantoro {

class GameObject;

class GameController : public ComponentBase<GameController> {
public:
    enum class Piece : std::int32_t { Empty = 0, Blue = 1, Red = 2 };

    static bool gameComplete;

private:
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

private:
    GameObject* restartBtn = nullptr;
    GameObject* main_Btn = nullptr;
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

protected:
    void onStart() override;
    void onUpdate() override;

private:
    friend struct GameControllerTestPeer;

    void runGameOver();
    [[nodiscard]] bool lineStartsAt(std::int32_t x, std::int32_t y, std::uint32_t mask) const;
    [[nodiscard]] bool holds(std::int32_t column, std::int32_t row, Piece piece) const;
    [[nodiscard]] std::int32_t lowestEmptyRow(std::int32_t column) const;
    [[nodiscard]] float pointerX() const;
    [[nodiscard]] float hoverY() const;
    [[nodiscard]] float clampColumn(float x) const;
    [[nodiscard]] std::string turnText() const;
};

}  // namespace vantoro
