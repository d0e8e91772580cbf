/*
 * Drives the immediate-mode gui through a running engine: text fields with focus, selection and a
 * length limit, a button, and a prompt that covers a page. Input is queued on the headless backend
 * and takes effect when the engine steps, so the fixture's helpers queue events and then run one
 * frame. In that frame the form hands its strings to the gui and stores what comes back, which is
 * what the tests compare. The table tests run their rows on one engine, so focus, selection and
 * text carry over from row to row unless the row's first lines reset them.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"

namespace vantoro::testing {
namespace {

// Rectangles are x, y, width, height. The tests press at centres, here (200, 120), (200, 220) and
// (460, 325), and use (700, 50) and (10, 10) as spots outside all three. Moving a control over one
// of those spots would break the tests that press beside the controls.
constexpr Rect kField1{100, 100, 200, 40};
constexpr Rect kField2{100, 200, 200, 40};
constexpr Rect kOk{400, 300, 120, 50};

// The names form of two-player mode: two fields of at most ten characters and a button.
class NamesForm : public ComponentBase<NamesForm> {
public:
    std::string first;
    std::string second;
    // Grows by one for each frame in which the button reports a click, so a click reported in two
    // frames would show as 2.
    int okClicks = 0;

protected:
    void onGui(Gui& gui) override {
        gui.label({100, 60, 200, 30}, "Player names");
        // The name is set just before the control it belongs to; the label above gets none and so
        // is listed under a name of its own.
        gui.setNextControlName("name_field_1");
        // The form owns the text and passes it in anew each frame, so a test may assign form.first
        // between frames and the next frame works on that value.
        first = gui.textField(kField1, first, 10);
        gui.setNextControlName("name_field_2");
        second = gui.textField(kField2, second, 10);
        gui.setNextControlName("ok");
        if (gui.button(kOk, "OK")) ++okClicks;
    }
};

class ImmediateGui : public EngineTest {
protected:
    NamesForm& form = engine.createObject("names").addComponent<NamesForm>();

    // Takes the form through one frame before a test queues its first event.
    ImmediateGui() { engine.step(); }

    // Press and release are both queued before the step, so the whole tap falls into a single
    // frame.
    void tapAt(Vec2 p) {
        pointer(InputEventType::PointerDown, p);
        pointer(InputEventType::PointerUp, p);
        engine.step();
    }
    // The whole string travels in one event, so a text longer than the field's room arrives at
    // once and has to be cut, not refused.
    void type(std::string text) {
        backend.queue({InputEventType::Text, {}, 0, std::move(text)});
        engine.step();
    }
    void backspace() {
        backend.queue({InputEventType::Backspace, {}, 0, {}});
        engine.step();
    }
    void key(Key k) {
        // The key's number travels in the event's count slot.
        backend.queue({InputEventType::Key, {}, static_cast<int>(k), {}});
        engine.step();
    }
};

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// One visible character made of seven code points, four emojis and three joiners, in 25 bytes. It
// has to stand above the two constants below, which are built from it in order of declaration.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
const std::string kFamilies11 = repeated(kFamily, 11);
const std::string kFamilies10 = repeated(kFamily, 10);

TEST_F(ImmediateGui, TextFieldKeepsAtMostItsLengthInCharacters) {
    struct Case {
        const char* what;
        std::vector<std::string> typed;  // "\b" stands for Backspace
        std::string expected;
    };
    // The limit of ten counts visible characters, not bytes: the nine Japanese characters take 27
    // bytes, yet leave room for the "a" of "ab". In "room after a backspace", ten letters become
    // nine, so "x" fits and "y" is dropped. Two flags and nine letters make eleven, so the final
    // "i" goes.
    const Case cases[] = {
        {"eleven at once", {"abcdefghijk"}, "abcdefghij"},
        {"the eleventh alone", {"abcdefghij", "k"}, "abcdefghij"},
        {"multi-byte characters count once", {"日本語テキストです", "ab"}, "日本語テキストですa"},
        {"ten two-byte characters", {"éééééééééé", "é"}, "éééééééééé"},
        {"backspace takes a whole character", {"Zoë", "\b"}, "Zo"},
        {"backspace on Korean", {"한국어", "\b", "\b"}, "한"},
        {"room after a backspace", {"abcdefghij", "\b", "xy"}, "abcdefghix"},
        {"backspace on nothing", {"\b"}, ""},
        // What the player sees as one character counts as one, and is never cut in two.
        {"family emojis", {kFamilies11}, kFamilies10},
        {"accents made of two code points",
         {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"},
         "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"},
        {"backspace takes a whole family", {"Ann\U0001F468\u200D\U0001F469\u200D\U0001F467", "\b"}, "Ann"},
        {"flags",
         {"\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5abcdefghi"},
         "\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5abcdefgh"},
    };
    for (const auto& c : cases) {
        // The previous row's text is emptied directly, and the tap's frame then passes the empty
        // string to the field before anything is typed.
        form.first.clear();
        tapAt(kField1.centre());
        for (const auto& t : c.typed) {
            // An entry is a Backspace only when it is "\b" alone; one inside a longer text would
            // be typed as it stands.
            if (t == "\b")
                backspace();
            else
                type(t);
        }
        EXPECT_EQ(form.first, c.expected) << c.what;
    }
}

TEST_F(ImmediateGui, APressMovesTheFocusAndOnlyTheFocusedFieldTakesText) {
    tapAt(kField1.centre());
    EXPECT_EQ(engine.gui().focusedControl(), "name_field_1");
    type("Ann");
    tapAt(kField2.centre());
    EXPECT_EQ(engine.gui().focusedControl(), "name_field_2");
    type("Bo");
    // A press outside the controls clears the focus, so the "lost" typed next reaches neither
    // field.
    tapAt({700, 50});
    EXPECT_EQ(engine.gui().focusedControl(), "");
    type("lost");

    EXPECT_EQ(form.first, "Ann");
    EXPECT_EQ(form.second, "Bo");
}

TEST_F(ImmediateGui, TabMovesTheFocusThroughTheFieldsInTurn) {
    // With no focus, the first Tab goes to the first field. The third returns there from the
    // second, so the button is not a stop on the way.
    const char* expected[] = {"name_field_1", "name_field_2", "name_field_1"};
    for (const char* focus : expected) {
        key(Key::Tab);
        EXPECT_EQ(engine.gui().focusedControl(), focus);
    }
    type("Ann");
    EXPECT_EQ(form.first, "Ann");
    EXPECT_EQ(form.second, "");
}

// What the player does to a field whose text is selected: a first key replaces or clears, a caret move keeps.
TEST_F(ImmediateGui, ASelectedTextIsReplacedByTheFirstKeyAndKeptByACaretMove) {
    // Focus only calls the gui and runs no frame; the other steps run one each.
    enum class Step { Tap, Tab, Focus, Left, Right, Back, TypeX };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string expected;
    };
    // "Annax" means the selection was dropped and x was added at the end; "x" means it replaced
    // the whole text. Left drops the selection without moving the caret before the last letter, or
    // the result would be "Annxa".
    const Case cases[] = {
        {"a tap gives the focus, typing replaces", {Step::Tap, Step::TypeX}, "x"},
        {"Tab gives the focus, typing replaces", {Step::Tab, Step::TypeX}, "x"},
        {"a backspace clears", {Step::Tap, Step::Back}, ""},
        {"a backspace clears, the next deletes", {Step::Tap, Step::Back, Step::TypeX, Step::TypeX, Step::Back}, "x"},
        {"a second tap deselects", {Step::Tap, Step::Tap, Step::TypeX}, "Annax"},
        {"the first tap after Tab keeps the selection", {Step::Tab, Step::Tap, Step::TypeX}, "x"},
        {"given the focus, typing replaces", {Step::Focus, Step::TypeX}, "x"},
        {"given the focus, the first tap keeps the selection", {Step::Focus, Step::Tap, Step::TypeX}, "x"},
        {"given the focus, a second tap deselects", {Step::Focus, Step::Tap, Step::Tap, Step::TypeX}, "Annax"},
        {"Left deselects", {Step::Tap, Step::Left, Step::TypeX}, "Annax"},
        {"Right deselects", {Step::Tab, Step::Right, Step::Back}, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the focus the previous row left behind. Without this, Tab would go on from
        // the first field to the second, and the x would land there.
        tapAt({700, 50});
        form.first = "Anna";
        // The field has no focus at this point: a selection is kept by the control's name and
        // survives until the focus arrives.
        engine.gui().selectAll("name_field_1");
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Tap: tapAt(kField1.centre()); break;
                case Step::Tab: key(Key::Tab); break;
                case Step::Focus: engine.gui().focus("name_field_1"); break;
                case Step::Left: key(Key::Left); break;
                case Step::Right: key(Key::Right); break;
                case Step::Back: backspace(); break;
                case Step::TypeX: type("x"); break;
            }
        }
        EXPECT_EQ(form.first, c.expected);
        // Each row ends with typing or a backspace, and by then the selection has been used up or
        // dropped.
        EXPECT_FALSE(engine.gui().isSelected("name_field_1"));
    }
}

TEST_F(ImmediateGui, TabSelectsTheWholeTextOfTheFieldItMovesTo) {
    form.first = "Ann";
    form.second = "Bo";
    key(Key::Tab);
    type("x");
    key(Key::Tab);
    EXPECT_TRUE(engine.gui().isSelected("name_field_2"));
    type("y");
    key(Key::Tab);
    // The field now holds only "x", which a backspace empties whether it is selected or not, so
    // the selection is checked by itself.
    EXPECT_TRUE(engine.gui().isSelected("name_field_1")) << "also a field typed into before";
    backspace();
    type("z");
    EXPECT_EQ(form.first, "z");
    EXPECT_EQ(form.second, "y");
}

TEST_F(ImmediateGui, ASelectedTextIsDrawnOverItsHighlight) {
    form.first = "Anna";
    engine.gui().selectAll("name_field_1");
    engine.step();
    const auto& commands = engine.lastFrame().commands();
    const auto text =
        std::find_if(commands.begin(), commands.end(), [](const DrawCommand& c) { return c.text == "Anna"; });
    ASSERT_NE(text, commands.end());
    // A default skin supplies the colour by which the highlight is recognised among the shapes
    // drawn.
    const GuiSkin skin;
    const auto highlight = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) {
        return c.kind == DrawKind::Shape && c.color == skin.selection;
    });
    ASSERT_NE(highlight, commands.end());
    // Commands are compared by their place in the list: the earlier one is drawn first and lies
    // beneath.
    EXPECT_LT(highlight, text) << "beneath the text";
    EXPECT_GE(highlight->rect.x, kField1.x);
    EXPECT_LE(highlight->rect.x + highlight->rect.w, kField1.x + kField1.w);
    // The first tap gives the focus and keeps the selection; it takes the second to drop it.
    tapAt(kField1.centre());
    tapAt(kField1.centre());
    const auto& unselected = engine.lastFrame().commands();
    EXPECT_FALSE(std::any_of(unselected.begin(), unselected.end(),
                             [&](const DrawCommand& c) { return c.color == skin.selection; }));
}

TEST_F(ImmediateGui, ButtonReportsOneClickWhenThePressIsReleasedOnIt) {
    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", kOk.centre(), kOk.centre(), 1},
        {"release beside it", kOk.centre(), {10, 10}, 0},
        {"press beside it", {10, 10}, kOk.centre(), 0},
    };
    for (const auto& c : cases) {
        form.okClicks = 0;
        pointer(InputEventType::PointerDown, c.down);
        // The press is held for two frames, in which no click may be counted. Three frames follow
        // the release, so a click that repeated would raise the count above one.
        frames(2);
        EXPECT_EQ(form.okClicks, 0) << c.what;
        pointer(InputEventType::PointerUp, c.up);
        frames(3);
        EXPECT_EQ(form.okClicks, c.clicks) << c.what;
    }
}

TEST_F(ImmediateGui, APressOnAControlIsNotSeenByTheWorld) {
    pointer(InputEventType::PointerDown, kOk.centre());
    engine.step();
    EXPECT_FALSE(engine.input().pressed());
    pointer(InputEventType::PointerUp, kOk.centre());
    // The second press is at a free spot and goes into the same frame as the release, which shows
    // that the button's claim on the pointer ends there.
    pointer(InputEventType::PointerDown, {700, 50});
    engine.step();
    EXPECT_TRUE(engine.input().pressed());
}

TEST_F(ImmediateGui, NamedControlsAreListedWithTheirRectanglesAndTexts) {
    tapAt(kField1.centre());
    type("Ann");
    const auto& controls = engine.gui().controls();
    // Returns a pointer into the gui's own list, or null for an unknown name, hence the ASSERTs
    // before the first use of each name.
    auto named = [&](const std::string& name) -> const Gui::Control* {
        for (const auto& c : controls)
            if (c.name == name) return &c;
        return nullptr;
    };
    ASSERT_NE(named("name_field_1"), nullptr);
    EXPECT_EQ(named("name_field_1")->kind, "textField");
    EXPECT_EQ(named("name_field_1")->rect, kField1);
    EXPECT_EQ(named("name_field_1")->text, "Ann");
    ASSERT_NE(named("name_field_2"), nullptr);
    ASSERT_NE(named("ok"), nullptr);
    EXPECT_EQ(named("ok")->kind, "button");
    EXPECT_EQ(named("ok")->text, "OK");
    EXPECT_EQ(controls.size(), 4u) << "the unnamed label is listed too, under a name of its own";
}

// A prompt drawn over a page of widgets: its ground blocks presses, the button on the ground takes them.
class Prompt : public ComponentBase<Prompt> {
public:
    static constexpr Rect kGround{0, 0, 800, 480};
    static constexpr Rect kButton{600, 400, 120, 50};
    int clicks = 0;

protected:
    void onGui(Gui& gui) override {
        // The name goes to the ground, not to the button after it, which is why controlAt finds
        // "prompt" at (700, 50).
        gui.setNextControlName("prompt");
        gui.blockPresses(kGround);
        if (gui.button(kButton, "Back")) ++clicks;
    }
};

TEST_F(ImmediateGui, APromptsGroundKeepsItsPressesFromTheWidgetsAndTheWorldBeneath) {
    auto& clicks = engine.createObject("handlers").addComponent<ClickCounter>();
    auto& page = engine.createObject("page_btn").addComponent<UiButton>();
    page.size = {800, 480};
    page.onClick = {bind(clicks, &ClickCounter::click)};
    engine.step();
    // Shows that the page button does take a press here, so a count that stays at 1 under the
    // prompt means the press was blocked.
    tapAt({700, 50});
    ASSERT_EQ(clicks.count, 1) << "without the prompt the page takes the press";

    auto& prompt = engine.createObject("prompt").addComponent<Prompt>();
    engine.step();
    // Both points lie on the ground but outside the prompt's button and the form's controls.
    for (const Vec2 at : {Vec2{700, 50}, Vec2{20, 460}}) {
        pointer(InputEventType::PointerDown, at);
        engine.step();
        EXPECT_FALSE(engine.input().pressed()) << "the world does not see it";
        pointer(InputEventType::PointerUp, at);
        engine.step();
    }
    EXPECT_EQ(clicks.count, 1);
    // The press at (660, 425) lies over the page button too, yet only the prompt counts it.
    tapAt(Prompt::kButton.centre());
    EXPECT_EQ(prompt.clicks, 1);
    EXPECT_EQ(clicks.count, 1);
    ASSERT_NE(engine.gui().controlAt({700, 50}), nullptr);
    EXPECT_EQ(engine.gui().controlAt({700, 50})->name, "prompt");
}

}  // namespace
}  // namespace vantoro::testing
