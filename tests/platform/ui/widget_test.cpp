/*
 * Feeds pointer events to an engine frame by frame and checks who received them: a widget, an
 * immediate-mode button or the world behind both. Button handlers count their calls by name in one
 * component, while a probe records whether the press was still visible to ordinary updates. A
 * press and its release go into separate frames, and the probe has to be read between them because
 * the next update overwrites it. The table tests that need a different scene for each case build a
 * new engine per case; the others share the fixture's. The last test reads the draw commands of a
 * frame instead of the clicks.
 */
#include <map>

#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"

namespace vantoro::testing {
namespace {

class Menu : public ComponentBase<Menu> {
public:
    std::map<std::string, int, std::less<>> clicks;
    void play_btn() { ++clicks["play_btn"]; }
    void help_btn() { ++clicks["help_btn"]; }
    void under() { ++clicks["under"]; }
    void onTop() { ++clicks["onTop"]; }
};

// What the world (a board, a pointer piece) sees of this frame's press.
class WorldProbe : public ComponentBase<WorldProbe> {
public:
    // Describes the latest update only: the frame after a press sets it again, so a test reads it
    // before stepping on.
    bool sawPress = false;

protected:
    void onUpdate() override { sawPress = engine().input().pressed(); }
};

// An immediate-mode button drawn over a widget.
class GuiButton : public ComponentBase<GuiButton> {
public:
    // Empty until a test places it, here over the widget that it has to cover.
    Rect rect;
    int clicks = 0;

protected:
    void onGui(Gui& gui) override {
        gui.setNextControlName("gui_btn");
        if (gui.button(rect, "")) ++clicks;
    }
};

// On an 800x480 screen one design pixel is one window pixel.
constexpr Vec2 kCentre{400, 240};
// Offsets count from the screen centre with y growing downwards, so a 100x40 button at offset (0,
// 60) spans y 280 to 320 and this point is its middle. One at (0, 0) spans 220 to 260, which
// leaves a gap between the two.
constexpr Vec2 kBelow{400, 300};
constexpr Vec2 kCorner{20, 20};

class Widgets : public EngineTest {
protected:
    Menu& menu = engine.createObject("menu").addComponent<Menu>();
    WorldProbe& world = engine.createObject("board").addComponent<WorldProbe>();

