// Stands in the app for the activity's splash view while that is up. It draws nothing, since the splash is
// the platform's, but as a modal overlay it holds every press and the back key, so nothing the splash
// hides can be touched blind.
#pragma once

#include "platform/ui/widget.h"

namespace vantoro {

class SplashCover : public ComponentBase<SplashCover, UiPanel> {
public:
    SplashCover() {
        overlay = true;
        modal = true;
    }

    void render(DrawList& /*out*/, float /*scale*/) const override {}
};

}  // namespace vantoro
