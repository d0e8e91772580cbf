// The way a two-player match starts in the app: the home scene's names page, left with its default names
// by the Start control, then the match. In every language the names read in that language wherever the
// match shows them, and English keeps "player1" and "player2".
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/preferences.h"
#include "game/game_controller.h"
#include "game/multiple_players.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/render/renderer.h"
#include "platform/settings/settings.h"
#include "scenes/scenes.h"
#include "shell/home.h"
#include "support/sandbox_ads.h"

namespace vantoro {
namespace {

// Starts a two-player match through the app's own path: it stores a language, loads the home scene
// on a headless backend, and lets the test call the menu's handlers to reach the names page and
// then the match. The lookups read the names back as plain text from fields, labels and the
// controller. The language goes into the settings before the scene loads, so that the page is
// built with it in place. The test steps the engine after each handler before it reads anything,
// because the scene and its controls are looked at as they stand after a frame.
class TwoPlayerStart {
public:
    explicit TwoPlayerStart(std::string_view language)
        : backend({800, 480}, 1.0 / 60),
          engine(
              backend, settings,
              test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})) {
        settings.setString(preferences::kLanguage, std::string(language));
        registerScenes(engine);
        engine.loadScene("home");
        engine.step();
    }

    [[nodiscard]] GameObject* object(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // A missing object or label gives a marker text and no null dereference, so a comparison fails
    // with a readable message.
    [[nodiscard]] std::string text(std::string_view name) const {
        const GameObject* o = object(name);
        const TextLabel* label = o ? o->getComponent<TextLabel>() : nullptr;
        return label ? label->text : std::string("<no label>");
    }
    [[nodiscard]] std::string field(std::string_view name) const {
        for (const auto& c : engine.gui().controls())
            if (c.name == name) return c.text;
        return "<no field>";
    }
    // Dereferences both lookups unchecked, so it may be called only while the home scene and its
    // object "home" are loaded, not after the switch to the match.
    [[nodiscard]] home& menu() const { return *object("home")->getComponent<home>(); }

    // The engine is built from these three members, so they stand before it: they are constructed
    // first and destroyed last.
    MemorySettings settings;
    HeadlessBackend backend;
    SandboxAdNetworks ads;
    Engine engine;
};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

TEST(DefaultNames, ShowInThePlayersLanguageFromTheNamesPageToTheEndText) {
    struct Case {
        const char* language;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"english", "player1", "player2"},        {"france", "Joueur 1", "Joueur 2"},
        {"russian", "Игрок 1", "Игрок 2"},        {"japenese", "プレイヤー1", "プレイヤー2"},
        {"portuguese", "Jogador 1", "Jogador 2"}, {"italian", "Giocatore1", "Giocatore2"},
        {"korean", "플레이어 1", "플레이어 2"},   {"german", "Spieler 1", "Spieler 2"},
        {"spanish", "Jugador 1", "Jugador 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TwoPlayerStart s(c.language);
        s.menu().multiPlayer_btn();
        s.engine.step();
        s.engine.step();
        EXPECT_EQ(s.field("name_field_1"), c.first) << "the page opens with the default names";
        EXPECT_EQ(s.field("name_field_2"), c.second);

        s.menu().multipleNext_btn();
        s.engine.step();
        // Fatal, since the checks below look up the match's own objects and would find none in
        // another scene.
        ASSERT_EQ(s.engine.sceneName(), "game");
        s.engine.step();
        const std::string turn = s.text("playersName");
        // Either name will do, because the test does not fix who moves first.
        EXPECT_TRUE(contains(turn, c.first) || contains(turn, c.second)) << "turn label: " << turn;
        const std::string score = s.text("scoreLabel");
        EXPECT_TRUE(contains(score, c.first) && contains(score, c.second)) << "running score: " << score;
        const auto* controller = s.object("GameController")->getComponent<GameController>();
        // The won text carries the second name and the lose text the first: for "france", "Joueur
        // 2" and "Joueur 1".
        EXPECT_TRUE(contains(controller->playerWonText, c.second)) << controller->playerWonText;
        EXPECT_TRUE(contains(controller->playerLoseText, c.first)) << controller->playerLoseText;
        EXPECT_TRUE(s.settings.getString(preferences::kPlayerName1).empty()) << "a default is stored as none";
    }
}

}  // namespace
}  // namespace vantoro
