// The home menu's settings page: sound effects, music and piece marks, personalised ads, the language,
// the theme and who moves first against the device.
#pragma once

namespace vantoro {

class Engine;
class home;

void settingsPage(Engine& engine, const home& menu);

}  // namespace vantoro
