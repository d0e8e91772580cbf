#include "support/screen_layout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/ui/widget.h"

namespace vantoro::test_support {

namespace {

constexpr float kSlack = 0.5f;  // screen pixels of rounding a painter may add

struct Item {
    std::string name;
    Rect rect;     // screen pixels
    bool control;  // pressed by the player
    bool fixed;    // its geometry is fixed elsewhere
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// How far apart two rectangles stand, in screen pixels: negative on both axes when they overlap.
Vec2 gapBetween(const Rect& a, const Rect& b) {
    return {std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w), std::max(a.y, b.y) - std::min(a.y + a.h, b.y + b.h)};
}

bool overlap(const Rect& a, const Rect& b) {
    const Vec2 g = gapBetween(a, b);
    return g.x < -kSlack && g.y < -kSlack;
}

std::string describe(const Rect& r, float density) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x / density, r.y / density, r.w / density, r.h / density);
}

// Where a line of text really stands in its box: as wide as its letters (or the width it is cut to), as
// high as its size, placed as the box aligns it.
Rect textExtent(const DrawCommand& c, GameFonts& fonts) {
    float w = fonts.width(c.text, c.param);
    if (c.fit.maxWidth > 0) w = std::min(w, c.fit.maxWidth);
    const float h = c.param;
    float x = c.rect.x + (c.rect.w - w) / 2;
    if (c.hAlign == Align::Start) x = c.rect.x;
    if (c.hAlign == Align::End) x = c.rect.x + c.rect.w - w;
    float y = c.rect.y + (c.rect.h - h) / 2;
    if (c.vAlign == Align::Start) y = c.rect.y;
    if (c.vAlign == Align::End) y = c.rect.y + c.rect.h - h;
    return {x, y, w, h};
}

bool coversScreen(const DrawCommand& c, Size screen) {
    if (c.kind == DrawKind::Text) return false;
    return c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.w >= static_cast<float>(screen.w) &&
           c.rect.y + c.rect.h >= static_cast<float>(screen.h);
}

// A prompt's veil, or anything that stands in front of the whole screen and takes its presses (the splash).
bool startsALayer(const Widget& w, Size screen) {
    const auto* panel = dynamic_cast<const UiPanel*>(&w);
    if (panel && panel->modal) return true;
    const Rect r = w.screenRect();
    return w.blocksInput() && r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(screen.w) &&
           r.y + r.h >= static_cast<float>(screen.h);
}

// The face a widget stands on: the nearest widget above it that paints a visible panel.
const UiPanel* cardOf(const Widget& w) {
    for (const GameObject* o = w.gameObject().parent(); o; o = o->parent())
        if (const auto* panel = o->getComponent<UiPanel>(); panel && panel->color.a > 0) return panel;
    return nullptr;
}

}  // namespace

