// A headless engine at a fixed 1/60 s frame with the real scenes registered and "game" loaded, plus
// the means to play it: pointer presses over board columns, clicks on widgets, and a look at the
// controller's private state where a test has to know the turn or put a board in place.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/scenes.h"
#include "shell/home.h"
#include "support/sandbox_ads.h"

namespace vantoro {

// What the tests may read and set inside the controller.
struct GameControllerTestPeer {
    using Piece = GameController::Piece;

    static bool blueToMove(const GameController& c) { return c.isPlayersTurn; }
    static void setBlueToMove(GameController& c, bool blue) { c.isPlayersTurn = blue; }
    static bool checking(const GameController& c) { return c.isCheckingForWinner; }
    static GameObject* pointerPiece(const GameController& c) { return c.gameObjectTurn; }
    static GameObject* field(const GameController& c) { return c.gameObjectField; }
    static bool ending(const GameController& c) { return c.gameOver; }
    // Empty outside the grid, and before a fresh match has built its grid.
    static Piece cell(const GameController& c, int column, int row) {
        if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= c.field.size()) return Piece::Empty;
        const auto& cells = c.field[static_cast<std::size_t>(column)];
        return static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)] : Piece::Empty;
    }

    // The hovering piece is gone whenever the winner check runs; a board put in by hand needs the same.
    static void removePointerPiece(GameController& c) {
        if (!c.gameObjectTurn) return;
        c.engine().destroyImmediate(*c.gameObjectTurn);
        c.gameObjectTurn = nullptr;
    }

    // A landed piece as the drop leaves it: in the grid, and a copy of its template under "Field".
    static void place(GameController& c, int column, int row, Piece piece) {
        c.field[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = piece;
        const GameObject& original = piece == Piece::Blue ? *c.pieceBlue : *c.pieceRed;
        c.engine().instantiate(original, {static_cast<float>(column), static_cast<float>(-row), 0}, c.gameObjectField);
    }
};

namespace game_test {

using Peer = GameControllerTestPeer;
using Piece = GameController::Piece;

struct MatchOptions {
    bool singlePlayer = false;
    std::uint64_t seed = 1;
    Size screen{800, 480};
    // The stored device level, when not empty.
    std::string level;
    // The stored choice of who moves first against the device, when not empty.
    std::string firstMove;
    // Runs on the fresh controller before its set-up, as values given by the scene would.
    std::function<void(GameController&)> configure = nullptr;
    // A store of the test's own (a file) instead of the fixture's memory.
    Settings* store = nullptr;
};

class MatchFixture {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit MatchFixture(const MatchOptions& options = {})
        : backend(options.screen, kFrame),
          store(options.store ? *options.store : settings),
          engine(backend, store,
                 test_support::withSandboxAds(
                     ads, {.seed = options.seed, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS})) {
        registerScenes(engine);
        home::isSinglePlayer = options.singlePlayer;
        if (!options.level.empty()) store.setString("ai_level", options.level);
        if (!options.firstMove.empty()) store.setString("first_move", options.firstMove);
        engine.loadScene("game");
        if (options.configure) options.configure(controller());
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.step();
            ++frame;
        }
    }

    [[nodiscard]] GameController& controller() const {
        GameObject* o = engine.find("GameController");
        EXPECT_NE(o, nullptr) << "the scene has no active \"GameController\"";
        return *o->getComponent<GameController>();
    }
    [[nodiscard]] Camera& camera() const { return *engine.mainCamera(); }

