// Retained widgets in the design space of the screen's arrangement (platform/ui/arrangement.h), scaled to
// the screen. A widget is placed by an anchor (a point of its parent widget's rectangle, or of the screen,
// from (0,0) top-left to (1,1) bottom-right), an offset of its centre from that point and a size, both in
// design pixels. That placement serves every arrangement that has none of its own: a screen gives a widget
// its portrait and compact places where the landscape one does not suit them. A widget tree shows and
// hides with its objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handler_binding.h"
#include "platform/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/ui/arrangement.h"

namespace vantoro {

// Where a widget stands in one arrangement; a text size of 0 keeps the widget's own.
struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
    float fontSize = 0;
};

class Widget : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
    std::optional<Placement> portrait;
    std::optional<Placement> compact;
    // Drawn above the whole app, the immediate-mode GUI included, and hit before it, together with the
    // widgets of the objects beneath its own: what the platform shows over the app, such as ad views.
    bool overlay = false;
    // What it shows, in words, for automation and screen readers, where no single text of its own says it.
    std::string description;

    // The placement in force for the screen's arrangement now.
    [[nodiscard]] Placement placed() const;
    [[nodiscard]] Rect screenRect() const;
    // True when it, or a widget of an object above it, is an overlay.
    [[nodiscard]] bool inOverlay() const;
    virtual void render(DrawList& out, float scale) const = 0;
    // Takes presses that land on it: a button, or a panel that stands in front of what is behind it.
    [[nodiscard]] virtual bool blocksInput() const { return false; }
    // Whether a press at `p` lands on it; a widget that draws several separate pieces answers for them all.
    [[nodiscard]] virtual bool covers(Vec2 p) const { return screenRect().contains(p); }
    virtual void click() {}
    // A press is held on it (true) or has ended (false).
    virtual void setHeld(bool /*held*/) {}

protected:
    void onEnable() override;
    void onDisable() override;
    // `own` unless the placement in force sets a text size.
    [[nodiscard]] float fontSizeFor(float own) const;
};

class UiPanel : public ComponentBase<UiPanel, Widget> {
public:
    Color color{255, 255, 255, 255};
    float cornerRadius = 16;
    bool modal = false;  // covers the whole screen behind it with a veil and takes every press
    Color veil{0, 0, 0, 140};

    void render(DrawList& out, float scale) const override;
    [[nodiscard]] bool blocksInput() const override { return true; }
};

class UiLabel : public ComponentBase<UiLabel, Widget> {
public:
    std::string text;
    float fontSize = 24;  // design pixels
    Color color{255, 255, 255, 255};
    Align align = Align::Centre;
    // Design pixels the drawn text may take; a wider one is cut with "…" (0: never).
    float maxWidth = 0;
    // A part of the text, such as a name inside a sentence, cut before the rest.
    std::string shortenFirst;

    void render(DrawList& out, float scale) const override;
};

// A picture (assets/images/NAME.png) or, without one, a plain rounded shape; `fillAmount` shows its left
// part only, as a progress bar fills.
class UiSprite : public ComponentBase<UiSprite, Widget> {
public:
    std::string texture;
    Color color{255, 255, 255, 255};
    float cornerRadius = 0;
    float fillAmount = 1;

    void render(DrawList& out, float scale) const override;
};

class UiButton : public ComponentBase<UiButton, Widget> {
public:
    std::string caption;
    float fontSize = 22;
    Color color{255, 176, 32, 255};
    Color textColor{40, 28, 10, 255};
    float cornerRadius = 14;
    // Called on a click, in this order: `button.onClick = {bind(menu, &home::play_btn)}`.
    std::vector<HandlerBinding> onClick;

    void render(DrawList& out, float scale) const override;
    [[nodiscard]] bool blocksInput() const override { return true; }
    void click() override;
    void setHeld(bool held) override { pressedLook = held; }
    bool pressedLook = false;

protected:
    void retarget(const CopiedObjects& copies) override;
};

}  // namespace vantoro