std::vector<std::string> layoutFaults(const Engine& engine, GameFonts& fonts, const LayoutRules& rules) {
    std::vector<std::string> faults;
    const float d = engine.density();
    const Size size = engine.screenSize();
    const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};

    // Controls: the widget buttons on the top layer, as painted: the app's widgets, then the GUI's controls,
    // then the overlays (the splash, ad views) above everything.
    std::vector<const Widget*> painted;
    for (const Widget* w : engine.widgets())
        if (!w->inOverlay()) painted.push_back(w);
    const std::size_t firstOverlay = painted.size();
    for (const Widget* w : engine.widgets())
        if (w->inOverlay()) painted.push_back(w);
    std::size_t layer = 0;
    for (std::size_t i = 0; i < painted.size(); ++i)
        if (startsALayer(*painted[i], size)) layer = i;
    std::vector<Item> controls;
    for (std::size_t i = layer; i < painted.size(); ++i) {
        const Widget* w = painted[i];
        if (!dynamic_cast<const UiButton*>(w)) continue;
        const std::string& name = w->gameObject().name();
        controls.push_back({name, w->screenRect(), true, rules.fixedControls.contains(name)});
        if (const UiPanel* card = cardOf(*w); card && !inside(w->screenRect(), card->screenRect()))
            faults.push_back(fmt::format("control {} {} leaves its card {} {}", name, describe(w->screenRect(), d),
                                         card->gameObject().name(), describe(card->screenRect(), d)));
    }
    const bool guiOnTop = layer < firstOverlay;
    for (const Gui::Control& c : engine.gui().controls())
        if (guiOnTop && (c.kind == "button" || c.kind == "textField"))
            controls.push_back({c.name.empty() ? c.kind : c.name, c.rect, true, rules.fixedControls.contains(c.name)});

    for (const Item& item : controls)
        for (const Rect& o : rules.obstacles)
            if (overlap(item.rect, o))
                faults.push_back(fmt::format("control {} {} lies under an ad banner {}", item.name,
                                             describe(item.rect, d), describe(o, d)));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Item& a = controls[i];
        if (!inside(a.rect, screen))
            faults.push_back(fmt::format("control {} {} leaves the screen", a.name, describe(a.rect, d)));
        if (!a.fixed && (a.rect.w < rules.minControl * d - kSlack || a.rect.h < rules.minControl * d - kSlack))
            faults.push_back(fmt::format("control {} {} is under {:.0f} x {:.0f}", a.name, describe(a.rect, d),
                                         rules.minControl, rules.minControl));
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Item& b = controls[j];
            const Vec2 g = gapBetween(a.rect, b.rect);
            if (overlap(a.rect, b.rect))
                faults.push_back(fmt::format("controls {} {} and {} {} overlap", a.name, describe(a.rect, d), b.name,
                                             describe(b.rect, d)));
            else if (std::max(g.x, g.y) < rules.minGap * d - kSlack)
                faults.push_back(fmt::format("controls {} {} and {} {} stand {:.1f} apart", a.name, describe(a.rect, d),
                                             b.name, describe(b.rect, d), std::max(g.x, g.y) / d));
        }
    }

    // Texts, as painted: after the last thing that covers the whole screen.
    const auto& commands = engine.lastFrame().commands();
    std::size_t top = 0;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (coversScreen(commands[i], size)) top = i;
    std::vector<Item> texts;
    for (std::size_t i = top; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawKind::Text || c.text.empty()) continue;
        const Rect r = textExtent(c, fonts);
        // A caption on a control whose size is fixed elsewhere can be no larger than that control allows.
        const bool onFixed =
            std::ranges::any_of(controls, [&](const Item& k) { return k.fixed && inside(c.rect, k.rect); });
        if (!onFixed && c.param < rules.minText * d - 0.05f)
            faults.push_back(fmt::format("text \"{}\" is {:.1f} high", c.text, c.param / d));
        if (!inside(r, screen))
            faults.push_back(fmt::format("text \"{}\" {} leaves the screen", c.text, describe(r, d)));
        for (const Rect& o : rules.obstacles)
            if (overlap(r, o))
                faults.push_back(
                    fmt::format("text \"{}\" {} lies under an ad banner {}", c.text, describe(r, d), describe(o, d)));
        texts.push_back({c.text, r, false, false});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i].rect, texts[j].rect))
                faults.push_back(fmt::format(R"(texts "{}" {} and "{}" {} overlap)", texts[i].name,
                                             describe(texts[i].rect, d), texts[j].name, describe(texts[j].rect, d)));
        // A text inside a control is its caption; one across a control's edge is in its way.
        for (const Item& c : controls)
            if (overlap(texts[i].rect, c.rect) && !inside(texts[i].rect, c.rect))
                faults.push_back(fmt::format("text \"{}\" {} runs across control {} {}", texts[i].name,
                                             describe(texts[i].rect, d), c.name, describe(c.rect, d)));
    }

    // Widget labels inside their cards.
    for (std::size_t i = layer; i < painted.size(); ++i) {
        const auto* label = dynamic_cast<const UiLabel*>(painted[i]);
        if (!label || label->text.empty() || rules.pictureLabels.contains(label->gameObject().name())) continue;
        const UiPanel* card = cardOf(*label);
        if (!card) continue;
        for (std::size_t k = top; k < commands.size(); ++k) {
            const DrawCommand& c = commands[k];
            if (c.kind != DrawKind::Text || c.text != label->text || !(c.rect == label->screenRect())) continue;
            const Rect r = textExtent(c, fonts);
            if (!inside(r, card->screenRect()))
                faults.push_back(fmt::format("text \"{}\" {} leaves its card {} {}", c.text, describe(r, d),
                                             card->gameObject().name(), describe(card->screenRect(), d)));
            break;
        }
    }
    return faults;
}

}  // namespace vantoro::test_support
