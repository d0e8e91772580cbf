// The game-over prompt's heading: shows the match's end text whenever the prompt opens, since the
// prompt's veil would leave the world label behind it dim. A name too wide for the heading is shortened.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class GameObject;

class EndTextHeading : public ComponentBase<EndTextHeading> {
public:
    GameObject* endText = nullptr;  // the object whose text label holds the end text

protected:
    void onEnable() override;
};

}  // namespace vantoro
