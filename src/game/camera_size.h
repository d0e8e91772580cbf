// Fits the orthographic camera to the board's height: every row plus a one-unit margin above and below.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class Camera;

class CameraSize : public ComponentBase<CameraSize> {
protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    Camera* cam = nullptr;
};

}  // namespace vantoro
