/*
 * Adds the activity's splash and notices to a frame's draw list. Each draw takes the waiting
 * notices from the activity, stamps them with the engine's time, drops the expired ones and shows
 * the newest. The fade is worked out from that stamp on each draw, so no timer is kept. Lengths
 * are multiplied by the engine's UI scale before use.
 */
#include "app/desktop_chrome.h"

#include <algorithm>

#include "common/texts.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/engine/engine.h"
#include "scenes/palette.h"

namespace vantoro {

namespace {
constexpr double kNoticeSeconds = 2.5;
constexpr double kFadeSeconds = 0.4;
// Notices stand in the slim band between the strip kept free for a banner and the home menu's bottom row of
// buttons, so they cover neither a banner nor a control.
constexpr float kBannerStrip = 50;
constexpr float kNoticeGap = 3;
constexpr float kNoticeHeight = 32;
}  // namespace

void DesktopChrome::draw(DrawList& out) {
    for (auto& text : activity_.takeNotices()) notices_.push_back({std::move(text), engine_.time()});
    std::erase_if(notices_, [&](const Notice& n) { return engine_.time() - n.shownAt > kNoticeSeconds; });
    // Notices share one lifetime and are added in time order, so the last one is the newest; older
    // ones are kept but not drawn.
    if (!notices_.empty()) drawNotice(out, notices_.back());
    if (activity_.splashVisible()) drawSplash(out);
}

void DesktopChrome::drawSplash(DrawList& out) const {
    const Size s = engine_.screenSize();
    const float k = engine_.uiScale();
    const float cx = static_cast<float>(s.w) / 2;
    const float cy = static_cast<float>(s.h) / 2;
    out.shape(Shape::Rect, {0, 0, static_cast<float>(s.w), static_cast<float>(s.h)}, palette::theme().background);
    out.text("Vantoro", {0, cy - 90 * k, static_cast<float>(s.w), 100 * k}, 84 * k, palette::theme().ink);
    const Color dots[] = {palette::theme().pieceRed, palette::theme().pieceBlue, palette::theme().pieceRed,
                          palette::theme().pieceBlue};
    for (int i = 0; i < 4; ++i) {
        const float d = 28 * k;
        // Left edges fall at -71, -33, 5 and 43 units from the centre; with dots 28 wide the row
        // ends at 71, so it is centred.
        out.shape(Shape::Piece, {cx + (static_cast<float>(i) - 2) * 38 * k + 5 * k, cy + 30 * k, d, d}, dots[i]);
    }
}

void DesktopChrome::drawNotice(DrawList& out, const Notice& n) const {
    const Size s = engine_.screenSize();
    const float k = engine_.uiScale();
    const double age = engine_.time() - n.shownAt;
    // Full strength until 2.1 s, then down to nothing at 2.5 s: an age of 2.3 s gives 0.5, so a
    // box alpha of 115.
    const double fade = std::clamp((kNoticeSeconds - age) / kFadeSeconds, 0.0, 1.0);
    const auto alpha = static_cast<std::uint8_t>(230 * fade);
    const float w = 520 * k;
    const float h = kNoticeHeight * k;
    const Rect box{(static_cast<float>(s.w) - w) / 2, static_cast<float>(s.h) - (kBannerStrip + kNoticeGap) * k - h, w,
                   h};
    out.shape(Shape::RoundedRect, box, palette::theme().ink.withAlpha(alpha), h / 2);
    out.text(texts::tr(n.text), box, 17 * k, Color{255, 255, 255, static_cast<std::uint8_t>(255 * fade)});
}

}  // namespace vantoro
