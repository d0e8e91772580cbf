// The settings page of the home menu: switches and choices, each stored the moment it is pressed and shown
// chosen (its own colour, and a switch says On or Off). A new language or theme builds the scene again
// with this page open, since scenes take both as they build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class GameObject;
class SettingControl;
class UiButton;

class SettingsPanel : public ComponentBase<SettingsPanel> {
public:
    struct Look {
        Color face;
        Color text;
    };
    Look chosenLook;  // the scene's colours for a chosen control and the others
    Look otherLook;
    std::vector<SettingControl*> controls;
    std::string builtTheme;  // the key of the theme the scene was built in
    // Raised when the scene is built again for a new language or theme, until the menu has reopened this
    // page; that build is the same page in a new look, not a scene the player went to.
    static bool reopenAfterRebuild;

    // Stores what `control` stands for and shows every control's state again.
    void choose(const SettingControl& control);

protected:
    void onEnable() override { showChoices(); }

private:
    [[nodiscard]] bool chosen(const SettingControl& control) const;
    // A choice's stored value, or the group's fallback when none of its controls stands for what is stored.
    [[nodiscard]] std::string storedChoice(const SettingControl& control) const;
    void showChoices();
};

// On each control's object: what the control stands for, and the handler its button calls.
class SettingControl : public ComponentBase<SettingControl> {
public:
    enum class Kind : std::uint8_t {
        Switch,          // an integer setting, 1 on and 0 off; a press turns it over
        Choice,          // one string value of a setting, among the group's
        Theme,           // the same, and the scene is built again in it
        Language,        // a language chosen by the player, who then no longer follows the system's
        SystemLanguage,  // the language follows the system's
    };
    SettingsPanel* panel = nullptr;
    UiButton* button = nullptr;
    GameObject* mark = nullptr;  // shown while the choice is chosen, so it is not told by colour alone
    Kind kind = Kind::Choice;
    std::string key;
    std::string value;     // a choice's value
    std::string fallback;  // what an absent or unknown value of a choice means
    int absent = 1;        // what an absent switch reads

    void choose() {
        if (panel) panel->choose(*this);
    }
};

}  // namespace vantoro
