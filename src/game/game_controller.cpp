/*
 * Runs a match of dropping pieces into a grid, against the CPU or between two players. The board
 * is held twice: field records who owns each cell, and piece objects, with column c at x = c and
 * row r at y = -r, are what the win check's rays hit, so both must agree. onUpdate hovers a piece
 * and starts dropPiece, which fills the cell, animates the fall, starts Won and waits for it
 * before passing the turn. Flags such as isDropping and isCheckingForWinner tell onUpdate which
 * step is under way.
 */
#include "game/game_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ads/core/ad_engine.h"
#include "game/multiple_players.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/home.h"

namespace vantoro {

// Static, so both outlive a controller; onStart resets them for the next match.
bool GameController::gameComplete = false;
bool GameController::isDropping = false;

namespace {

// Blue pieces lie on layer 8, Red pieces on layer 9.
constexpr std::uint32_t kBlueMask = 256;
constexpr std::uint32_t kRedMask = 512;

// A null object is skipped, so callers need no test of their own for an optional one.
void show(GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

void setText(GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->getComponent<TextLabel>()) label->text = text;
}

// Halfway goes to the even neighbour, so 2.5 is column 2 and 3.5 is column 4.
float roundHalfToEven(float v) {
    const float lower = std::floor(v);
    const float fraction = v - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1;
    return std::fmod(lower, 2.f) == 0 ? lower : lower + 1;
}

// Stops the set-up with an exception that names what is missing; the text passed in completes its
// sentence.
GameObject& require(GameObject* object, const char* what) {
    if (!object) throw std::runtime_error(std::string("the match cannot run without ") + what);
    return *object;
}

}  // namespace

// ---------------------------------------------------------------- board queries

std::vector<std::int32_t> GameController::GetPossibleMoves() const {
    // Columns come out in ascending order; an empty list means that no column can take a piece.
    std::vector<std::int32_t> moves;
    for (std::int32_t c = 0; c < numColumns; ++c)
        if (lowestEmptyRow(c) >= 0) moves.push_back(c);
    return moves;
}

bool GameController::FieldContainsEmptyCell() const {
    for (const auto& column : field)
        for (Piece p : column)
            if (p == Piece::Empty) return true;
    return false;
}

// A cell outside the grid (the board size changed after the grid was built) holds nothing at all.
bool GameController::holds(std::int32_t column, std::int32_t row, Piece piece) const {
    if (column < 0 || row < 0 || column >= static_cast<std::int32_t>(field.size())) return false;
    const auto& cells = field[static_cast<std::size_t>(column)];
    return row < static_cast<std::int32_t>(cells.size()) && cells[static_cast<std::size_t>(row)] == piece;
}

std::int32_t GameController::lowestEmptyRow(std::int32_t column) const {
    // Row 0 is the top, so the search starts at the highest index. -1 means the column is full or
    // outside the grid.
    for (std::int32_t r = numRows - 1; r >= 0; --r)
        if (holds(column, r, Piece::Empty)) return r;
    return -1;
}

// ---------------------------------------------------------------- winner check

bool GameController::lineStartsAt(std::int32_t x, std::int32_t y, std::uint32_t mask) const {
    const Physics& physics = engine().physics();
    const Vec3 origin{static_cast<float>(x), static_cast<float>(-y), 0};
    // The rays must hit the rest of the line: for 4 in a row that is exactly 3 hits within 3
    // units, or within 3 * 1.414 = 4.24 on a diagonal. max keeps a setting of 0 from wrapping
    // round in std::size_t.
    const auto needed = static_cast<std::size_t>(std::max(numPiecesToWin - 1, 0));
    const auto straight = static_cast<float>(numPiecesToWin - 1);
    const float diagonal = straight * std::sqrt(2.f);
    auto wins = [&](Vec3 direction, float length) {
        return physics.raycastAll(origin, direction, length, mask).size() == needed;
    };
    // Right, up, up-left and up-right are enough, since Won tries the mover's cells in turn: a
    // line is found from its left or lower end.
    if (wins({1, 0, 0}, straight) || wins({0, 1, 0}, straight)) return true;
    return allowDiagonally && (wins({-1, 1, 0}, diagonal) || wins({1, 1, 0}, diagonal));
}

// Takes isPlayersTurn as the side that has just moved, so the turn must not pass before this ends.
// The scan is spread over frames, one after each cell that starts no line and one after each
// column: 7 columns and 5 pieces of the mover without a line take 12.
Task GameController::Won() {
    isCheckingForWinner = true;
    const Piece mover = isPlayersTurn ? Piece::Blue : Piece::Red;
    const std::uint32_t mask = isPlayersTurn ? kBlueMask : kRedMask;
    for (std::int32_t x = 0; x < numColumns; ++x) {
        for (std::int32_t y = 0; y < numRows; ++y) {
            if (!holds(x, y, mover)) continue;
            if (lineStartsAt(x, y, mask)) {
                gameOver = true;
                // Leaves only the row loop; the remaining columns are still scanned, and gameOver
                // stays set.
                break;
            }
            co_await nextFrame();
        }
        co_await nextFrame();
    }
    if (gameOver) {
        show(playersName, false);
        // The text is only filled in here; runGameOver makes it visible.
        setText(winningText, isPlayersTurn ? playerWonText : playerLoseText);
    } else if (!FieldContainsEmptyCell()) {
        // Reached only when no line was found, so a winning piece in the last free cell is a win
        // and not a draw.
        show(playersName, false);
        gameOver = true;
        setText(winningText, drawText);
    }
    // Lowered after gameOver and the text are set, as onUpdate and dropPiece go on once it is
    // false.
    isCheckingForWinner = false;
    co_await nextFrame();
}

// ---------------------------------------------------------------- set-up

void GameController::onStart() {
    gameComplete = false;
    isDropping = false;

    gameOverPrompt = &require(engine().find("gameOver_prompt"), "an object named 'gameOver_prompt'");
    restartBtn = &require(engine().find("reset_btn"), "an object named 'reset_btn'");
    main_Btn = &require(engine().find("main_btn"), "an object named 'main_btn'");
    require(pieceRed, "the template 'pieceRed'");
    require(pieceBlue, "the template 'pieceBlue'");
    require(pieceField, "the template 'pieceField'");

    show(mainBtn, false);
    show(restartBtn, true);
    show(main_Btn, true);
    show(gameOverPrompt, false);
    show(playersName, true);
    setText(playersName, multiplePlayers::stringToEdit);

    // Blue moves while isPlayersTurn is true: it is the human in a single-player match and the
    // name in stringToEdit2 otherwise. Red is the CPU or the name in stringToEdit.
    if (home::isSinglePlayer) {
        playerWonText = "You won!";
        playerLoseText = "You Lose!";
    } else {
        playerWonText = multiplePlayers::stringToEdit2 + " Won!";
        playerLoseText = multiplePlayers::stringToEdit + " won!";
    }

    // No line can be longer than the board's longer side: a setting of 9 with 7 columns and 6 rows
    // becomes 7.
    numPiecesToWin = std::min(numPiecesToWin, std::max(numRows, numColumns));
    CreateField();
    isPlayersTurn = engine().random().range(0, 2) == 0;
}

void GameController::CreateField() {
    show(winningText, false);
    show(btnPlayAgain, false);
    show(mainBtn, false);
    // Makes onUpdate return early while the grid is being rebuilt.
    isLoading = true;

    if (GameObject* old = engine().find("Field")) engine().destroyImmediate(*old);
    gameObjectField = &engine().createObject("Field");

    const auto columns = static_cast<std::size_t>(std::max(numColumns, 0));
    const auto rows = static_cast<std::size_t>(std::max(numRows, 0));
    // Indexed by column, then row, and sized from the same counts as the cell objects made below.
    field.assign(columns, std::vector<Piece>(rows, Piece::Empty));
    for (std::int32_t c = 0; c < numColumns; ++c)
        for (std::int32_t r = 0; r < numRows; ++r)
            engine().instantiate(*pieceField, {static_cast<float>(c), static_cast<float>(-r), 1}, gameObjectField);

    isLoading = false;
    gameOver = false;

    if (Camera* cam = engine().mainCamera()) {
        GameObject& camObject = cam->gameObject();
        const float z = camObject.position().z;
        // The middle of the board: 7 columns and 6 rows give (3, -2.5). The camera keeps its own
        // depth.
        camObject.setPosition({(numColumns - 1) * 0.5f, -(numRows - 1) * 0.5f, z});
    }
    if (winningText) winningText->setPosition({0, 0.35f, winningText->position().z});
}

// ---------------------------------------------------------------- turns

float GameController::pointerX() const {
    const Camera* cam = engine().mainCamera();
    return cam ? cam->screenToWorld(engine().input().pointerPosition()).x : 0.f;
}

float GameController::hoverY() const { return (gameObjectField ? gameObjectField->position().y : 0.f) + 1; }

float GameController::clampColumn(float x) const {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; 7 columns give 0 to 6.
    return std::clamp(x, 0.f, static_cast<float>(std::max(numColumns - 1, 0)));
}

std::string GameController::turnText() const {
    if (home::isSinglePlayer) return "Your's turn";
    return (isPlayersTurn ? multiplePlayers::stringToEdit2 : multiplePlayers::stringToEdit) + "'s turn";
}

GameObject* GameController::SpawnPiece() {
    float x = pointerX();
    // The CPU gets a random column that still has room. In a two-player match Red also starts
    // there, but onUpdate then moves the piece to the pointer.
    if (!isPlayersTurn) {
        const auto moves = GetPossibleMoves();
        if (!moves.empty()) {
            const int pick = engine().random().range(0, static_cast<int>(moves.size()));
            x = static_cast<float>(moves[static_cast<std::size_t>(pick)]);
        }
    }
    const GameObject& original = isPlayersTurn ? *pieceBlue : *pieceRed;
    return &engine().instantiate(original, {clampColumn(x), hoverY(), 0});
}

void GameController::onUpdate() {
    // Once runGameOver has set gameComplete, updates end here, so the end of a match is not
    // handled twice.
    if (gameComplete || isLoading || isCheckingForWinner) return;
    if (gameOver) {
        runGameOver();
        return;
    }
    if (home::isSinglePlayer && !isPlayersTurn) {
        setText(playersName, "CPU's turn");
        // Spawning and dropping fall in separate updates, and isDropping keeps a falling piece
        // from being dropped again.
        if (!gameObjectTurn)
            gameObjectTurn = SpawnPiece();
        else if (!isDropping)
            startTask(dropPiece(gameObjectTurn), "dropPiece");
        return;
    }
    setText(playersName, turnText());
    if (!gameObjectTurn) {
        gameObjectTurn = SpawnPiece();
        return;
    }
    gameObjectTurn->setPosition({clampColumn(pointerX()), hoverY(), 0});
    // A press starts a drop only if no piece is falling and the last update to get here did not
    // start one; otherwise mouseButtonPressed is cleared.
    if (engine().input().pressed() && !mouseButtonPressed && !isDropping) {
        mouseButtonPressed = true;
        startTask(dropPiece(gameObjectTurn), "dropPiece");
    } else {
        mouseButtonPressed = false;
    }
}

void GameController::runGameOver() {
    gameComplete = true;
    gameOver = false;
    if (AdEngine::_instance) AdEngine::_instance->fullAd();
    show(winningText, true);
    show(restartBtn, false);
    show(main_Btn, false);
    show(gameOverPrompt, true);
}

// ---------------------------------------------------------------- the fall

Task GameController::dropPiece(GameObject* gObject) {
    isDropping = true;
    Vec3 start = gObject->position();
    const float column = roundHalfToEven(start.x);
    start.x = column;

    const std::int32_t row = lowestEmptyRow(static_cast<std::int32_t>(column));
    // A full column cancels the drop: the piece goes on hovering and the turn does not pass.
    if (row < 0) {
        isDropping = false;
        co_await nextFrame();
        co_return;
    }
    // The cell is taken before the fall is animated, while isPlayersTurn still names the mover.
    field[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = isPlayersTurn ? Piece::Blue : Piece::Red;
    const Vec3 end{column, static_cast<float>(-row), start.z};

    // The copy falls, while the original is hidden and stays in place as gameObjectTurn until the
    // fall ends. Copying comes first so that the renderer is still enabled when it is cloned.
    GameObject* g = &engine().instantiate(*gObject, start);
    if (auto* sprite = gObject->getComponent<Renderer>()) sprite->setEnabled(false);

    const float length = distance(start, end);
    float t = 0;
    do {
        // Shorter falls advance t faster: with 6 rows, landing in row 5 is a length of 6 and a
        // factor of 1, and landing in row 0 a length of 1 and a factor of 6. The clamp puts the
        // last step exactly on the end position, where the win check's rays look for the piece.
        t += engine().deltaTime() * dropTime * (static_cast<float>(numRows) - length + 1);
        g->setPosition(start + (end - start) * std::clamp(t, 0.f, 1.f));
        co_await nextFrame();
    } while (t < 1);

    g->setParent(gameObjectField);
    // Gone before the check's first query, so the hovering copy is never counted in a line.
    if (gameObjectTurn == gObject) gameObjectTurn = nullptr;
    engine().destroyImmediate(*gObject);
    // The wait below relies on Won having raised isCheckingForWinner by the time startTask
    // returns.
    startTask(Won(), "Won");

    while (isCheckingForWinner) co_await nextFrame();
    // The turn passes only now, because Won reads the mover and picks the winner's text from it.
    isPlayersTurn = !isPlayersTurn;
    isDropping = false;
    co_await nextFrame();
}

}  // namespace vantoro
