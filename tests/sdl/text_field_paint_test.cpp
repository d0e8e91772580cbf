// The name fields as the painter draws them with the game's real fonts: the GUI's bound on a text's width
// holds for every script a name may be typed in, and no ink of a long name falls outside its field.
#include <string>

#include <gtest/gtest.h>

#include "common/preferences.h"
#include "game/multiple_players.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/text_width.h"
#include "platform/settings/settings.h"
#include "sdl/sdl_canvas.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

TEST(TextFieldPaint, TheWidthBoundHoldsForTheGamesFonts) {
    const char* texts[] = {"WWWWWWWWWW",         "mmmmmmmmmm",         "%%%%%@@@@@", "player1|",
                           "ЖЖЖЖЖЖЖЖЖЖ",         "ЩЮШЫЩЮШЫЩЮ",         "щюшыжщюшыж", "Игрок 1",
                           "한국어텍스트입니다", "日本語テキストです", "ÄÖÜÆŒÅØÉÈÊ", "####&&&&~~"};
    Canvas canvas({8, 8});
    for (const int size : {2, 5, 12, 20, 45}) {
        for (const char* text : texts) {
            const SurfacePtr drawn = canvas.painter().fonts().render(text, size);
            ASSERT_TRUE(drawn) << text;
            EXPECT_LE(static_cast<float>(drawn->w), text_width::bound(text, static_cast<float>(size)))
                << text << " at " << size << " px";
        }
    }
}

// The frame of a names page, its text repainted white on black, so any of it outside a field shows.
TEST(TextFieldPaint, ALongNameLeavesNoInkOutsideItsField) {
    const Size screens[] = {{800, 480}, {480, 800}, {1920, 1080}, {320, 240}};
    for (const Size screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        MemorySettings settings;
        settings.setString(preferences::kPlayerName1, "WWWWWWWWWW");
        settings.setString(preferences::kPlayerName2, "한국어텍스트입니다요");
        HeadlessBackend backend(screen);
        SandboxAdNetworks ads;
        Engine engine(
            backend, settings,
            test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
        engine.registerScene("names", [](Engine& e) {
            e.createObject("Panel_enterName").addComponent<multiplePlayers>().style = e.skins().load("names");
        });
        engine.loadScene("names");
        Canvas canvas(screen);
        // Unfocused, then each field focused with the caret showing.
        for (int focus = 0; focus < 3; ++focus) {
            for (int frame = 0; frame < 20; ++frame) engine.step();
            DrawList white;
            white.clear(kBlack);
            for (const DrawCommand& c : engine.lastFrame().commands())
                if (c.kind == DrawKind::Text) white.text(c.text, c.rect, c.param, kWhite, c.hAlign, c.vAlign);
            canvas.paint(white);
            int inside = 0;
            for (int field = 0; field < 2; ++field) {
                const Rect f =
                    multiplePlayers::fieldRect({static_cast<float>(screen.w), static_cast<float>(screen.h)}, 1, field);
                const SDL_Rect box{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w) + 1,
                                   static_cast<int>(f.h) + 1};
                inside += canvas.ink(box, kBlack);
            }
            EXPECT_EQ(canvas.ink({0, 0, screen.w, screen.h}, kBlack), inside) << "focus " << focus;
            if (screen.w >= 480) {
                EXPECT_GT(inside, 0);
            }
            backend.queue(
                {.type = InputEventType::Key, .position = {}, .count = static_cast<int>(Key::Tab), .text = {}});
        }
    }
}

}  // namespace
}  // namespace vantoro::testing
