/*
 * Places widgets in screen pixels, turns them into draw commands and runs a button's handlers.
 * placed picks the placement for the current arrangement, screenRect scales it within the parent's
 * area, and the render methods draw into the result. Widgets join the engine's list when enabled
 * and leave it when disabled.
 */
#include "platform/ui/widget.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/engine.h"
#include "platform/render/text_fit.h"

namespace vantoro {

Placement Widget::placed() const {
    const Arrangement a = engine().arrangement();
    if (a == Arrangement::Portrait && portrait) return *portrait;
    if (a == Arrangement::Compact && compact) return *compact;
    // Also reached when the current arrangement has no placement of its own; the font size of 0
    // makes fontSizeFor keep the widget's own.
    return {anchor, offset, size, 0};
}

float Widget::fontSizeFor(float own) const {
    const float f = placed().fontSize;
    return f > 0 ? f : own;
}

Rect Widget::screenRect() const {
    const float s = engine().uiScale();
    const Placement p = placed();
    Rect area{0, 0, static_cast<float>(engine().screenSize().w), static_cast<float>(engine().screenSize().h)};
    // Only the direct parent is asked: if it has no Widget, the area stays the whole screen, even
    // when an object further up has one.
    if (GameObject* parent = gameObject().parent())
        if (auto* pw = parent->getComponent<Widget>()) area = pw->screenRect();
    // The anchor is a fraction of the area and the offset moves the centre from there. On 800 x
    // 480 at scale 1, anchor (0.5, 0.5), offset (10, 0) and size 100 x 40 give centre (410, 240)
    // and rectangle {360, 220, 100, 40}.
    const float cx = area.x + p.anchor.x * area.w + p.offset.x * s;
    const float cy = area.y + p.anchor.y * area.h + p.offset.y * s;
    return {cx - p.size.x * s / 2, cy - p.size.y * s / 2, p.size.x * s, p.size.y * s};
}

bool Widget::inOverlay() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* w = dynamic_cast<const Widget*>(c.get()); w && w->overlay) return true;
    return false;
}

void Widget::onEnable() { engine().addWidget(this); }

void Widget::onDisable() { engine().removeWidget(this); }

void UiPanel::render(DrawList& out, float scale) const {
    if (modal) {
        const Size s = engine().screenSize();
        out.shape(Shape::Rect, {0, 0, static_cast<float>(s.w), static_cast<float>(s.h)}, veil);
    }
    out.shape(Shape::RoundedRect, screenRect(), color, cornerRadius * scale);
}

// A maxWidth of 0 is still 0 after scaling, so it keeps meaning no limit.
void UiLabel::render(DrawList& out, float scale) const {
    if (!text.empty())
        out.text(text, screenRect(), fontSizeFor(fontSize) * scale, color, align, Align::Centre,
                 fitWithin(text, maxWidth * scale, shortenFirst));
}

void UiSprite::render(DrawList& out, float scale) const {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return;
    Rect r = screenRect();
    if (!texture.empty()) {
        out.image(texture, r, color, fill);
        return;
    }
    // The bar shrinks towards its left edge, and the radius is held to half of what remains: 100
    // wide at fill 0.1 leaves 10, so at most 5.
    r.w *= fill;
    out.shape(Shape::RoundedRect, r, color, std::min(cornerRadius * scale, r.w / 2));
}

void UiButton::render(DrawList& out, float scale) const {
    const Rect r = screenRect();
    const Color face =
        pressedLook ? Color{static_cast<std::uint8_t>(color.r * 4 / 5), static_cast<std::uint8_t>(color.g * 4 / 5),
                            static_cast<std::uint8_t>(color.b * 4 / 5), color.a}
                    : color;
    // A darker lip under the face makes it read as a button.
    out.shape(Shape::RoundedRect, {r.x, r.y + 3 * scale, r.w, r.h}, Color{0, 0, 0, 70}, cornerRadius * scale);
    out.shape(Shape::RoundedRect, r, face, cornerRadius * scale);
    if (!caption.empty()) out.text(caption, r, fontSizeFor(fontSize) * scale, textColor);
}

void UiButton::click() {
    for (const HandlerBinding& handler : onClick) {
        // Looked up at each click, as the component may have gone since the last one. A missing or
        // disabled target skips only its own handler; the rest still run.
        Component* target = handler.target(engine());
        if (!target) {
            spdlog::warn("button '{}': the component it calls no longer exists", gameObject().name());
            continue;
        }
        if (!target->enabled()) {
            spdlog::warn("button '{}': the component it calls on '{}' is disabled", gameObject().name(),
                         target->gameObject().name());
            continue;
        }
        handler.call(*target);
    }
}

void UiButton::retarget(const CopiedObjects& copies) {
    for (HandlerBinding& handler : onClick) handler.retarget(copies);
}

}  // namespace vantoro
