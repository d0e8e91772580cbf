/*
 * Works out where each visible sandbox banner stands in the window and draws it as a dark strip
 * with a bright edge and two lines of text. bannerStrips() asks the three networks for their
 * visible banners and turns each into a rectangle, a fitted label and its text sizes. The widget
 * stores no strips: drawing and press tests both rebuild them from the networks and the engine's
 * current screen size and scales, so a press is judged against the banners as they stand at that
 * moment.
 */
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro {

namespace {

constexpr Color kStrip{36, 42, 56, 255};
constexpr Color kEdge{255, 193, 7, 255};
constexpr Color kText{240, 242, 246, 255};
constexpr float kTitleSize = 13;
constexpr float kIdSize = 12;
// Where the strip is scaled down with a small design (a phone's), its lines stay readable at these sizes in
// logical pixels.
constexpr float kTitleLeast = 13;
constexpr float kIdLeast = 12;
constexpr float kEdgeWidth = 2;
// Between the text and each end of the strip, in design pixels.
constexpr float kPadding = 10;

// A strip of `size` design pixels standing at a point of the window: (0, 0) puts it in the top-left corner,
// (0.5, 1) centred on the bottom edge. One wider than the window is scaled down to its width.
Rect placed(Vec2 at, Vec2 size, Size screen, float scale) {
    // At scale 1 a 320x50 strip in a window 240 wide gets min(1, 240 / 320) = 0.75 and becomes
    // 240x37.5; height shrinks with width to keep the shape.
    const float fit = std::min(scale, static_cast<float>(screen.w) / size.x);
    const float w = size.x * fit;
    const float h = size.y * fit;
    // The fractions share out the free space, not the window: a 640 wide strip in a 1080 wide
    // window has 440 spare, so 0.5 puts its left edge at 220.
    return {at.x * (static_cast<float>(screen.w) - w), at.y * (static_cast<float>(screen.h) - h), w, h};
}

Vec2 pointOf(velox::BannerAnchor anchor) {
    switch (anchor) {
        case velox::BannerAnchor::TopLeft: return {0, 0};
        case velox::BannerAnchor::TopCenter: return {0.5f, 0};
        case velox::BannerAnchor::TopRight: return {1, 0};
        case velox::BannerAnchor::Center: return {0.5f, 0.5f};
        case velox::BannerAnchor::BottomLeft: return {0, 1};
        case velox::BannerAnchor::BottomRight: return {1, 1};
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        case velox::BannerAnchor::BottomCenter: break;
    }
    return {0.5f, 1};
}

// A custom offset of (10, 20) at scale 2 gives a 640x100 strip with its corner at (20, 40).
Rect audienceRect(const SandboxAudience::VisibleBanner& b, Size screen, float scale) {
    switch (b.position) {
        case audience::AdPosition::Top: return placed({0.5f, 0}, kBannerSize, screen, scale);
        case audience::AdPosition::Bottom: return placed({0.5f, 1}, kBannerSize, screen, scale);
        case audience::AdPosition::Custom: break;
    }
    // The custom offset is the view's top-left corner in points, which are design pixels here.
    return {static_cast<float>(b.xOffset) * scale, static_cast<float>(b.yOffset) * scale, kBannerSize.x * scale,
            kBannerSize.y * scale};
}

BannerStrip strip(AdNetworkKind network, const std::string& id, std::string_view position, Rect rect, float scale,
                  float density) {
    const float room = rect.w - 2 * kPadding * scale;
    // The larger of the two wins: at scale 0.5 and density 1 the title would be 6.5 and is held at
    // 13. The label has to be fitted with these final sizes, since held-up text fills the room
    // sooner than scaled text would.
    const float title = std::max(kTitleSize * scale, kTitleLeast * density);
    const float idSize = std::max(kIdSize * scale, kIdLeast * density);
    return {network, id, std::string(position), rect, bannerLabel(network, id, room, title, idSize), title, idSize};
}

}  // namespace

std::vector<BannerStrip> bannerStrips(const SandboxAdNetworks& ads, Size screen, float scale, float density) {
    std::vector<BannerStrip> strips;
    if (const auto b = ads.velox().visibleBanner())
        strips.push_back(strip(AdNetworkKind::Velox, b->unitId, velox::name(b->anchor),
                               placed(pointOf(b->anchor), kBannerSize, screen, scale), scale, density));
    // Unlike the other two networks, whose strips use kBannerSize, each view here brings its own
    // size.
    for (const auto& b : ads.adcolony().visibleBanners()) {
        const Vec2 size{static_cast<float>(b.size.width), static_cast<float>(b.size.height)};
        const Vec2 at{0.5f, b.position == adcolony::AdPosition::Top ? 0.f : 1.f};
        strips.push_back(strip(AdNetworkKind::AdColony, b.zoneId, adcolony::name(b.position),
                               placed(at, size, screen, scale), scale, density));
    }
    for (const auto& b : ads.audience().visibleBanners())
        strips.push_back(strip(AdNetworkKind::Audience, b.placementId, audience::name(b.position),
                               audienceRect(b, screen, scale), scale, density));
    return strips;
}

std::vector<BannerStrip> SandboxBannerView::strips() const {
    return bannerStrips(*ads_, engine().screenSize(), engine().uiScale(), engine().density());
}

// The rectangles already carry the engine's UI scale; `scale` sizes only the edge, the padding and
// the line offsets. The background goes first because later shapes and text are meant to lie over
// it.
void SandboxBannerView::render(DrawList& out, float scale) const {
    for (const BannerStrip& s : strips()) {
        out.shape(Shape::Rect, s.rect, kStrip);
        out.shape(Shape::Rect, {s.rect.x, s.rect.y, kEdgeWidth * scale, s.rect.h}, kEdge);
        // Each line gets a box half the strip high, moved 3 design pixels towards the middle: at
        // scale 1 in a 50 high strip, the title's box spans 3 to 28 and the id's 22 to 47.
        const Rect text{s.rect.x + kPadding * scale, s.rect.y, s.rect.w - 2 * kPadding * scale, s.rect.h / 2};
        out.text(s.label.title, {text.x, text.y + 3 * scale, text.w, text.h}, s.titlePx, kText);
        out.text(s.label.id, {text.x, text.y + text.h - 3 * scale, text.w, text.h}, s.idPx, kText);
    }
}

// With no banner showing the list is empty and this is false, so no press is claimed even though
// blocksInput() is constantly true.
bool SandboxBannerView::covers(Vec2 p) const {
    const auto all = strips();
    return std::any_of(all.begin(), all.end(), [p](const BannerStrip& s) { return s.rect.contains(p); });
}

// The component keeps a pointer to `ads`, which must therefore outlive it.
SandboxBannerView& installSandboxBannerView(Engine& engine, const SandboxAdNetworks& ads) {
    GameObject& object = engine.createObject("sandbox_banners");
    engine.keepAcrossLoads(object);
    return object.addComponent<SandboxBannerView>(ads);
}

nlohmann::json bannersJson(const std::vector<BannerStrip>& strips) {
    // Starting from an explicit array makes a dump without banners show [] and not null.
    auto list = nlohmann::json::array();
    for (const BannerStrip& s : strips)
        list.push_back({{"network", networkName(s.network)},
                        {networkIdKey(s.network), s.id},
                        {"position", s.position},
                        {"label", s.label.oneLine()},
                        {"rect", {s.rect.x, s.rect.y, s.rect.w, s.rect.h}}});
    return list;
}

}  // namespace vantoro