    // Any live object of that name, active or not.
    [[nodiscard]] GameObject* object(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    [[nodiscard]] std::string text(std::string_view name) const {
        GameObject* o = object(name);
        const TextLabel* label = o ? o->getComponent<TextLabel>() : nullptr;
        return label ? label->text : std::string("<no label>");
    }
    [[nodiscard]] bool active(std::string_view name) const { return engine.find(name) != nullptr; }

    // Pieces that have landed: the children of "Field" that are pieces, not cells.
    [[nodiscard]] std::vector<GameObject*> landed() const {
        std::vector<GameObject*> out;
        if (GameObject* field = Peer::field(controller()))
            for (GameObject* c : field->children())
                if (c->name() != "pieceField") out.push_back(c);
        return out;
    }
    [[nodiscard]] int countPieces() const {
        int n = 0;
        for (GameObject* o : engine.liveObjects())
            if (o->activeInHierarchy() && (o->name() == "pieceBlue" || o->name() == "pieceRed")) ++n;
        return n;
    }

    // A press over board column `x` (world units), level with the middle of the board, where no control
    // stands; it is released in the following frame.
    void pressColumn(float x) {
        const float middle = camera().gameObject().position().y;
        press(camera().worldToScreen({x, middle, 0}));
    }
    void press(Vec2 at) {
        backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
    }
    // The pointer moves over board column `x` without a press.
    void pointAt(float x) {
        const float middle = camera().gameObject().position().y;
        backend.queue({.type = InputEventType::PointerMove,
                       .position = camera().worldToScreen({x, middle, 0}),
                       .count = 0,
                       .text = {}});
    }
    // A key of the game's own, or the back key, read in the next frame.
    void key(Key k) {
        backend.queue({.type = InputEventType::Key, .position = {}, .count = static_cast<int>(k), .text = {}});
    }
    void back() { backend.queue({.type = InputEventType::Back, .position = {}, .count = 0, .text = {}}); }
    // Landed stones in the grid.
    [[nodiscard]] int stones() const {
        int n = 0;
        for (int c = 0; c < controller().numColumns; ++c)
            for (int r = 0; r < controller().numRows; ++r)
                if (Peer::cell(controller(), c, r) != Piece::Empty) ++n;
        return n;
    }
    // Moves by column digits ("0123", 0-based), each played to its end.
    void play(std::string_view columns) {
        for (const char c : columns) drop(static_cast<float>(c - '0'));
    }
    // The cells, (column, row) from the top, of the pieces that carry a win ring.
    [[nodiscard]] std::vector<std::pair<int, int>> ringed() const {
        std::vector<std::pair<int, int>> cells;
        for (GameObject* o : engine.liveObjects())
            if (o->name() == "win_ring" && o->activeInHierarchy() && o->parent()) {
                const Vec3 p = o->parent()->position();
                cells.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(-p.y)));
            }
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // Matches played in all rows of the stored record.
    [[nodiscard]] int playedOnRecord() const {
        int n = 0;
        for (const auto& [row, record] : store.statistics()) n += record.played;
        return n;
    }

    // Press and release on a widget; the click lands in the second frame.
    void click(std::string_view widgetName) {
        GameObject* o = object(widgetName);
        ASSERT_NE(o, nullptr) << widgetName;
        const Vec2 at = o->getComponent<Widget>()->screenRect().centre();
        press(at);
        step();
    }

    // A side that takes the pointer is aiming: its piece hovers, nothing falls and no check runs. The
    // device's turn passes without waiting for anyone.
    [[nodiscard]] bool aiming() const {
        const GameController& c = controller();
        const bool byPointer = !home::isSinglePlayer || Peer::blueToMove(c);
        return byPointer && Peer::pointerPiece(c) && !GameController::isDropping && !Peer::checking(c);
    }
    // Steps until `done` holds; false when it does not within `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Steps until the next side aims or the match is over.
    bool settle() {
        return stepUntil([&] { return GameController::gameComplete || aiming(); });
    }
    // One move of the side to move, played to its end.
    void drop(float x) {
        pressColumn(x);
        ASSERT_TRUE(settle()) << "the move into column " << x << " did not end";
    }

    HeadlessBackend backend;
    MemorySettings settings;
    Settings& store;  // the engine's store: `settings` unless the options name another
    SandboxAdNetworks ads;
    Engine engine;
    int frame = 0;
};

// The grid and the pieces on the board agree: one landed piece per filled cell, of its colour, and one
// more cell filled only for the piece in the air.
inline ::testing::AssertionResult boardAgrees(const MatchFixture& m) {
    const GameController& c = m.controller();
    std::set<std::pair<int, int>> seen;
    for (const GameObject* piece : m.landed()) {
        const Vec3 p = piece->position();
        const int column = static_cast<int>(std::lround(p.x));
        const int row = static_cast<int>(std::lround(-p.y));
        if (!seen.emplace(column, row).second)
            return ::testing::AssertionFailure() << "two pieces in " << column << "," << row;
        const Piece want = piece->name() == "pieceBlue" ? Piece::Blue : Piece::Red;
        if (Peer::cell(c, column, row) != want)
            return ::testing::AssertionFailure() << piece->name() << " on a cell the grid does not give it";
    }
    int inTheAir = 0;
    for (const GameObject* o : m.engine.liveObjects())
        if ((o->name() == "pieceBlue" || o->name() == "pieceRed") && o->activeInHierarchy() && !o->parent() &&
            o != Peer::pointerPiece(c))
            ++inTheAir;
    if (m.stones() != static_cast<int>(seen.size()) + inTheAir)
        return ::testing::AssertionFailure()
               << m.stones() << " stones in the grid, " << seen.size() << " landed, " << inTheAir << " falling";
    return ::testing::AssertionSuccess();
}

}  // namespace game_test
}  // namespace vantoro
