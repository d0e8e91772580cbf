// The persistent shell component of the start-up scene: consent, sign-in request, splash, and the exit
// prompt drawn over every scene. Its class-wide flags carry the exit prompt's state between scenes.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "shell/exit_prompt_words.h"

namespace vantoro {

class GameObject;
struct GuiSkin;

class tessera_engine : public ComponentBase<tessera_engine> {
public:
    static const GuiSkin* ads_skin;
    static std::string AppID;
    bool is_login = false;
    GameObject* privacy_policy_prompt = nullptr;
    static bool is_active_menu;
    static bool is_show_prompt;
    // Pictures by name, from the assets' images folder.
    std::string txt_bg;
    std::string txt_back;
    std::string txt_exit;
    std::string _txt_rateus;
    std::string txt_exit_text;
    std::string game_bg;
    // In any language but English: the same pictures without their words, which the prompt writes over
    // them as text in these colours.
    std::string txt_bg_blank;
    std::string txt_back_blank;
    std::string txt_exit_blank;
    std::string txt_rateus_blank;
    exit_prompt_words::Inks words_ink;
    float _size = 15.0f;
    // Holds the presses while the activity's splash view is up; it goes when the splash is asked to hide.
    GameObject* splashCover = nullptr;

    void accept_privacy();
    [[nodiscard]] Task Hide();
    void prompt_cp(Gui& gui);

protected:
    void onCreate() override;
    void onStart() override;
    void onGui(Gui& gui) override;

private:
    void showConsentPrompt(bool shown);
};

}  // namespace vantoro
