// The banners the sandbox networks have on screen, drawn as their test mode draws them: a strip of the
// standard banner size (320x50 design pixels, scaled like the widgets) at the top, the bottom or a custom
// offset, naming the network over the unit, zone or placement, each line cut to the strip and never smaller
// than a phone can read. Like a real
// banner view, a strip takes the presses that land on it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/ad_kinds.h"
#include "platform/backends/sandbox_ads/sandbox_ad_texts.h"
#include "platform/geometry.h"
#include "platform/ui/widget.h"

namespace vantoro {

class Engine;
class SandboxAdNetworks;

struct BannerStrip {
    AdNetworkKind network = AdNetworkKind::Velox;
    std::string id;
    std::string position;  // as the network names it: "BOTTOM_CENTER", "TOP", "CUSTOM", ...
    Rect rect;             // window pixels
    BannerLabel label;     // as drawn, fitted to the strip
    float titlePx = 0;     // the lines' text sizes in window pixels
    float idPx = 0;
};

inline constexpr Vec2 kBannerSize{320, 50};

// Every visible banner of the three networks, Velox first, for a window of `screen` pixels at `scale`
// window pixels per design pixel and `density` per logical pixel; a strip wider than the window is scaled
// down to fit it.
[[nodiscard]] std::vector<BannerStrip> bannerStrips(const SandboxAdNetworks& ads, Size screen, float scale,
                                                    float density = 1);

// Over the app, under a full-screen ad: install it before the ad screen.
class SandboxBannerView : public ComponentBase<SandboxBannerView, Widget> {
public:
    // Its own rectangle is empty: it draws, and takes presses, only where its strips are.
    explicit SandboxBannerView(const SandboxAdNetworks& ads) : ads_(&ads) {
        overlay = true;
        size = {0, 0};
    }

    void render(DrawList& out, float scale) const override;
    [[nodiscard]] bool blocksInput() const override { return true; }
    [[nodiscard]] bool covers(Vec2 p) const override;

private:
    [[nodiscard]] std::vector<BannerStrip> strips() const;

    const SandboxAdNetworks* ads_;
};

// Makes the object that draws the banners of `ads`, kept across scene loads.
SandboxBannerView& installSandboxBannerView(Engine& engine, const SandboxAdNetworks& ads);

// The strips for a dump: network, id under the network's key, position, label (the two lines as one) and
// rectangle.
[[nodiscard]] nlohmann::json bannersJson(const std::vector<BannerStrip>& strips);

}  // namespace vantoro
