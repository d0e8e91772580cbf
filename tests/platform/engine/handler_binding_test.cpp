// What a control's binding calls: the component it was made from, the copy's own component in a copy made
// by instantiate, and nothing once that component has gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/handler_binding.h"
#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

class Counter : public ComponentBase<Counter> {
public:
    int calls = 0;
    int otherCalls = 0;
    void count() { ++calls; }
    void countOther() { ++otherCalls; }
};

// A handler a component has from its base class.
class Closer : public ComponentBase<Closer, Counter> {};

Counter& counterOn(const GameObject& o) { return *o.getComponent<Counter>(); }

TEST(HandlerBinding, ACopyCallsItsOwnComponentsAndKeepsThoseOutsideWhatWasCopied) {
    enum class Target : std::uint8_t { Root, ButtonItself, Outside };
    struct Case {
        const char* what;
        Target target;
        bool copyButtonOnly;  // instantiate the button's object rather than the whole prompt
        bool callsCopy;       // or the original component
    };
    const Case cases[] = {
        {"the prompt's root, copied with it", Target::Root, false, true},
        {"the button's own object", Target::ButtonItself, false, true},
        {"an object outside the prompt", Target::Outside, false, false},
        {"the root, when only the button is copied", Target::Root, true, false},
        {"the button's own object, copied alone", Target::ButtonItself, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        Engine& e = rig.engine;
        // A template as a scene holds one: an inactive prompt whose button sits on a child, each with a
        // counter, and a menu beside it.
        GameObject& root = e.createObject("prompt", nullptr, false);
        root.addComponent<Counter>();
        GameObject& button = e.createObject("ok_btn", &root);
        button.addComponent<Counter>();
        auto& b = button.addComponent<UiButton>();
        GameObject& outside = e.createObject("menu");
        outside.addComponent<Counter>();

        struct Tree {
            GameObject& root;
            GameObject& button;
        };
        auto pick = [&](const Tree& t) -> GameObject& {
            if (c.target == Target::Root) return t.root;
            return c.target == Target::ButtonItself ? t.button : outside;
        };
        // A copy of `t`'s button, or of its whole tree.
        auto copyOf = [&](const Tree& t) -> Tree {
            if (c.copyButtonOnly) return {root, e.instantiate(t.button, {})};
            GameObject& copy = e.instantiate(t.root, {});
            return {copy, *copy.findChild("ok_btn")};
        };
        const Tree original{root, button};
        b.onClick = {bind(counterOn(pick(original)), &Counter::count)};

        const Tree copy = copyOf(original);
        copy.button.getComponent<UiButton>()->click();
        EXPECT_EQ(counterOn(pick(original)).calls, c.callsCopy ? 0 : 1);
        EXPECT_EQ(counterOn(pick(copy)).calls, 1);

        // A copy of that copy calls its own component in turn (whose count was copied as it stood), and the
        // original still calls its own.
        const Tree second = copyOf(copy);
        second.button.getComponent<UiButton>()->click();
        EXPECT_EQ(counterOn(pick(second)).calls, 2);
        EXPECT_EQ(counterOn(pick(copy)).calls, c.callsCopy ? 1 : 2);
        b.click();
        EXPECT_EQ(counterOn(pick(original)).calls, c.callsCopy ? 1 : 3);
    }
}

TEST(HandlerBinding, AClickCallsTheVeryComponentAndHandlerItWasBoundTo) {
    Rig rig;
    Engine& engine = rig.engine;
    GameObject& holder = engine.createObject("holder");
    auto& first = holder.addComponent<Counter>();
    auto& second = holder.addComponent<Counter>();
    auto& closer = holder.addComponent<Closer>();
    auto& b = engine.createObject("btn").addComponent<UiButton>();
    b.onClick = {bind(second, &Counter::count), bind(second, &Counter::countOther), bind(closer, &Closer::count)};
    b.click();
    EXPECT_EQ(first.calls, 0) << "the other component of the same class";
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.otherCalls, 1);
    EXPECT_EQ(closer.calls, 1) << "a handler from the base class";

    EXPECT_EQ(bind(second, &Counter::count), bind(second, &Counter::count));
    EXPECT_NE(bind(second, &Counter::count), bind(first, &Counter::count));
    EXPECT_NE(bind(second, &Counter::count), bind(second, &Counter::countOther));
}

TEST(HandlerBinding, AComponentThatIsGoneOrDisabledIsNotCalledAndTheOthersStillAre) {
    enum class Fate : std::uint8_t { DestroyedAtFrameEnd, DestroyedAtOnce, SceneLoadedAway, Disabled };
    struct Case {
        const char* what;
        Fate fate;
        const char* warning;
    };
    const Case cases[] = {
        {"destroyed at the end of a frame", Fate::DestroyedAtFrameEnd, "no longer exists"},
        {"destroyed at once", Fate::DestroyedAtOnce, "no longer exists"},
        {"gone with its scene", Fate::SceneLoadedAway, "no longer exists"},
        {"disabled", Fate::Disabled, "on 'menu' is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        Engine& e = rig.engine;
        e.registerScene("next", [](Engine&) {});
        GameObject& kept = e.createObject("kept");
        e.keepAcrossLoads(kept);
        auto& live = kept.addComponent<Counter>();
        auto& button = e.createObject("btn", &kept).addComponent<UiButton>();
        GameObject& menu = e.createObject("menu");
        auto& gone = menu.addComponent<Counter>();
        button.onClick = {bind(gone, &Counter::count), bind(live, &Counter::count)};
        e.step();

        switch (c.fate) {
            case Fate::DestroyedAtFrameEnd:
                e.destroy(menu);
                e.step();
                break;
            case Fate::DestroyedAtOnce: e.destroyImmediate(menu); break;
            case Fate::SceneLoadedAway:
                e.loadScene("next");
                e.step();
                break;
            case Fate::Disabled: gone.setEnabled(false); break;
        }
        LogCapture log;
        button.click();
        EXPECT_EQ(live.calls, 1);
        // What went at the end of a frame is freed memory, where a call would trip the address sanitizer;
        // what went at once stays readable until the frame ends.
        if (c.fate == Fate::Disabled || c.fate == Fate::DestroyedAtOnce) {
            EXPECT_EQ(gone.calls, 0);
        }
        EXPECT_THAT(log.text(), HasSubstr("button 'btn'"));
        EXPECT_THAT(log.text(), HasSubstr(c.warning));
    }
}

}  // namespace
}  // namespace vantoro::testing
