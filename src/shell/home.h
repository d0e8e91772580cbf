// The home menu of the scene "home": switches its eight panels from the buttons and the back key, opens
// the exit prompt, starts a match in either mode, shares the app and shows the privacy-policy page; F1
// opens the help and Enter on the name entry starts the match. Its class-wide flag carries the mode of the
// next match into the scene "game".
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/engine/component.h"

namespace vantoro {

class GameObject;
class StatisticsPanel;

class home : public ComponentBase<home> {
public:
    GameObject* home_pg = nullptr;
    GameObject* help_pg = nullptr;
    GameObject* exit_pg = nullptr;
    GameObject* players_pg = nullptr;
    GameObject* name_pg = nullptr;
    GameObject* tut_pg = nullptr;
    GameObject* stats_pg = nullptr;
    GameObject* settings_pg = nullptr;
    // True after the single-player choice, false after the two-player choice.
    static bool isSinglePlayer;
    GameObject* privacy_policy_prompt = nullptr;
    // The statistics page's component, whose reset question the back key closes first.
    StatisticsPanel* statistics = nullptr;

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
    void stats_btn();
    void settings_btn();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    // Shows the panels in `shown` and hides the others but those in `kept`, which stay as they are.
    void showPanels(std::initializer_list<GameObject*> shown, std::initializer_list<GameObject*> kept = {});
    void showHomePanelOnly();
    void onBackKey();
    void onKeys();
};

}  // namespace vantoro
