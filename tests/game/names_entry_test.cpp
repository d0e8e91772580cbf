// The two name fields: where they stand and how large they are on screens of different sizes, the names
// stored and offered again after a restart, selected so that typing replaces them, the default for a blank
// name, the ten-character limit counted in characters, and text that stays inside its field.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "common/preferences.h"
#include "common/texts.h"
#include "game/multiple_players.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_width.h"
#include "platform/settings/settings.h"
#include "platform/text/utf8.h"
#include "support/sandbox_ads.h"

namespace vantoro {
namespace {

// Counts the writes, so a page that stores every frame shows.
class CountingSettings final : public Settings {
public:
    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override { return inner.get(key); }
    void set(std::string_view key, SettingValue value) override {
        ++writes;
        inner.set(key, std::move(value));
    }
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return inner.all(); }
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override {
        ++writes;
        return inner.addInt(key, amount);
    }
    [[nodiscard]] Statistics statistics() const override { return inner.statistics(); }
    bool storeStatistics(const Statistics& table) override { return inner.storeStatistics(table); }

    MemorySettings inner;
    int writes = 0;
};

// The page in a scene of its own; "match" stands for the scene the Start button loads.
class NamesPanel {
public:
    explicit NamesPanel(Settings& store, Size screen = {800, 480})
        : backend(screen),
          engine(
              backend, store,
              test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})) {
        engine.registerScene("names", [](Engine& e) {
            e.createObject("Panel_enterName").addComponent<multiplePlayers>().style = e.skins().load("names");
        });
        engine.registerScene("match", [](Engine& e) { e.createObject("Board"); });
        engine.loadScene("names");
        engine.step();
        engine.step();
    }

    [[nodiscard]] const Gui::Control* field(std::string_view name) {
        for (const auto& c : engine.gui().controls())
            if (c.name == name) return &c;
        return nullptr;
    }

    void queue(InputEventType type, std::string text = {}, Vec2 at = {}, int count = 0) {
        backend.queue({.type = type, .position = at, .count = count, .text = std::move(text)});
    }

    // Taps the field, then types into it.
    void type(std::string_view name, std::string text, int backspaces = 0) {
        const Vec2 at = field(name)->rect.centre();
        queue(InputEventType::PointerDown, {}, at);
        engine.step();
        queue(InputEventType::PointerUp, {}, at);
        for (int i = 0; i < backspaces; ++i) queue(InputEventType::Backspace);
        queue(InputEventType::Text, std::move(text));
        engine.step();
    }

    void pressTab() {
        queue(InputEventType::Key, {}, {}, static_cast<int>(Key::Tab));
        engine.step();
    }

    void startMatch() {
        engine.loadScene("match");
        engine.step();
    }

    HeadlessBackend backend;
    SandboxAdNetworks ads;
    Engine engine;
};

TEST(NamesEntry, FieldsScaleWithTheScreensSmallerScale) {
    struct Case {
        Size screen;
        Rect first;
        Rect second;
        float fontSize;
    };
    const Case cases[] = {
        {{800, 480}, {350, 125, 130, 40}, {350, 245, 130, 40}, 20},
        {{1280, 720}, {560, 187, 195, 60}, {560, 367, 195, 60}, 30},
        {{480, 800}, {210, 208, 78, 24}, {210, 408, 78, 24}, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.screen.w) + "x" + std::to_string(k.screen.h));
        MemorySettings settings;
        NamesPanel n(settings, k.screen);
        ASSERT_NE(n.field("name_field_1"), nullptr);
        ASSERT_NE(n.field("name_field_2"), nullptr);
        EXPECT_EQ(n.field("name_field_1")->rect, k.first);
        EXPECT_EQ(n.field("name_field_2")->rect, k.second);
        EXPECT_EQ(n.field("name_field_1")->kind, "textField");
        bool sized = false;
        for (const DrawCommand& c : n.engine.lastFrame().commands())
            if (c.kind == DrawKind::Text) sized = std::abs(c.param - k.fontSize) < 1e-3f;
        EXPECT_TRUE(sized) << "the text grows with the field";
    }
}

