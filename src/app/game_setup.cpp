/*
 * Wires an engine for play: the chrome as its overlay, the scenes, then the sandbox ad views and
 * the mediation debugger. The ad screen and the debugger are both given the clock of the ad
 * networks.
 */
#include "app/game_setup.h"

#include <sstream>

#include "ads/debug/mediation_debugger.h"
#include "app/desktop_chrome.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/engine/engine.h"
#include "platform/services/local_games_service.h"
#include "scenes/scenes.h"

namespace vantoro {

void installGame(Engine& engine, SandboxAdNetworks& ads, DesktopChrome& chrome, bool adsDebug,
                 const std::string& renderer) {
    // The overlay holds a reference to the chrome, so the chrome must live as long as the engine
    // may draw it.
    engine.setOverlay([&chrome](DrawList& frame) { chrome.draw(frame); });
    registerScenes(engine);
    // The networks' own views stand over every scene: banners under a full-screen ad, the debugger on top.
    installSandboxBannerView(engine, ads);
    installSandboxAdScreen(engine, ads.clock());
    installMediationDebugger(engine, adsDebug, &ads.clock()).renderer = renderer;
}

std::string localGamesStandIn() {
    std::ostringstream s;
    s << "games service (local, signs in after " << LocalGamesService::kSignInSeconds << " s)";
    return s.str();
}

}  // namespace vantoro
