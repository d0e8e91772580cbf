// The scene "home": the menu's eight panels (home, help, exit, players, name entry, tutorial, statistics,
// settings), the privacy-policy page, the two-player name fields and the button sounds.
#pragma once

namespace vantoro {

class Engine;

void buildHomeScene(Engine& engine);

}  // namespace vantoro