TEST(NamesEntry, TypedNamesAreStoredOnceAndOfferedSelectedAfterARestart) {
    CountingSettings settings;
    {
        multiplePlayers::stringToEdit = "left over";
        NamesPanel n(settings);
        EXPECT_EQ(n.field("name_field_1")->text, "player1") << "the default, with nothing stored";
        EXPECT_EQ(n.field("name_field_2")->text, "player2");
        EXPECT_TRUE(n.engine.gui().isSelected("name_field_1"));
        EXPECT_TRUE(n.engine.gui().isSelected("name_field_2"));
        n.type("name_field_1", "Ann");
        n.pressTab();
        n.queue(InputEventType::Text, "Bob");
        n.engine.step();
        n.engine.step();
        EXPECT_EQ(multiplePlayers::stringToEdit, "Ann") << "the tap and typing replace the selected name";
        EXPECT_EQ(multiplePlayers::stringToEdit2, "Bob") << "Tab moves to the second field, still selected";
        EXPECT_EQ(settings.writes, 0) << "nothing is stored while the page is open";
        n.startMatch();
        EXPECT_EQ(settings.getString(preferences::kPlayerName1), "Ann");
        EXPECT_EQ(settings.getString(preferences::kPlayerName2), "Bob");
        EXPECT_EQ(settings.writes, 2);
        EXPECT_EQ(multiplePlayers::stringToEdit, "Ann") << "the match reads the typed names";
    }
    multiplePlayers::stringToEdit = "player1";
    NamesPanel again(settings);
    EXPECT_EQ(multiplePlayers::stringToEdit, "Ann");
    EXPECT_EQ(again.field("name_field_2")->text, "Bob");
    again.type("name_field_2", "Cy");
    EXPECT_EQ(multiplePlayers::stringToEdit2, "Cy") << "offered selected again";
    again.startMatch();
    EXPECT_EQ(settings.getString(preferences::kPlayerName2), "Cy");
    EXPECT_EQ(settings.writes, 3) << "only the changed name is written";
}

