// The two-player name entry: two immediate-mode text fields whose names outlive the scene, so the
// match in the scene "game" can read them. The page offers the stored names, selected so that typing
// replaces them, and stores what it leaves with: the match starts as the page goes.
#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/geometry.h"
#include "platform/gui/gui_skin.h"

namespace vantoro {

class Settings;

class multiplePlayers : public ComponentBase<multiplePlayers> {
public:
    static constexpr int kMaxNameLength = 10;  // in characters, as the text fields count them

    const GuiSkin* style = nullptr;
    static std::string stringToEdit;   // first name: the Red side
    static std::string stringToEdit2;  // second name: the Blue side

    // The pixel rectangle of name field 0 (upper) or 1 (lower) on a screen of that size.
    [[nodiscard]] static Rect fieldRect(Size screen, int field);
    // "player1" or "player2", in the language in use ("Spieler 1" in German).
    [[nodiscard]] static std::string defaultName(int field);
    // The name stored for field 0 or 1, or its default when none (only blanks, or a default name in any
    // language) is stored.
    [[nodiscard]] static std::string storedName(const Settings& settings, int field);

protected:
    void onEnable() override;
    void onGui(Gui& gui) override;
    void onDisable() override;

private:
    [[nodiscard]] const GuiSkin& skinFor(Size screen);

    bool selectOnNextPass_ = false;
    Size skinScreen_{};
    GuiSkin scaledSkin_;
};

}  // namespace vantoro
