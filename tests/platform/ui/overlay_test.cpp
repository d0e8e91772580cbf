// Overlay widgets: what the platform shows above the whole app, the immediate-mode GUI included.
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"

namespace vantoro::testing {
namespace {

constexpr Vec2 kCentre{400, 240};
constexpr Vec2 kCorner{20, 20};

class GuiButton : public ComponentBase<GuiButton> {
public:
    Rect rect{350, 220, 100, 40};
    int clicks = 0;

protected:
    void onGui(Gui& gui) override {
        if (gui.button(rect, "gui")) ++clicks;
    }
};

class Overlays : public EngineTest {
protected:
    // Runs a frame of its own for the press, so a test can change what is on screen before the
    // release is queued.
    void down(Vec2 at) {
        pointer(InputEventType::PointerDown, at);
        engine.step();
    }
    void up(Vec2 at) {
        pointer(InputEventType::PointerUp, at);
        engine.step();
    }
    // A panel above the app, its button inheriting the panel's place.
    GameObject& overlayPanel(bool modal, ClickCounter& target) {
        // The panel is created inactive, so each test chooses the moment it comes up with
        // setActive.
        GameObject& panel = engine.createObject("overlay_panel", nullptr, false);
        auto& p = panel.addComponent<UiPanel>();
        p.overlay = true;
        p.modal = modal;
        p.size = {300, 200};
        auto& b = engine.createObject("overlay_btn", &panel).addComponent<UiButton>();
        b.caption = "overlay";
        b.onClick = {bind(target, &ClickCounter::click)};
        return panel;
    }

    // The engine comes from the base class and so exists before these initialisers run; the
    // references stay usable as long as the engine keeps the objects.
    ClickCounter& clicks = engine.createObject("handlers").addComponent<ClickCounter>();
    ClickCounter& overlayClicks = engine.createObject("overlay_handlers").addComponent<ClickCounter>();
    GuiButton& gui = engine.createObject("form").addComponent<GuiButton>();
};

// The GUI button spans x 350 to 450 and y 220 to 260, so a tap at (400, 240) falls on both buttons
// and the two counters tell which one took it.
TEST_F(Overlays, AnOverlayIsDrawnAfterTheGuiAndTakesThePressBeforeIt) {
    overlayPanel(false, overlayClicks).setActive(true);
    engine.step();
    down(kCentre);
    up(kCentre);
    EXPECT_EQ(overlayClicks.count, 1);
    EXPECT_EQ(gui.clicks, 0);

    const auto& commands = engine.lastFrame().commands();
    // -1 stands for a text that was not drawn. The assertion on guiText rules that out for the
    // GUI, and a missing overlay text fails the comparison, since -1 is never greater than a valid
    // index.
    long guiText = -1;
    long overlayText = -1;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].text == "gui") guiText = static_cast<long>(i);
        if (commands[i].text == "overlay") overlayText = static_cast<long>(i);
    }
    ASSERT_GE(guiText, 0);
    EXPECT_GT(overlayText, guiText);
}

TEST_F(Overlays, APressBegunOnTheAppBeforeAModalOverlayCameUpNeverClicks) {
    auto& appButton = engine.createObject("app_btn").addComponent<UiButton>();
    // Moves the pressed point 100 pixels below the centre, clear of the GUI button, which ends at
    // y 260.
    appButton.offset = {0, 100};
    appButton.onClick = {bind(clicks, &ClickCounter::click)};
    GameObject& overlay = overlayPanel(true, overlayClicks);
    engine.step();
    struct Case {
        const char* what;
        Vec2 at;
        // A pointer, so that the loop reads the live counter after each gesture and not a copy
        // made with the table.
        const int* count;
    };
    const Case cases[] = {{"a widget button", appButton.screenRect().centre(), &clicks.count},
                          {"a GUI button", gui.rect.centre(), &gui.clicks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = *c.count;
        down(c.at);
        // The overlay comes up between the press and the release, so the release arrives while a
        // modal panel covers the app.
        overlay.setActive(true);
        up(c.at);
        overlay.setActive(false);
        engine.step();
        EXPECT_EQ(*c.count, before);
        // A later release on it, of a press that began elsewhere, is no click either.
        down(kCorner);
        up(c.at);
        EXPECT_EQ(*c.count, before);
        // Without this tap the unchanged counts above would also pass for a control that had
        // stopped responding altogether.
        down(c.at);
        up(c.at);
        EXPECT_EQ(*c.count, before + 1) << "a whole tap still clicks";
    }
}

}  // namespace
}  // namespace vantoro::testing
