// The two name fields: where they stand and how large they are on screens of different sizes, the names
// stored and offered again after a restart, selected so that typing replaces them, the default for a blank
// name, the ten-character limit counted in characters, and text that stays inside its field.
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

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
        // Each call counts, even one that stores the value already there, so rewriting an
        // unchanged name shows up as an extra write.
        ++writes;
        inner.set(key, std::move(value));
    }
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return inner.all(); }
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override {
        ++writes;
        return inner.addInt(key, amount);
    }
    [[nodiscard]] Statistics statistics() const override { return inner.statistics(); }
    // Passed on without being counted: `writes` follows single settings, not the statistics table.
    bool storeStatistics(const Statistics& table) override { return inner.storeStatistics(table); }

    MemorySettings inner;
    int writes = 0;
};

// The page in a scene of its own; "match" stands for the scene the Start button loads.
class NamesPanel {
public:
    // The settings are held by the caller and must outlive the panel. A second panel built on the
    // same store plays the part of a restart.
    explicit NamesPanel(Settings& store, Size screen = {800, 480}, float density = 1)
        : backend(screen),
          engine(
              backend, store,
              test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})) {
        // Set before the scene loads, so the page is laid out at this density from its first
        // frame.
        backend.setDensity(density);
        engine.registerScene("names", [](Engine& e) {
            e.createObject("Panel_enterName").addComponent<multiplePlayers>().style = e.skins().load("names");
        });
        engine.registerScene("match", [](Engine& e) { e.createObject("Board"); });
        engine.loadScene("names");
        // Frames run here so that field() and lastFrame() have something to report as soon as the
        // constructor returns.
        engine.step();
        engine.step();
    }

    // Returns null when no control has that name. The pointer leads into the Gui's own list, so
    // look the field up again after a step and don't keep it.
    [[nodiscard]] const Gui::Control* field(std::string_view name) {
        for (const auto& c : engine.gui().controls())
            if (c.name == name) return &c;
        return nullptr;
    }

    // `count` has a second use: for a Key event it carries the key's code.
    void queue(InputEventType type, std::string text = {}, Vec2 at = {}, int count = 0) {
        backend.queue({.type = type, .position = at, .count = count, .text = std::move(text)});
    }

    // Taps the field, then types into it.
    void type(std::string_view name, std::string text, int backspaces = 0) {
        // The field must be on the page, as the lookup is not checked here.
        const Vec2 at = field(name)->rect.centre();
        queue(InputEventType::PointerDown, {}, at);
        // The press and the release go into separate frames, as in a real tap.
        engine.step();
        queue(InputEventType::PointerUp, {}, at);
        // The backspaces are queued ahead of the text, so they act on the name already there and
        // not on the new one.
        for (int i = 0; i < backspaces; ++i) queue(InputEventType::Backspace);
        queue(InputEventType::Text, std::move(text));
        engine.step();
    }

    void pressTab() {
        queue(InputEventType::Key, {}, {}, static_cast<int>(Key::Tab));
        engine.step();
    }

    // Types on the keyboard alone, into whichever field has the focus.
    void typeKeys(std::string text) {
        queue(InputEventType::Text, std::move(text));
        engine.step();
    }

    void pressBackspace() {
        queue(InputEventType::Backspace);
        engine.step();
    }

    // Loading another scene ends the names page. That is when blank names turn into defaults and
    // changed names are stored; until then the settings stay untouched.
    void startMatch() {
        engine.loadScene("match");
        engine.step();
    }

    // Members are built in this order and destroyed in reverse. The engine takes references to the
    // backend and the ads, so it has to come last.
    HeadlessBackend backend;
    SandboxAdNetworks ads;
    Engine engine;
};

// The corners follow the logical screen's proportions in whole logical pixels, the size stays 130 x 40
// logical pixels, and the density turns both into screen pixels, the text size with them.
TEST(NamesEntry, FieldsStandByTheLogicalScreenAtOneLogicalSize) {
    struct Case {
        Size screen;
        float density;
        Rect first;
        Rect second;
        float fontSize;
    };
    // The corner lies at 350/800 of the logical width and at 125/480 or 245/480 of the height, cut
    // to whole pixels. 1280 x 720 gives 560, then 187.5 and 367.5, cut to 187 and 367. At density
    // 2 the cut comes before the scaling, so 2560 x 1440 gives 374 and not 375.
    const Case cases[] = {
        {{800, 480}, 1, {350, 125, 130, 40}, {350, 245, 130, 40}, 17},
        {{1280, 720}, 1, {560, 187, 130, 40}, {560, 367, 130, 40}, 17},
        {{480, 800}, 1, {210, 208, 130, 40}, {210, 408, 130, 40}, 17},
        {{2560, 1440}, 2, {1120, 374, 260, 80}, {1120, 734, 260, 80}, 34},
        // 390 x 844 logical: 170.6, 219.8 and 430.8 truncated, then doubled.
        {{780, 1688}, 2, {340, 438, 260, 80}, {340, 860, 260, 80}, 34},
        // 480.67 x 320.67 logical counts as 480 x 320.
        {{1442, 962}, 3, {630, 249, 390, 120}, {630, 489, 390, 120}, 51},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.screen.w) + "x" + std::to_string(k.screen.h) + " at " +
                     std::to_string(k.density));
        MemorySettings settings;
        NamesPanel n(settings, k.screen, k.density);
        ASSERT_NE(n.field("name_field_1"), nullptr);
        ASSERT_NE(n.field("name_field_2"), nullptr);
        EXPECT_EQ(n.field("name_field_1")->rect, k.first);
        EXPECT_EQ(n.field("name_field_2")->rect, k.second);
        EXPECT_EQ(n.field("name_field_1")->kind, "textField");
        // Stays false when no text is drawn at all, so an empty page fails as well.
        bool sized = false;
        for (const DrawCommand& c : n.engine.lastFrame().commands())
            if (c.kind == DrawKind::Text) sized = std::abs(c.param - k.fontSize) < 1e-3f;
        EXPECT_TRUE(sized) << "the text keeps its logical size";
    }
}

