// A plain title screen for the scene "home": the game's name and two ways into a match, one player
// against the device or two players on one device.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace vantoro {

class Engine;

class TitleScreen : public ComponentBase<TitleScreen> {
public:
    void singlePlayer_btn();
    void multipleNext_btn();
    bool invokeHandler(std::string_view handler) override;

private:
    void startMatch(bool singlePlayer);
};

void buildTitleScreen(Engine& engine);

}  // namespace vantoro
