// What every build of the app puts on its engine once the platform is assembled: the scenes, the sandbox
// networks' own views over them and the activity's chrome on top.
#pragma once

#include <string>

namespace vantoro {

class DesktopChrome;
class Engine;
class SandboxAdNetworks;

// `adsDebug` opens the mediation debugger from the start; `renderer` is named in its header.
void installGame(Engine& engine, SandboxAdNetworks& ads, DesktopChrome& chrome, bool adsDebug,
                 const std::string& renderer);

// The stand-ins line's entry for the local games service both builds use in place of a phone's.
[[nodiscard]] std::string localGamesStandIn();

}  // namespace vantoro
