// The two name fields: where they stand on screens of different sizes, their skin, and the
// ten-character limit counted in characters, not bytes.
#include <gtest/gtest.h>

#include "game/multiple_players.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/settings/settings.h"
#include "platform/text/utf8.h"
#include "support/sandbox_ads.h"

namespace vantoro {
namespace {

class NamesPanel {
public:
    explicit NamesPanel(Size screen = {800, 480})
        : backend(screen),
          engine(
              backend, settings,
              test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})) {
        engine.registerScene("names", [](Engine& e) {
            e.createObject("Panel_enterName").addComponent<multiplePlayers>().style = e.skins().load("names");
        });
        engine.loadScene("names");
        engine.step();
    }

    [[nodiscard]] const Gui::Control* field(std::string_view name) {
        for (const auto& c : engine.gui().controls())
            if (c.name == name) return &c;
        return nullptr;
    }

    // Focuses the field with a tap, then types into it.
    void type(std::string_view name, std::string text, int backspaces = 0) {
        const Vec2 at = field(name)->rect.centre();
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        engine.step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        for (int i = 0; i < backspaces; ++i)
            backend.queue({.type = InputEventType::Backspace, .position = {}, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::Text, .position = {}, .count = 0, .text = std::move(text)});
        engine.step();
    }

    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine;
};

TEST(NamesEntry, FieldsStandWhereTheIntegerLayoutPutsThem) {
    struct Case {
        Size screen;
        Rect first;
        Rect second;
    };
    const Case cases[] = {
        {{800, 480}, {350, 125, 130, 40}, {350, 245, 130, 40}},
        {{1280, 720}, {560, 187, 130, 40}, {560, 367, 130, 40}},
    };
    for (const Case& k : cases) {
        NamesPanel n(k.screen);
        ASSERT_NE(n.field("name_field_1"), nullptr);
        ASSERT_NE(n.field("name_field_2"), nullptr);
        EXPECT_EQ(n.field("name_field_1")->rect, k.first) << k.screen.w << "x" << k.screen.h;
        EXPECT_EQ(n.field("name_field_2")->rect, k.second) << k.screen.w << "x" << k.screen.h;
        EXPECT_EQ(n.field("name_field_1")->kind, "textField");
    }
}

TEST(NamesEntry, SetUpRestoresTheDefaultNamesAndTheSkinLoads) {
    multiplePlayers::stringToEdit = "left over";
    multiplePlayers::stringToEdit2 = "";
    NamesPanel n;
    EXPECT_EQ(multiplePlayers::stringToEdit, "player1");
    EXPECT_EQ(multiplePlayers::stringToEdit2, "player2");
    EXPECT_EQ(n.field("name_field_1")->text, "player1");
    EXPECT_EQ(n.engine.skins().load("names")->fontSize, 20) << "assets/skins/names.json was not read";
}

TEST(NamesEntry, TakesAtMostTenCharactersOfAnyScript) {
    NamesPanel n;
    n.type("name_field_1", "ÄÖÜ日本語");
    EXPECT_EQ(multiplePlayers::stringToEdit, "player1ÄÖÜ");

    n.type("name_field_2", "한국어テキストですよね", 7);
    EXPECT_EQ(multiplePlayers::stringToEdit2, "한국어テキストですよ");
    EXPECT_EQ(utf8::length(multiplePlayers::stringToEdit2), 10u);

    n.type("name_field_2", "x");
    EXPECT_EQ(multiplePlayers::stringToEdit2, "한국어テキストですよ") << "an eleventh character cannot be typed";
    EXPECT_EQ(multiplePlayers::stringToEdit, "player1ÄÖÜ") << "typing goes to the focused field only";
}

}  // namespace
}  // namespace vantoro
