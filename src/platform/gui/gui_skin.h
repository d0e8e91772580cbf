// The look of immediate-mode controls: colours, text size and shape, loaded from assets/skins/NAME.json.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace vantoro {

struct GuiSkin {
    std::string name = "default";
    float fontSize = 18;
    float cornerRadius = 6;
    float padding = 8;
    Color text{30, 30, 40, 255};
    Color field{250, 250, 252, 255};
    Color fieldBorder{150, 160, 185, 255};
    Color focusBorder{255, 196, 0, 255};
    Color selection{186, 212, 255, 255};  // behind a selected text
    Color button{60, 110, 220, 255};
    Color buttonPressed{40, 80, 170, 255};
    Color buttonText{255, 255, 255, 255};
};

}  // namespace vantoro
