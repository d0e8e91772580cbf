// The two-player name entry: two immediate-mode text fields whose names outlive the scene, so the
// match in the scene "game" can read them.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

struct GuiSkin;

class multiplePlayers : public ComponentBase<multiplePlayers> {
public:
    static constexpr int kMaxNameLength = 10;  // in characters, as the text fields count them

    const GuiSkin* style = nullptr;
    static std::string stringToEdit;   // first name: the Red side
    static std::string stringToEdit2;  // second name: the Blue side

    // The pixel rectangle of name field 0 (upper) or 1 (lower) on a screen of that size.
    [[nodiscard]] static Rect fieldRect(Size screen, int field);

protected:
    void onStart() override;
    void onGui(Gui& gui) override;
};

}  // namespace vantoro
