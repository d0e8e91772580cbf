// The engine tells its backend where the focused text field is, so a screen keyboard can rise for it: once
// as the focus comes, moves or goes, and not again while it stays.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/forwarding_backend.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

class AreaRecorder final : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;
    std::vector<std::optional<Rect>> areas;
    void setTextInputArea(std::optional<Rect> area) override { areas.push_back(area); }
};

// One field whose place the test may move.
class Field : public ComponentBase<Field> {
public:
    Rect rect{100, 100, 200, 40};
    std::string text;

protected:
    void onGui(Gui& gui) override {
        gui.setNextControlName("name_field_1");
        text = gui.textField(rect, text, 10);
    }
};

TEST(TextInputArea, TheBackendHearsTheFocusedFieldComeMoveAndGoOnce) {
    HeadlessBackend headless({800, 480});
    AreaRecorder backend(headless);
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine(
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
    auto& field = engine.createObject("names").addComponent<Field>();
    const auto press = [&](Vec2 p) {
        headless.queue({InputEventType::PointerDown, p, 0, {}});
        headless.queue({InputEventType::PointerUp, p, 0, {}});
        engine.step();
    };
    engine.step();
    EXPECT_TRUE(backend.areas.empty()) << "no field has the focus";

    press(field.rect.centre());
    engine.step();
    engine.step();
    ASSERT_EQ(backend.areas.size(), 1u) << "told once, then not again while the focus stays";
    EXPECT_EQ(backend.areas.back(), field.rect);

    field.rect.y = 300;
    engine.step();
    ASSERT_EQ(backend.areas.size(), 2u);
    EXPECT_EQ(backend.areas.back(), field.rect) << "a field that moves takes the keyboard's input along";

    press({700, 450});
    engine.step();
    ASSERT_EQ(backend.areas.size(), 3u);
    EXPECT_EQ(backend.areas.back(), std::nullopt) << "a press beside the field takes the focus away";
}

}  // namespace
}  // namespace vantoro::testing