    // Without a parent the button is placed against the screen. The handler is bound to the
    // fixture's menu, so its clicks land in the map that clicks() reads.
    UiButton& button(const char* name, void (Menu::*handler)(), Vec2 offset, GameObject* parent = nullptr) {
        auto& b = engine.createObject(name, parent).addComponent<UiButton>();
        b.offset = offset;
        b.size = {100, 40};
        b.onClick = {bind(menu, handler)};
        return b;
    }
    // Presses in one frame and releases in the next; returns whether the world saw the press.
    bool gesture(Vec2 down, Vec2 up) {
        pointer(InputEventType::PointerDown, down);
        engine.step();
        // Saved before the release is stepped, since that frame's update would replace it.
        const bool seen = world.sawPress;
        pointer(InputEventType::PointerUp, up);
        engine.step();
        return seen;
    }
    // Looking up a name that has no entry inserts it with 0, so a button never clicked reads as 0.
    // A test that checks the map for emptiness must do so before calling this.
    int clicks(const char* handler) { return menu.clicks[handler]; }
};

TEST_F(Widgets, AButtonTakesThePressAndClicksOnReleaseOverItselfOnly) {
    button("play_btn", &Menu::play_btn, {0, 0});
    button("help_btn", &Menu::help_btn, {0, 60});
    const Vec2 play = kCentre;
    const Vec2 help = kBelow;
    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        bool worldSees;
        int playClicks;
        int helpClicks;
    };
    // In "slide to the next button" the press at y 240 belongs to play and the release at y 300 is
    // over help, so neither clicks. In "slide on" the press in the corner hits no widget, so the
    // world sees it, and releasing over play still counts nothing.
    const Case cases[] = {
        {"tap on play", play, play, false, 1, 0},  {"slide to the next button", play, help, false, 0, 0},
        {"slide off", play, kCorner, false, 0, 0}, {"slide on", kCorner, play, true, 0, 0},
        {"tap on help", help, help, false, 0, 1},
    };
    for (const auto& c : cases) {
        // The cases share one menu, so counts left from the previous tap would add to this one.
        menu.clicks.clear();
        EXPECT_EQ(gesture(c.down, c.up), c.worldSees) << c.what;
        EXPECT_EQ(clicks("play_btn"), c.playClicks) << c.what;
        EXPECT_EQ(clicks("help_btn"), c.helpClicks) << c.what;
    }
}

TEST_F(Widgets, TheClickWaitsForTheRelease) {
    button("play_btn", &Menu::play_btn, {0, 0});
    pointer(InputEventType::PointerDown, kCentre);
    // Holding over several frames shows that neither the press nor the passing of time triggers
    // the handler.
    frames(3);
    EXPECT_EQ(clicks("play_btn"), 0);
    pointer(InputEventType::PointerUp, kCentre);
    frames(2);
    EXPECT_EQ(clicks("play_btn"), 1);
}

TEST_F(Widgets, PanelsStandInFrontOfWhatWasCreatedBeforeThem) {
    struct Case {
        const char* what;
        bool modal;
        Vec2 at;
        bool worldSees;
        int underClicks;
        int onTopClicks;
    };
    // The 300x200 panel covers x 250 to 550 and y 140 to 340, so the centre and the point below it
    // are on the panel and the corner is beside it. Only the corner tells the two kinds apart: a
    // plain panel lets that press through to the world, a modal one keeps it.
    const Case cases[] = {
        {"button behind a panel", false, kCentre, false, 0, 0},
        {"button on a panel", false, kBelow, false, 0, 1},
        {"beside a panel", false, kCorner, true, 0, 0},
        {"button behind a modal panel", true, kCentre, false, 0, 0},
        {"button on a modal panel", true, kBelow, false, 0, 1},
        {"beside a modal panel", true, kCorner, false, 0, 0},
    };
    for (const auto& c : cases) {
        // A new engine per case, because the creation order of button and panel is what is being
        // tested and must start from nothing.
        Rig rig;
        auto& m = rig.engine.createObject("menu").addComponent<Menu>();
        auto& probe = rig.engine.createObject("board").addComponent<WorldProbe>();
        auto& under = rig.engine.createObject("under").addComponent<UiButton>();
        under.onClick = {bind(m, &Menu::under)};
        // Created after the button it covers and before its own child; moving it above "under"
        // would change which of them is in front.
        GameObject& panelObject = rig.engine.createObject("panel");
        auto& p = panelObject.addComponent<UiPanel>();
        p.size = {300, 200};
        p.modal = c.modal;
        auto& onTop = rig.engine.createObject("onTop", &panelObject).addComponent<UiButton>();
        onTop.offset = {0, 60};
        onTop.onClick = {bind(m, &Menu::onTop)};

        rig.backend.queue({InputEventType::PointerDown, c.at, 0, {}});
        rig.engine.step();
        EXPECT_EQ(probe.sawPress, c.worldSees) << c.what;
        rig.backend.queue({InputEventType::PointerUp, c.at, 0, {}});
        rig.engine.step();
        EXPECT_EQ(m.clicks["under"], c.underClicks) << c.what;
        EXPECT_EQ(m.clicks["onTop"], c.onTopClicks) << c.what;
    }
}

TEST_F(Widgets, HiddenButtonsTakeNothing) {
    UiButton& play = button("play_btn", &Menu::play_btn, {0, 0});
    GameObject& page = engine.createObject("page");
    button("help_btn", &Menu::help_btn, {0, 60}, &page);
    // One button is hidden directly and the other through its parent, so both ways of being
    // inactive are covered.
    play.gameObject().setActive(false);
    page.setActive(false);

    EXPECT_TRUE(gesture(kCentre, kCentre));
    EXPECT_TRUE(gesture(kBelow, kBelow));
    // Checked on the map itself, before any lookup by name could add an entry.
    EXPECT_TRUE(menu.clicks.empty());

    // Bringing the page back shows that its button worked all along and was silent only because it
    // was hidden.
    page.setActive(true);
    EXPECT_FALSE(gesture(kBelow, kBelow));
    EXPECT_EQ(clicks("help_btn"), 1);
}

TEST_F(Widgets, AButtonHiddenWhileHeldDoesNotClick) {
    UiButton& play = button("play_btn", &Menu::play_btn, {0, 0});
    pointer(InputEventType::PointerDown, kCentre);
    engine.step();
    // No frame runs between the two calls, so the button is active again when the release comes;
    // the click can be missing only if hiding it dropped the hold.
    play.gameObject().setActive(false);
    play.gameObject().setActive(true);
    pointer(InputEventType::PointerUp, kCentre);
    engine.step();
    EXPECT_EQ(clicks("play_btn"), 0);
}

TEST_F(Widgets, AnImmediateModeControlOnTopTakesThePressFromTheWidgetUnderIt) {
    UiButton& play = button("play_btn", &Menu::play_btn, {0, 0});
    auto& overlay = engine.createObject("prompt").addComponent<GuiButton>();
    overlay.rect = play.screenRect();
    // An immediate-mode control exists through its onGui call, so a frame runs with it in place
    // before the press arrives.
    engine.step();

    EXPECT_FALSE(gesture(kCentre, kCentre));
    EXPECT_EQ(overlay.clicks, 1);
    EXPECT_EQ(clicks("play_btn"), 0);
}

TEST_F(Widgets, AButtonLooksPressedOnlyWhileHeld) {
    auto& b = button("play_btn", &Menu::play_btn, {0, 0});
    engine.step();
    pointer(InputEventType::PointerDown, kCentre);
    engine.step();
    EXPECT_TRUE(b.pressedLook);
    // Released away from the button, so the pressed look has to end even when no click follows.
    pointer(InputEventType::PointerUp, kCorner);
    engine.step();
    EXPECT_FALSE(b.pressedLook);
}

TEST_F(Widgets, ASpriteFillsFromTheLeft) {
    struct Case {
        float fill;
        std::string texture;
        float drawnWidth;  // of the shape, or the image's fill
    };
    // Without a texture the fill narrows the shape: 0.25 of 200 is 50, and 2 is held to the full
    // 200. With a texture the command carries the fraction itself in param, here 0.5.
    const Case cases[] = {{1, "", 200}, {0.25f, "", 50}, {2, "", 200}, {0.5f, "bar", 0.5f}};
    for (const auto& c : cases) {
        Rig rig;
        auto& sprite = rig.engine.createObject("bar").addComponent<UiSprite>();
        sprite.size = {200, 20};
        sprite.fillAmount = c.fill;
        sprite.texture = c.texture;
        rig.engine.step();
        const auto& commands = rig.engine.lastFrame().commands();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(c.texture.empty() ? commands[0].rect.w : commands[0].param, c.drawnWidth) << c.fill;
    }
    Rig rig;
    auto& empty = rig.engine.createObject("bar").addComponent<UiSprite>();
    // An empty bar issues no draw command at all, not one of zero width.
    empty.fillAmount = 0;
    rig.engine.step();
    EXPECT_TRUE(rig.engine.lastFrame().commands().empty());
}

}  // namespace
}  // namespace vantoro::testing
