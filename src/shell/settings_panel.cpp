/*
 * Turns a press on a settings control into a stored value, then either repaints the controls or
 * loads the current scene again. The stored settings hold the state, and each repaint reads them
 * afresh. A reload happens only when the chosen theme or language differs from the one in use, and
 * a static flag then tells the new menu to open on this page.
 */
#include "shell/settings_panel.h"

#include <algorithm>

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "shell/system_language_key.h"

namespace vantoro {

bool SettingsPanel::reopenAfterRebuild = false;

namespace {

using Kind = SettingControl::Kind;

bool followsSystem(const Settings& settings) { return settings.getInt(preferences::kLanguageFollowsSystem, 0) == 1; }

}  // namespace

void SettingsPanel::choose(const SettingControl& control) {
    Settings& settings = engine().settings();
    switch (control.kind) {
        // The press stores the opposite of what the switch reads now: with nothing stored and
        // `absent` at 1 it reads as on, so the first press stores 0.
        case Kind::Switch: settings.setInt(control.key, chosen(control) ? 0 : 1); break;
        case Kind::Choice:
        case Kind::Theme: settings.setString(control.key, control.value); break;
        case Kind::Language:
            settings.setString(preferences::kLanguage, control.value);
            settings.setInt(preferences::kLanguageFollowsSystem, 0);
            break;
        case Kind::SystemLanguage: followSystemLanguage(settings, engine().device().systemLanguage()); break;
    }
    const bool newTheme = control.kind == Kind::Theme && control.value != builtTheme;
    const bool languageChoice = control.kind == Kind::Language || control.kind == Kind::SystemLanguage;
    // Compared after the store, because a system choice becomes a key only there. Picking French
    // by hand while already following a French system changes the flag but not the key, so a
    // repaint is enough.
    const bool newLanguage = languageChoice && settings.getString(preferences::kLanguage) != texts::language();
    if (newTheme || newLanguage) {
        // Must be raised before the load, as the rebuilt menu's onStart reads and clears it.
        reopenAfterRebuild = true;
        engine().loadScene(engine().sceneName());
        return;
    }
    showChoices();
}

std::string SettingsPanel::storedChoice(const SettingControl& control) const {
    const std::string stored = engine().settings().getString(control.key);
    const bool known = std::any_of(controls.begin(), controls.end(), [&](const SettingControl* other) {
        return other->kind == control.kind && other->key == control.key && other->value == stored;
    });
    return known ? stored : control.fallback;
}

bool SettingsPanel::chosen(const SettingControl& control) const {
    const Settings& settings = engine().settings();
    switch (control.kind) {
        case Kind::Switch: return settings.getInt(control.key, control.absent) != 0;
        case Kind::Choice:
        case Kind::Theme: return storedChoice(control) == control.value;
        // While the system is followed no single language shows as chosen, even though its key is
        // stored.
        case Kind::Language: return !followsSystem(settings) && storedChoice(control) == control.value;
        case Kind::SystemLanguage: return followsSystem(settings);
    }
    return false;
}

void SettingsPanel::showChoices() {
    for (const SettingControl* control : controls) {
        UiButton* button = control->button;
        if (!button) continue;
        const bool on = chosen(*control);
        const Look& look = on ? chosenLook : otherLook;
        button->color = look.face;
        button->textColor = look.text;
        if (control->kind == Kind::Switch) button->caption = texts::tr(on ? "On" : "Off");
        if (control->mark) control->mark->setActive(on);
    }
}

}  // namespace vantoro
