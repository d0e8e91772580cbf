// The in-game buttons of the scene "game": back to the home menu, or a fresh match. Keeps the banner
// off the screen while a match is played.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class UICam : public ComponentBase<UICam> {
public:
    void main_btn();
    void reset_btn();

protected:
    void onStart() override;
};

}  // namespace vantoro