// The page opens with the first field focused and both names selected: keys alone replace the offered
// names, Tab going on to the next field with its text selected.
TEST(NamesEntry, KeysAloneReplaceTheOfferedNamesFieldByField) {
    enum class Press { Tab, Backspace };
    struct Step {
        // A step is either a key press or a piece of text to type; the loop below tells them apart
        // by the type held.
        std::variant<Press, const char*> what;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* first;
        const char* second;
    };
    // Each case starts from the stored names "Zoe" and "Bob". In the case with two Tabs, "Ann"
    // replaces "Zoe", the Tabs go to the second field and round to the first, where "Ann" is
    // selected again, and "Dee" replaces it. "Bob" was selected on the way but never typed over.
    const Case cases[] = {
        {"typing at once replaces the first", {{"Ann"}}, "Ann", "Bob"},
        {"type, Tab, type", {{"Ann"}, {Press::Tab}, {"Cy"}}, "Ann", "Cy"},
        {"typing goes on after the first key", {{"A"}, {"nn"}}, "Ann", "Bob"},
        {"Tab alone leaves the first as it was", {{Press::Tab}, {"Cy"}}, "Zoe", "Cy"},
        {"Tab past the last field selects the first again",
         {{"Ann"}, {Press::Tab}, {Press::Tab}, {"Dee"}},
         "Dee",
         "Bob"},
        {"a typed name is selected again by Tab", {{"Ann"}, {Press::Tab}, {"Cy"}, {Press::Tab}, {"Eve"}}, "Eve", "Cy"},
        {"a backspace clears the selected name",
         {{Press::Backspace}, {Press::Tab}, {Press::Backspace}, {"x"}},
         "",
         "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettings settings;
        settings.setString(preferences::kPlayerName1, "Zoe");
        settings.setString(preferences::kPlayerName2, "Bob");
        NamesPanel n(settings);
        EXPECT_EQ(n.engine.gui().focusedControl(), "name_field_1");
        for (const Step& step : c.steps) {
            if (const auto* text = std::get_if<const char*>(&step.what)) {
                n.typeKeys(*text);
            } else if (std::get<Press>(step.what) == Press::Tab) {
                n.pressTab();
            } else {
                n.pressBackspace();
            }
        }
        n.engine.step();
        // Read while the page is still open, so a cleared name is still empty here: the default is
        // filled in only when the match starts.
        EXPECT_EQ(multiplePlayers::stringToEdit, c.first);
        EXPECT_EQ(multiplePlayers::stringToEdit2, c.second);
    }
}

TEST(NamesEntry, TypedNamesAreStoredOnceAndOfferedSelectedAfterARestart) {
    CountingSettings settings;
    {
        // The names are static and outlive a page. This stands for text from an earlier one, which
        // opening the page must replace.
        multiplePlayers::stringToEdit = "left over";
        NamesPanel n(settings);
        EXPECT_EQ(n.field("name_field_1")->text, "player1") << "the default, with nothing stored";
        EXPECT_EQ(n.field("name_field_2")->text, "player2");
        // Both names are selected at once although only one field has the focus, so the second is
        // ready to be replaced when Tab reaches it.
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
        // One write for each name, since neither was stored before.
        EXPECT_EQ(settings.writes, 2);
        EXPECT_EQ(multiplePlayers::stringToEdit, "Ann") << "the match reads the typed names";
    }
    // Overwritten so that the "Ann" read next can only have come from the settings.
    multiplePlayers::stringToEdit = "player1";
    NamesPanel again(settings);
    EXPECT_EQ(multiplePlayers::stringToEdit, "Ann");
    EXPECT_EQ(again.field("name_field_2")->text, "Bob");
    again.type("name_field_2", "Cy");
    EXPECT_EQ(multiplePlayers::stringToEdit2, "Cy") << "offered selected again";
    again.startMatch();
    EXPECT_EQ(settings.getString(preferences::kPlayerName2), "Cy");
    // The two writes from before and one for "Cy"; "Ann" was not touched and is not written again.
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
        // size() counts bytes, which matches the character count here because the typed text is
        // ASCII: 0 and 3.
        EXPECT_EQ(utf8::length(multiplePlayers::stringToEdit2), c.typed.size());
        n.startMatch();
        EXPECT_EQ(multiplePlayers::stringToEdit, "Ann");
        EXPECT_EQ(multiplePlayers::stringToEdit2, "player2");
        // Names are numbered from zero, so 1 is the second player.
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
    // Ties the table to the list of languages: adding a language without a row here fails the
    // test.
    ASSERT_EQ(std::size(cases), texts::languageKeys().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is shared state and stays in use until the next call, so it is chosen
        // before a page opens and reads its defaults.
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
        // Typed under German, where the default is "Spieler 1". The match still uses the typed
        // text, but the name counts as a default and is not stored, which the next page shows.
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
        // Clears "Bob". When the match starts, the stored name has to go as well, or the Japanese
        // page below would offer it again.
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
    // Six characters and then four make exactly ten, though they take 19 bytes in UTF-8, so a
    // limit counted in bytes would cut them.
    n.type("name_field_1", "ÄÖÜ日本語");
    n.type("name_field_1", "abcd");
    EXPECT_EQ(multiplePlayers::stringToEdit, "ÄÖÜ日本語abcd") << "a tap on the focused field appends";

    // The offered name is selected, so the first backspace clears it and the others find an empty
    // field. The text has eleven characters, and the last one is dropped while the rest is kept.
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
    // Wide, tall, large and very small: the last is narrower than a field's 130 logical pixels,
    // and the text must still keep to its field.
    const Size screens[] = {{800, 480}, {480, 800}, {1920, 1080}, {64, 64}};
    for (const Size screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        MemorySettings settings;
        settings.setString(preferences::kPlayerName1, "WWWWWWWWWW");
        settings.setString(preferences::kPlayerName2, "한국어テキストですよ");
        NamesPanel n(settings, screen);
        // The panel runs at density 1 here, so logical and screen pixels are the same.
        const Vec2 logical{static_cast<float>(screen.w), static_cast<float>(screen.h)};
        const Rect fields[] = {multiplePlayers::fieldRect(logical, 1, 0), multiplePlayers::fieldRect(logical, 1, 1)};
        int texts = 0;
        auto check = [&] {
            for (const DrawCommand& c : n.engine.lastFrame().commands()) {
                if (c.kind != DrawKind::Text) continue;
                // Counted so that the test cannot pass by drawing no text at all.
                ++texts;
                const bool inside = std::ranges::any_of(fields, [&](const Rect& f) {
                    return c.rect.x >= f.x && c.rect.y >= f.y && c.rect.x + c.rect.w <= f.x + f.w &&
                           c.rect.y + c.rect.h <= f.y + f.h;
                });
                EXPECT_TRUE(inside) << c.text;
                // The bound is the widest the text could be drawn, so the check doesn't depend on
                // the font that a real screen uses.
                EXPECT_LE(text_width::bound(c.text, c.param), c.rect.w) << c.text;
                EXPECT_LE(c.param, c.rect.h) << c.text;
            }
        };
        // Forty frames at 1/60 second are about two thirds of a second, so the check covers a run
        // of frames and not just one moment of the caret.
        for (int frame = 0; frame < 40; ++frame) {
            n.engine.step();
            check();
        }
        // A tap with nothing typed: it puts the focus in the first field and leaves the name
        // alone.
        n.type("name_field_1", "");
        for (int focus = 0; focus < 2; ++focus) {
            for (int frame = 0; frame < 40; ++frame) {
                n.engine.step();
                check();
            }
            // Moves on to the second field for the next round; the Tab after that round only goes
            // back to the first.
            n.pressTab();
        }
        EXPECT_GT(texts, 0);
    }
    MemorySettings settings;
    settings.setString(preferences::kPlayerName1, "WWWWWWWWWW");
    NamesPanel n(settings);
    n.type("name_field_1", "");
    bool tail = false;
    for (const DrawCommand& c : n.engine.lastFrame().commands()) {
        std::string shown = c.text;
        // The caret is drawn as a '|' at the end of the text and is taken off before the letters
        // are counted. The empty check comes first because back() needs at least one character.
        if (!shown.empty() && shown.back() == '|') shown.pop_back();
        // Looks for a text made only of W's. Fewer than ten means that the name was cut to fit,
        // and at least four that a good part of it still shows. The other field's name has other
        // letters and never matches.
        tail = tail || (c.kind == DrawKind::Text && shown.size() >= 4 && shown.size() < 10 &&
                        shown.find_first_not_of('W') == std::string::npos);
    }
    EXPECT_TRUE(tail) << "the field scrolls to its end and keeps what fits in sight";
}

}  // namespace
}  // namespace vantoro
