// The home menu of the scene "home": switches its six panels from the buttons and the back key, opens
// the exit prompt, starts a match in either mode, shares the app and shows the privacy-policy page.
// Its class-wide flag carries the mode of the next match into the scene "game".
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace vantoro {

class GameObject;

class home : public ComponentBase<home> {
public:
    GameObject* home_pg = nullptr;
    GameObject* help_pg = nullptr;
    GameObject* exit_pg = nullptr;
    GameObject* players_pg = nullptr;
    GameObject* name_pg = nullptr;
    GameObject* tut_pg = nullptr;
    // True after the single-player choice, false after the two-player choice.
    static bool isSinglePlayer;
    GameObject* privacy_policy_prompt = nullptr;

    void help_btn();
    void back_btn();
    void play_btn();
    void tut_nxt_btn();
    void singlePlayer_btn();
    void multiPlayer_btn();
    void multipleNext_btn();
    void multiPlayerBack_btn();
    void share();
    void privacy_open();
    void privacy_close();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    enum class Show : std::uint8_t { Off, On, Keep };

    // In the order home, help, exit, players, name entry, tutorial.
    void switchPanels(Show homePanel, Show helpPanel, Show exitPanel, Show playersPanel, Show namePanel,
                      Show tutorialPanel);
    void showHomePanelOnly();
    void onBackKey();
};

}  // namespace vantoro
