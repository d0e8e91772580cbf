/*
 * Runs one match from building the grid to the result prompt, stepped by onUpdate. In a turn a
 * piece hovers, dropPiece lets a copy of it fall and enters the move in `field` and `history`,
 * then Won looks for a line before the turn passes on. Both are tasks spread over frames, so
 * isDropping, isCheckingForWinner, gameOver and gameComplete decide what an update may do. The
 * rules read `field`, while the line check and the display use the pieces in the scene, so undo
 * has to take a move out of both.
 */
#include "game/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "ads/core/ad_engine.h"
#include "common/preferences.h"
#include "common/texts.h"
#include "game/match_statistics.h"
#include "game/multiple_players.h"
#include "game/running_score.h"
#include "game/search/position.h"
#include "game/ui_cam.h"
#include "game/winning_line.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/home.h"

namespace vantoro {

// Class-wide, so both flags outlive a controller and onStart has to reset them.
bool GameController::gameComplete = false;
bool GameController::isDropping = false;

namespace {

// Blue pieces lie on layer 8, Red pieces on layer 9.
constexpr std::uint32_t kBlueMask = 256;
// Layer n is bit n of a mask: 1 << 8 is 256 and 1 << 9 is 512.
constexpr std::uint32_t kRedMask = 512;

// Takes null, so callers can pass optional scene objects without a check of their own.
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

// Makes a missing object fail at the start with its name, not as a null pointer in the middle of a
// match.
GameObject& require(GameObject* object, const char* what) {
    if (!object) throw std::runtime_error(std::string("the match cannot run without ") + what);
    return *object;
}

}  // namespace

// ---------------------------------------------------------------- board queries

std::vector<std::int32_t> GameController::GetPossibleMoves() const {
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

// Row 0 is the top, so the scan starts at the bottom with the highest index. A full column gives
// -1, and so does one outside the grid, because `holds` answers false there.
std::int32_t GameController::lowestEmptyRow(std::int32_t column) const {
    for (std::int32_t r = numRows - 1; r >= 0; --r)
        if (holds(column, r, Piece::Empty)) return r;
    return -1;
}

// ---------------------------------------------------------------- winner check

bool GameController::lineStartsAt(std::int32_t x, std::int32_t y, std::uint32_t mask) const {
    const Physics& physics = engine().physics();
    const Vec3 origin{static_cast<float>(x), static_cast<float>(-y), 0};
    // The piece at the origin is left out of the count: four in a row need three hits on a ray
    // three units long.
    const auto needed = static_cast<std::size_t>(std::max(numPiecesToWin - 1, 0));
    const auto straight = static_cast<float>(numPiecesToWin - 1);
    // A diagonal step is the square root of 2 long, so three steps measure about 4.24 units.
    const float diagonal = straight * std::sqrt(2.f);
    auto wins = [&](Vec3 direction, float length) {
        return physics.raycastAll(origin, direction, length, mask).size() == needed;
    };
    // Right, up and the two upward diagonals are enough: a line running the other way is found
    // from its opposite end, since Won tries the mover's cells one by one.
    if (wins({1, 0, 0}, straight) || wins({0, 1, 0}, straight)) return true;
    return allowDiagonally && (wins({-1, 1, 0}, diagonal) || wins({1, 1, 0}, diagonal));
}

Task GameController::Won() {
    isCheckingForWinner = true;
    // isPlayersTurn still names the side that has just moved; dropPiece passes the turn on after
    // this scan. One side is enough to check, as a move can complete a line of its own colour
    // alone.
    const Piece mover = isPlayersTurn ? Piece::Blue : Piece::Red;
    const std::uint32_t mask = isPlayersTurn ? kBlueMask : kRedMask;
    for (std::int32_t x = 0; x < numColumns; ++x) {
        for (std::int32_t y = 0; y < numRows; ++y) {
            if (!holds(x, y, mover)) continue;
            if (lineStartsAt(x, y, mask)) {
                // The break leaves this column only, and the outer loop still walks through the
                // rest. gameOver can therefore be true for several frames while
                // isCheckingForWinner is still set.
                gameOver = true;
                break;
            }
            co_await nextFrame();
        }
        co_await nextFrame();
    }
    // A line is tested before the full board, so a last piece that completes one wins and does not
    // draw.
    if (gameOver) {
        show(playersName, false);
        setText(winningText, isPlayersTurn ? playerWonText : playerLoseText);
        outcome = isPlayersTurn ? Outcome::BlueWins : Outcome::RedWins;
    } else if (!FieldContainsEmptyCell()) {
        show(playersName, false);
        gameOver = true;
        setText(winningText, drawText);
        outcome = Outcome::Draw;
    }
    // Cleared after the outcome and its text are set, because onUpdate and dropPiece both wait for
    // this flag before they go on.
    isCheckingForWinner = false;
    co_await nextFrame();
}

// ---------------------------------------------------------------- set-up

void GameController::onStart() {
    gameComplete = false;
    isDropping = false;

    // These three objects and the three templates are required. The undo and hint buttons may be
    // missing and then stay null.
    gameOverPrompt = &require(engine().find("gameOver_prompt"), "an object named 'gameOver_prompt'");
    restartBtn = &require(engine().find("reset_btn"), "an object named 'reset_btn'");
    main_Btn = &require(engine().find("main_btn"), "an object named 'main_btn'");
    undoBtn = engine().find("undo_btn");
    hintBtn = engine().find("hint_btn");
    require(pieceRed, "the template 'pieceRed'");
    require(pieceBlue, "the template 'pieceBlue'");
    require(pieceField, "the template 'pieceField'");

    show(mainBtn, false);
    show(restartBtn, true);
    show(main_Btn, true);
    show(gameOverPrompt, false);
    show(playersName, true);
    setText(playersName, multiplePlayers::stringToEdit);
    clearHint();

    // A stored key that names no level plays as Random, and so does a match between two players.
    level =
        home::isSinglePlayer
            ? search::levelFromKey(engine().settings().getString(search::kLevelSetting)).value_or(search::Level::Random)
            : search::Level::Random;
    show(levelLabel, home::isSinglePlayer);
    setText(levelLabel, texts::tr("CPU \u00b7 {}", {texts::tr(search::levelTitle(level))}));
    show(leavePrompt, false);
    show(viewResultButton, false);
    showScore();

    if (home::isSinglePlayer) {
        playerWonText = texts::tr("You won!");
        playerLoseText = texts::tr("You Lose!");
    } else {
        // Between two players blue carries the second name and red the first, so the "lose" text
        // announces red's win.
        playerWonText = texts::tr("{} Won!", {multiplePlayers::stringToEdit2});
        playerLoseText = texts::tr("{} won!", {multiplePlayers::stringToEdit});
    }
    // The English wording is its own lookup key, and the translation then takes its place in the
    // same member.
    drawText = texts::tr(drawText);

    // Keeps the goal within the longer side: 9 in a row on a board of 7 by 6 becomes 7.
    numPiecesToWin = std::min(numPiecesToWin, std::max(numRows, numColumns));
    CreateField();
    // The reference for steerByKeys, so a pointer that simply rests somewhere does not count as
    // moved.
    lastPointer = engine().input().pointerPosition();
    // Against the device the player's choice; between two players, and for "random", the draw as always.
    const auto first =
        home::isSinglePlayer ? preferences::firstMove(engine().settings()) : preferences::FirstMove::Random;
    if (first == preferences::FirstMove::Random)
        isPlayersTurn = engine().random().range(0, 2) == 0;
    else
        isPlayersTurn = first == preferences::FirstMove::Player;
}

void GameController::CreateField() {
    show(winningText, false);
    show(btnPlayAgain, false);
    show(mainBtn, false);
    // Holds onUpdate off until the grid and its objects are in place.
    isLoading = true;

    // Removed at once, so that the name "Field" leads to the new object alone.
    if (GameObject* old = engine().find("Field")) engine().destroyImmediate(*old);
    gameObjectField = &engine().createObject("Field");

    const auto columns = static_cast<std::size_t>(std::max(numColumns, 0));
    const auto rows = static_cast<std::size_t>(std::max(numRows, 0));
    // Indexed by column first, then by row from the top.
    field.assign(columns, std::vector<Piece>(rows, Piece::Empty));
    // Row r lies at y = -r. The cells' z of 1 puts them behind the pieces, which hover and fall at
    // z = 0.
    for (std::int32_t c = 0; c < numColumns; ++c)
        for (std::int32_t r = 0; r < numRows; ++r)
            engine().instantiate(*pieceField, {static_cast<float>(c), static_cast<float>(-r), 1}, gameObjectField);

    isLoading = false;
    gameOver = false;

    if (Camera* cam = engine().mainCamera()) {
        GameObject& camObject = cam->gameObject();
        const float z = camObject.position().z;
        // The middle of the grid: 7 columns and 6 rows give (3, -2.5).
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
    // The upper bound is kept at 0 or more, since std::clamp needs its bounds in order even when
    // there are no columns.
    return std::clamp(x, 0.f, static_cast<float>(std::max(numColumns - 1, 0)));
}

std::string GameController::turnText() const {
    if (home::isSinglePlayer) return texts::tr("Your's turn");
    return texts::tr("{}'s turn", {isPlayersTurn ? multiplePlayers::stringToEdit2 : multiplePlayers::stringToEdit});
}

// On red's turn the piece starts over a random column that still has room. For the device that
// column is the move; between two players the next update brings the piece under the pointer or
// the key's column. With a full board the pointer's column is kept.
GameObject* GameController::SpawnPiece() {
    float x = pointerX();
    if (!isPlayersTurn) {
        const auto moves = GetPossibleMoves();
        if (!moves.empty()) {
            const int pick = engine().random().range(0, static_cast<int>(moves.size()));
            x = static_cast<float>(moves[static_cast<std::size_t>(pick)]);
        }
    }
    return spawnAt(x);
}

GameObject* GameController::spawnAt(float x) {
    const GameObject& original = isPlayersTurn ? *pieceBlue : *pieceRed;
    return &engine().instantiate(original, {clampColumn(x), hoverY(), 0});
}

// ---------------------------------------------------------------- the device's levels and the hint

bool GameController::searchable() const {
    // The search knows one board size and one rule. On any other set-up the device plays random
    // columns and hints are refused.
    return numColumns == search::Position::kWidth && numRows == search::Position::kHeight && numPiecesToWin == 4 &&
           allowDiagonally;
}

search::Position GameController::position() const {
    // Stones are sorted by who is to move and not by colour, so the same position serves the
    // device's move and a hint for either player.
    const Piece mover = isPlayersTurn ? Piece::Blue : Piece::Red;
    search::Bitboard mine = 0;
    search::Bitboard theirs = 0;
    for (std::int32_t c = 0; c < numColumns; ++c)
        for (std::int32_t r = 0; r < numRows; ++r) {
            // The search counts rows from the bottom and the grid from the top: of 6 rows, grid
            // row 5 is the search's row 0.
            const search::Bitboard cell = search::Position::cell(c, numRows - 1 - r);
            if (holds(c, r, mover))
                mine |= cell;
            else if (!holds(c, r, Piece::Empty))
                theirs |= cell;
        }
    return search::Position::fromStones(mine, theirs);
}

DeviceOpponent& GameController::opponent() {
    // Made at the first search, so a match that needs none goes without. The wall-clock cap is
    // left off on a fixed clock, where the machine's speed must not change a move.
    if (!opponent_.opponent)
        opponent_.opponent =
            std::make_unique<DeviceOpponent>(engine().jobs(), engine().assets(), !engine().fixedClock());
    return *opponent_.opponent;
}

std::optional<float> GameController::deviceColumn() {
    // The first call of a turn starts the job, and later calls just ask for its answer. The seed
    // is therefore drawn once per turn, and from the engine's generator, so a repeated run draws
    // the same one.
    if (thinking != Thinking::Move) {
        const auto seed = static_cast<std::uint64_t>(engine().random().range(0, std::numeric_limits<int>::max()));
        opponent().startMove(level, position(), seed);
        thinking = Thinking::Move;
    }
    // A fixed clock waits within this frame, so the answer arrives in the same frame however fast
    // the machine is.
    const auto answer = engine().fixedClock() ? std::optional(opponent().wait()) : opponent().poll();
    if (!answer) {
        // Nothing on screen moves while the device searches; only a later frame's poll finds its answer.
        engine().requestFrame();
        return std::nullopt;
    }
    // Reset before the column is returned, or the next turn would look for an answer to a job that
    // was never started.
    thinking = Thinking::None;
    if (answer->cutShort)
        spdlog::warn("the device's {} move took too long; it played a quick one", search::levelKey(level));
    return static_cast<float>(answer->column);
}

bool GameController::hintAllowed() const {
    // Against the device a hint is for the player's own turn; between two players either side may
    // ask. A search still running blocks a second request.
    return !gameComplete && !gameOver && !isLoading && !isCheckingForWinner && !isDropping && searchable() &&
           (!home::isSinglePlayer || isPlayersTurn) && thinking == Thinking::None;
}

void GameController::hint_btn() {
    if (!hintAllowed()) return;
    opponent().startHint(position());
    thinking = Thinking::Hint;
    // The marks of an earlier hint go while the new one is worked out.
    show(hintMarker, false);
    show(hintLanding(), false);
    show(hintText, true);
    setText(hintText, texts::tr("Thinking\u2026"));
    // Here the hint is answered before the call returns; otherwise onUpdate polls for it.
    if (engine().fixedClock()) {
        thinking = Thinking::None;
        showHint(opponent().wait());
    }
}

GameObject* GameController::hintLanding() const {
    // The landing mark has no member of its own. It is found by name under the marker's parent, so
    // without a marker there is none.
    GameObject* holder = hintMarker ? hintMarker->parent() : nullptr;
    return holder ? holder->findChild("hint_landing") : nullptr;
}

void GameController::showHint(const DeviceOpponent::Answer& answer) {
    // Columns are counted from 1 on screen: answer column 3 reads "Column 4".
    const std::string column = std::to_string(answer.column + 1);
    const int stones = position().moves();
    setText(hintText, answer.score ? texts::tr("Column {}: {}", {column, search::describeScore(*answer.score, stones)})
                                   : texts::tr("Column {}: too early to tell", {column}));
    if (hintMarker) {
        // The marker is centred on the whole column, at y = -2.5 for 6 rows. Its depth of 0.5 lies
        // between the pieces at 0 and the cells at 1, and the landing mark sits just behind it at
        // 0.55.
        hintMarker->setPosition({static_cast<float>(answer.column), -(static_cast<float>(numRows) - 1) * 0.5f, 0.5f});
        hintMarker->setActive(true);
    }
    if (GameObject* landing = hintLanding()) {
        const auto row = static_cast<float>(lowestEmptyRow(answer.column));
        landing->setPosition({static_cast<float>(answer.column), -row, 0.55f});
        landing->setActive(true);
    }
}

void GameController::clearHint() {
    // Ends a hint's job but leaves the device's move running; takeBack cancels that one itself.
    if (thinking == Thinking::Hint) {
        if (opponent_.opponent) opponent_.opponent->cancel();
        thinking = Thinking::None;
    }
    show(hintText, false);
    show(hintMarker, false);
    show(hintLanding(), false);
}

void GameController::onUpdate() {
    if (isLoading) return;
    // The check sets its result before it has finished scanning; the end waits for the scan.
    if (gameOver && !isCheckingForWinner) {
        clearHint();
        // The match ended under the leave prompt: there is nothing left to leave.
        show(leavePrompt, false);
        // Clears gameOver, so this branch runs once for each end of the match.
        runGameOver();
        return;
    }
    Input& input = engine().input();
    // The claim prompt and the ad prompts take the back key themselves.
    if (input.backPressed() && !adPromptUp()) {
        // The update ends here, so the same press cannot also reach the prompt it has just opened
        // or closed.
        onBackKey();
        return;
    }
    // While the prompt is up no turn is advanced and no column is chosen. A fall or a line check
    // that has already started is a task of its own and is not stopped here.
    if (leavePrompt && leavePrompt->activeSelf()) {
        // An ad prompt over it takes the keys first.
        if (!adPromptUp()) steerLeavePrompt();
        return;
    }
    const bool keysFree = !promptInFront();
    // Stands before the gameComplete test, so a finished match can still be taken back by key.
    if (keysFree && input.keyPressed(Key::Undo)) undo_btn();
    if (gameComplete || isCheckingForWinner) return;
    // The device's turn takes several updates: one finds the column and spawns the piece, a later
    // one lets it fall.
    if (home::isSinglePlayer && !isPlayersTurn) {
        setText(playersName, texts::tr("CPU's turn"));
        if (!gameObjectTurn) {
            // When deviceColumn has no answer yet, no piece is spawned and the next update asks
            // again.
            if (level == search::Level::Random || !searchable())
                gameObjectTurn = SpawnPiece();
            else if (const auto column = deviceColumn())
                gameObjectTurn = spawnAt(*column);
        } else if (!isDropping) {
            startTask(dropPiece(gameObjectTurn), "dropPiece");
        }
        return;
    }
    if (thinking == Thinking::Hint) {
        if (const auto answer = opponent().poll()) {
            thinking = Thinking::None;
            showHint(*answer);
        } else {
            // Asks for another frame, since the answer is found by polling and nothing else may be
            // changing on screen.
            engine().requestFrame();
        }
    }
    if (keysFree && input.keyPressed(Key::H)) hint_btn();
    setText(playersName, turnText());
    if (!gameObjectTurn) {
        // The update that spawns the piece reads no press, so dropping it takes a later one.
        gameObjectTurn = SpawnPiece();
        return;
    }
    const bool dropByKey = keysFree && steerByKeys();
    // A column chosen by key holds until the pointer moves.
    const float x = keyColumn ? static_cast<float>(*keyColumn) : clampColumn(pointerX());
    // During a fall this still moves the original, whose renderer is off; the piece seen falling
    // is a copy.
    gameObjectTurn->setPosition({x, hoverY(), 0});
    // A press that has just dropped a piece is not counted again in the next update. A drop by key
    // leaves the flag false.
    const bool press = input.pressed() && !mouseButtonPressed;
    if ((press || dropByKey) && !isDropping) {
        mouseButtonPressed = press;
        startTask(dropPiece(gameObjectTurn), "dropPiece");
    } else {
        mouseButtonPressed = false;
    }
}

bool GameController::steerByKeys() {
    const Input& input = engine().input();
    // Moving the pointer takes the control back from the keys. This is checked before the
    // isDropping test, so it also works during a fall.
    if (input.pointerPosition() != lastPointer) {
        lastPointer = input.pointerPosition();
        keyColumn.reset();
    }
    if (isDropping) return false;
    const std::int32_t last = std::max(numColumns - 1, 0);
    // Rounds as dropPiece does, so the first arrow key steps from the column the piece would fall
    // into: a pointer at 2.5 counts as column 2, and Right leads to 3.
    const auto current = keyColumn.value_or(static_cast<std::int32_t>(roundHalfToEven(clampColumn(pointerX()))));
    if (input.keyPressed(Key::Left)) keyColumn = std::max(current - 1, 0);
    if (input.keyPressed(Key::Right)) keyColumn = std::min(current + 1, last);
    // Relies on the digit keys having consecutive values. Digit 4 picks column index 3 and drops
    // at once; a digit for a full column or one beyond the board is ignored.
    for (std::int32_t c = 0; c <= static_cast<std::int32_t>(Key::Digit7) - static_cast<std::int32_t>(Key::Digit1);
         ++c) {
        const auto key = static_cast<Key>(static_cast<std::int32_t>(Key::Digit1) + c);
        if (input.keyPressed(key) && c < numColumns && lowestEmptyRow(c) >= 0) {
            keyColumn = c;
            return true;
        }
    }
    return input.keyPressed(Key::Down) || input.keyPressed(Key::Enter) || input.keyPressed(Key::Space);
}

void GameController::runGameOver() {
    // The two flags change places: gameComplete stops further turns, and clearing gameOver lets
    // undo_btn work again under the finished match.
    gameComplete = true;
    gameOver = false;
    // Before anything else in the frame, so a match that ends is on record even if the app goes next.
    if (outcome) {
        countMatch(*outcome);
        markWinningLine(*outcome);
    }
    if (AdEngine::_instance) AdEngine::_instance->fullAd();
    show(winningText, true);
    show(restartBtn, false);
    show(main_Btn, false);
    showBoardControls(false);
    show(gameOverPrompt, true);
}

// ---------------------------------------------------------------- the record and the running score

void GameController::countMatch(Outcome ended) {
    // takeBack leaves this flag set, so a match that is reopened by undo and ends again is not
    // counted twice.
    if (matchCounted) return;
    matchCounted = true;
    // The counted side: the player (blue) against the device, the first name (red) between two players.
    const bool againstDevice = home::isSinglePlayer;
    // Against the device a blue win gives true == true. Between two players a red win gives false
    // == false, which is also true, as red is the counted side there. A draw would pass the same
    // way, so the result below tests for it first.
    const bool countedSideWon = (ended == Outcome::BlueWins) == againstDevice;
    const MatchResult result = ended == Outcome::Draw ? MatchResult::Drawn
                               : countedSideWon       ? MatchResult::Won
                                                      : MatchResult::Lost;
    // The whole table is read, one row is changed through the reference, and the whole is stored,
    // so the other rows keep their values.
    Statistics table = engine().settings().statistics();
    PlayRecord& row = table[statisticsRow(againstDevice, level)];
    row = withResult(row, result);
    engine().settings().storeStatistics(table);

    running_score::record(
        againstDevice ? running_score::againstDevice()
                      : running_score::betweenPlayers(multiplePlayers::stringToEdit, multiplePlayers::stringToEdit2),
        result);
    showScore();
}

void GameController::showScore() const {
    if (home::isSinglePlayer) {
        const running_score::Tally& t = running_score::againstDevice();
        setText(scoreLabel, texts::tr("You {} \u2013 {} CPU", {std::to_string(t.first), std::to_string(t.second)}));
        return;
    }
    const running_score::Tally& t =
        running_score::betweenPlayers(multiplePlayers::stringToEdit, multiplePlayers::stringToEdit2);
    setText(scoreLabel, texts::tr("{} {} \u2013 {} {}", {multiplePlayers::stringToEdit, std::to_string(t.first),
                                                         std::to_string(t.second), multiplePlayers::stringToEdit2}));
}

// ---------------------------------------------------------------- the winning line

GameObject* GameController::landedPieceAt(std::int32_t column, std::int32_t row) const {
    if (!gameObjectField) return nullptr;
    for (GameObject* child : gameObjectField->children()) {
        // The grid's own cells share this parent and are told apart by their template's name.
        if (child->name() == pieceField->name() || child->destroyed()) continue;
        const Vec3 p = child->position();
        // Rounded to the nearest cell, so a small error in a position does not matter: y = -4.9999
        // is row 5.
        if (std::lround(p.x) == column && std::lround(-p.y) == row) return child;
    }
    return nullptr;
}

void GameController::markWinningLine(Outcome ended) {
    if (ended == Outcome::Draw || history.empty()) return;
    const Piece winner = ended == Outcome::BlueWins ? Piece::Blue : Piece::Red;
    // The line that ends a match runs through the piece played last, so the search can start from
    // there.
    const PlayedMove& last = history.back();
    const auto cells = winningLine({last.column, last.row}, {numColumns, numRows, numPiecesToWin, allowDiagonally},
                                   [&](BoardCell c) { return holds(c.column, c.row, winner); });
    for (const BoardCell& cell : cells) {
        GameObject* piece = landedPieceAt(cell.column, cell.row);
        // A cell without its object goes unmarked, and the rest of the line still gets its rings.
        if (!piece) continue;
        // A bright ring in front of the piece with a thin dark edge around it, which shows on light pieces.
        GameObject& ring = engine().createObject("win_ring", piece);
        ring.setLocalPosition({0, 0, -0.05f});
        auto& bright = ring.addComponent<SpriteRenderer>(Shape::Ring, Vec2{0.74f, 0.74f}, winRing);
        bright.param = 0.09f;
        GameObject& edge = engine().createObject("win_ring_edge", &ring);
        edge.setLocalPosition({0, 0, 0.01f});
        auto& outline = edge.addComponent<SpriteRenderer>(Shape::Ring, Vec2{0.86f, 0.86f}, winRingEdge);
        outline.param = 0.04f;
        // Kept as a serial number and not as a pointer, because the ring can go together with its
        // piece when undo removes that first. Its edge needs no entry, being the ring's child.
        winMarks.push_back(ObjectRef{ring.serial()});
    }
}

void GameController::clearWinMarks() {
    // A reference whose ring no longer exists resolves to null and is passed over.
    for (const ObjectRef ref : winMarks)
        if (GameObject* ring = engine().resolve(ref)) engine().destroyImmediate(*ring);
    winMarks.clear();
}

// ---------------------------------------------------------------- undo

void GameController::undo_btn() {
    // Refused while a task is still working on the grid or a result waits to be shown. Neither
    // gameComplete nor a device search is on the list: a finished match may be reopened, and
    // takeBack ends the search.
    if (isLoading || isDropping || isCheckingForWinner || gameOver) return;
    if (leavePrompt && leavePrompt->activeSelf()) return;
    const std::size_t moves = movesToTakeBack(history, home::isSinglePlayer);
    if (moves == 0) return;
    takeBack(moves);
}

void GameController::takeBack(std::size_t moves) {
    // A reply the device is still working out belongs to the position that goes.
    if (thinking == Thinking::Move) {
        if (opponent_.opponent) opponent_.opponent->cancel();
        thinking = Thinking::None;
    }
    clearHint();
    // The hovering piece has the colour of the turn that is being given up; the next update spawns
    // the right one.
    if (gameObjectTurn) {
        engine().destroyImmediate(*gameObjectTurn);
        gameObjectTurn = nullptr;
    }
    for (std::size_t i = 0; i < moves; ++i) {
        // Copied before pop_back, which ends the life of the element.
        const PlayedMove move = history.back();
        history.pop_back();
        // The cell and the piece in the scene go together, or the grid and the line check's
        // raycasts would disagree.
        field[static_cast<std::size_t>(move.column)][static_cast<std::size_t>(move.row)] = Piece::Empty;
        if (GameObject* piece = landedPieceAt(move.column, move.row)) engine().destroyImmediate(*piece);
        // The turn returns to whoever made the removed move. After the loop that is the mover of
        // the earliest one taken back.
        isPlayersTurn = move.blue;
    }
    if (gameComplete) {
        // The match goes on: the result, its marks and the way out give way to the in-game controls.
        gameComplete = false;
        // Emptied so that the reopened match does not carry its old result to the next end.
        outcome.reset();
        clearWinMarks();
        show(gameOverPrompt, false);
        show(viewResultButton, false);
        show(winningText, false);
        show(restartBtn, true);
        show(main_Btn, true);
        showBoardControls(true);
        show(playersName, true);
    }
    setText(playersName, home::isSinglePlayer && !isPlayersTurn ? texts::tr("CPU's turn") : turnText());
}

// ---------------------------------------------------------------- the prompts

void GameController::view_board_btn() {
    // gameComplete stays set while the board is viewed: no turn is played and a hint is refused,
    // but undo works.
    if (!gameComplete) return;
    show(gameOverPrompt, false);
    show(viewResultButton, true);
    showBoardControls(true);
}

void GameController::view_result_btn() {
    if (!gameComplete) return;
    show(viewResultButton, false);
    showBoardControls(false);
    show(gameOverPrompt, true);
}

// Undo and the hint: the result's prompt stands where they would, and neither can act under it.
void GameController::showBoardControls(bool visible) const {
    show(undoBtn, visible);
    show(hintBtn, visible);
}

void GameController::leave_match_stay() { show(leavePrompt, false); }

// The highlight starts on "Stay", so an Enter pressed at once keeps the match.
void GameController::openLeavePrompt() {
    leaveHighlighted = false;
    showLeaveHighlight();
    show(leavePrompt, true);
}

void GameController::steerLeavePrompt() {
    const Input& input = engine().input();
    // The arrows set a side and Tab switches it; the choice takes effect on Enter alone.
    if (input.keyPressed(Key::Left)) leaveHighlighted = false;
    if (input.keyPressed(Key::Right)) leaveHighlighted = true;
    if (input.keyPressed(Key::Tab)) leaveHighlighted = !leaveHighlighted;
    showLeaveHighlight();
    if (!input.keyPressed(Key::Enter)) return;
    if (!leaveHighlighted) {
        leave_match_stay();
    } else if (ui) {
        // Without a `ui` object Enter on "Leave" does nothing.
        ui->main_btn();
    }
}

void GameController::showLeaveHighlight() const {
    show(stayFocus, !leaveHighlighted);
    show(leaveFocus, leaveHighlighted);
}

// During a match the back key asks first; with the result up it goes home as "Main menu" does, and
// from the board seen after the end it brings the result back.
void GameController::onBackKey() {
    // Tested first, so pressing back a second time closes the prompt that the first press opened.
    if (leavePrompt && leavePrompt->activeSelf()) {
        leave_match_stay();
    } else if (gameComplete && gameOverPrompt && gameOverPrompt->activeSelf()) {
        if (ui) ui->main_btn();
    } else if (gameComplete) {
        view_result_btn();
    } else {
        openLeavePrompt();
    }
}

bool GameController::adPromptUp() const {
    // The prompts are recognised by object name alone, so these names have to match the ones they
    // are created with.
    for (const char* name : {"VideoAddCongoPrompt", "LoadingPrompt", "InterLoadingPrompt", "SorryPrompt"})
        if (engine().find(name)) return true;
    return false;
}

bool GameController::promptInFront() const { return (leavePrompt && leavePrompt->activeSelf()) || adPromptUp(); }

// ---------------------------------------------------------------- the fall

Task GameController::dropPiece(GameObject* gObject) {
    // Set before the first wait and held until the turn has passed on, so neither a press nor undo
    // can interfere on the way.
    isDropping = true;
    clearHint();
    Vec3 start = gObject->position();
    // Snaps a position between two columns to one of them, so the fall is straight down: 2.5 falls
    // in column 2 and 3.5 in column 4.
    const float column = roundHalfToEven(start.x);
    start.x = column;

    const std::int32_t row = lowestEmptyRow(static_cast<std::int32_t>(column));
    // In a full column nothing is entered, the piece goes on hovering and the same side stays on
    // turn.
    if (row < 0) {
        isDropping = false;
        co_await nextFrame();
        co_return;
    }
    // Entered before the fall begins, so the cell counts as taken while the piece is still on its
    // way.
    field[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = isPlayersTurn ? Piece::Blue : Piece::Red;
    // Goes with the line above: takeBack relies on each entry here having its stone in `field`.
    history.push_back({static_cast<std::int32_t>(column), row, isPlayersTurn});
    const Vec3 end{column, static_cast<float>(-row), start.z};

    // Copied before the original's renderer is switched off, or the falling copy would be
    // invisible too.
    GameObject* g = &engine().instantiate(*gObject, start);
    if (auto* sprite = gObject->getComponent<Renderer>()) sprite->setEnabled(false);

    const float length = distance(start, end);
    float t = 0;
    do {
        // t is the share of the way covered, so a longer fall takes longer. With 6 rows the bottom
        // cell is 6 units down and gets the factor 1, while the top cell is 1 unit down and gets
        // 6.
        t += engine().deltaTime() * dropTime * (static_cast<float>(numRows) - length + 1);
        // The clamp makes the last step end exactly on the cell, even when a long frame carries t
        // past 1.
        g->setPosition(start + (end - start) * std::clamp(t, 0.f, 1.f));
        co_await nextFrame();
    } while (t < 1);

    // landedPieceAt searches the children of the field, so undo and the win rings find the piece
    // from here on.
    g->setParent(gameObjectField);
    // Gone before the check's first query, so the hovering copy is never counted in a line.
    if (gameObjectTurn == gObject) gameObjectTurn = nullptr;
    engine().destroyImmediate(*gObject);
    // Started once the copy has reached its cell, since the check counts pieces by raycasts in the
    // scene.
    startTask(Won(), "Won");

    while (isCheckingForWinner) co_await nextFrame();
    // Passed on after the scan, because Won takes the mover's colour from this flag.
    isPlayersTurn = !isPlayersTurn;
    isDropping = false;
    co_await nextFrame();
}

}  // namespace vantoro