TEST(NamesEntry, ABlankNameBecomesTheDefaultWhenTheMatchStarts) {
    struct Case {
        const char* what;
        std::string typed;
        int backspaces;
    };
    const Case cases[] = {
        {"cleared by one backspace", "", 1},
        {"only spaces", "   ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettings settings;
        settings.setString(preferences::kPlayerName1, "Ann");
        settings.setString(preferences::kPlayerName2, "Bob");
        NamesPanel n(settings);
        n.type("name_field_2", c.typed, c.backspaces);
        EXPECT_EQ(utf8::length(multiplePlayers::stringToEdit2), c.typed.size());
        n.startMatch();
        EXPECT_EQ(multiplePlayers::stringToEdit, "Ann");
        EXPECT_EQ(multiplePlayers::stringToEdit2, "player2");
        EXPECT_EQ(multiplePlayers::storedName(settings, 1), "player2");
    }
}

// The default names read in the language in use; a name is kept as typed, except that a default name (in
// any language) is stored as none, so the page offers the default of whichever language it next opens in.
TEST(NamesEntry, DefaultNamesReadInTheLanguageInUse) {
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
    ASSERT_EQ(std::size(cases), texts::languageKeys().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        texts::useLanguage(c.language);
        EXPECT_EQ(multiplePlayers::defaultName(0), c.first);
        EXPECT_EQ(multiplePlayers::defaultName(1), c.second);
        EXPECT_LE(utf8::length(c.first), multiplePlayers::kMaxNameLength) << "fits its field";
        CountingSettings settings;
        {
            NamesPanel n(settings);
            EXPECT_EQ(n.field("name_field_1")->text, c.first);
            EXPECT_EQ(n.field("name_field_2")->text, c.second);
            n.startMatch();
            EXPECT_EQ(multiplePlayers::stringToEdit, c.first) << "the match plays under the default";
            EXPECT_EQ(multiplePlayers::stringToEdit2, c.second);
            EXPECT_EQ(settings.writes, 0) << "a default is not stored";
        }
        // Stored by an earlier page: the English default, or this language's; either is the default now.
        settings.setString(preferences::kPlayerName1, "player1");
        settings.setString(preferences::kPlayerName2, c.second);
        NamesPanel again(settings);
        EXPECT_EQ(again.field("name_field_1")->text, c.first);
        EXPECT_EQ(again.field("name_field_2")->text, c.second);
    }
}

TEST(NamesEntry, ATypedNameOutlivesALanguageChangeAndADefaultFollowsIt) {
    MemorySettings settings;
    texts::useLanguage("german");
    {
        NamesPanel n(settings);
        n.type("name_field_1", "player1");
        n.pressTab();
        n.queue(InputEventType::Text, "Bob");
        n.engine.step();
        n.startMatch();
        EXPECT_EQ(multiplePlayers::stringToEdit, "player1") << "the English default, typed, plays as typed";
        EXPECT_EQ(multiplePlayers::stringToEdit2, "Bob");
    }
    texts::useLanguage("france");
    {
        NamesPanel n(settings);
        EXPECT_EQ(n.field("name_field_1")->text, "Joueur 1") << "a default name is stored as none";
        EXPECT_EQ(n.field("name_field_2")->text, "Bob");
        n.type("name_field_2", "", 1);
        n.startMatch();
        EXPECT_EQ(multiplePlayers::stringToEdit2, "Joueur 2") << "a blank name is the default";
    }
    texts::useLanguage("japenese");
    NamesPanel n(settings);
    EXPECT_EQ(n.field("name_field_1")->text, "プレイヤー1");
    EXPECT_EQ(n.field("name_field_2")->text, "プレイヤー2") << "the cleared name no longer stored";
}

TEST(NamesEntry, TakesAtMostTenCharactersOfAnyScript) {
    MemorySettings settings;
    NamesPanel n(settings);
    n.type("name_field_1", "ÄÖÜ日本語");
    n.type("name_field_1", "abcd");
    EXPECT_EQ(multiplePlayers::stringToEdit, "ÄÖÜ日本語abcd") << "a tap on the focused field appends";

    n.type("name_field_2", "한국어テキストですよね", 7);
    EXPECT_EQ(multiplePlayers::stringToEdit2, "한국어テキストですよ");
    EXPECT_EQ(utf8::length(multiplePlayers::stringToEdit2), 10u);

    n.type("name_field_2", "x");
    EXPECT_EQ(multiplePlayers::stringToEdit2, "한국어テキストですよ") << "an eleventh character cannot be typed";
    EXPECT_EQ(multiplePlayers::stringToEdit, "ÄÖÜ日本語abcd") << "typing goes to the focused field only";
}

// Every text drawn lies in one of the fields, and its widest possible drawing fits the box it is given,
// with either field focused (the caret showing or not) and with none.
TEST(NamesEntry, WideNamesStayInsideTheirFieldsAtEverySize) {
    const Size screens[] = {{800, 480}, {480, 800}, {1920, 1080}, {64, 64}};
    for (const Size screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        MemorySettings settings;
        settings.setString(preferences::kPlayerName1, "WWWWWWWWWW");
        settings.setString(preferences::kPlayerName2, "한국어テキストですよ");
        NamesPanel n(settings, screen);
        const Rect fields[] = {multiplePlayers::fieldRect(screen, 0), multiplePlayers::fieldRect(screen, 1)};
        int texts = 0;
        auto check = [&] {
            for (const DrawCommand& c : n.engine.lastFrame().commands()) {
                if (c.kind != DrawKind::Text) continue;
                ++texts;
                const bool inside = std::ranges::any_of(fields, [&](const Rect& f) {
                    return c.rect.x >= f.x && c.rect.y >= f.y && c.rect.x + c.rect.w <= f.x + f.w &&
                           c.rect.y + c.rect.h <= f.y + f.h;
                });
                EXPECT_TRUE(inside) << c.text;
                EXPECT_LE(text_width::bound(c.text, c.param), c.rect.w) << c.text;
                EXPECT_LE(c.param, c.rect.h) << c.text;
            }
        };
        for (int frame = 0; frame < 40; ++frame) {
            n.engine.step();
            check();
        }
        n.type("name_field_1", "");
        for (int focus = 0; focus < 2; ++focus) {
            for (int frame = 0; frame < 40; ++frame) {
                n.engine.step();
                check();
            }
            n.pressTab();
        }
        EXPECT_GT(texts, 0);
    }
    MemorySettings settings;
    settings.setString(preferences::kPlayerName1, "WWWWWWWWWW");
    NamesPanel n(settings);
    n.type("name_field_1", "");
    EXPECT_TRUE(n.engine.lastFrame().containsText("WWWW") || n.engine.lastFrame().containsText("WWWW|"))
        << "the field scrolls to its end and keeps what fits in sight";
}

}  // namespace
}  // namespace vantoro
