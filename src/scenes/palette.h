// The colours of the game's scenes, one set for each theme the player can choose. Scenes read the theme in
// use as they build, so a new choice shows once the scene is built again.
#pragma once

#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace vantoro::palette {

struct Theme {
    std::string_view key;    // as stored
    std::string_view title;  // as the settings panel shows it, in English
    Color background;        // behind everything
    Color boardFrame;        // the frame, also seen through the holes
    Color boardShadow;       // soft shadow under the frame
    Color boardFace;         // the face of each cell
    Color pieceBlue;
    Color pieceRed;
    Color winRing;    // around each piece of the winning line
    Color pieceMark;  // the shape drawn on a piece when marks are on
    Color hintBand;   // over the column a hint names
    Color ink;        // labels and headings
    Color softInk;    // secondary texts
    Color button;     // in-game controls
    Color buttonText;
    Color playAgain;
    Color mainMenu;
    Color mainMenuText;
    Color promptPanel;
    // The home menu: soft discs behind the pages, opaque so overlapping shapes show no seams, and quiet
    // back controls.
    Color backdropRed;
    Color backdropBlue;
    Color backdropGold;
    Color quietButton;
    // The prompts.
    Color backdropDim;  // veil over the scene behind a prompt
    Color panelShadow;  // soft edge under a sheet or a card
    Color panelAccent;  // strip along a sheet's top edge
    Color buttonLip;    // darker lip under a button face, as widgets draw it
    // The ad prompts and the reward offer: a gold coin, the progress bar of a loading prompt.
    Color coinRim;
    Color coinFace;
    Color coinShine;
    Color coinCounter;  // a soft pill behind the coin total

    [[nodiscard]] Color exitButton() const { return pieceRed; }
    [[nodiscard]] Color rateButton() const { return mainMenu; }
    [[nodiscard]] Color backButton() const { return button; }
    [[nodiscard]] Color progressTrack() const { return quietButton; }
    [[nodiscard]] Color progressFill() const { return playAgain; }
    [[nodiscard]] Color rewardButton() const { return mainMenu; }
    [[nodiscard]] Color rewardButtonText() const { return mainMenuText; }
};

// Every theme, the classic look first.
[[nodiscard]] std::span<const Theme> themes();
// The theme scenes build with from now on; an unknown key or none means the classic look.
void useTheme(std::string_view key);
[[nodiscard]] const Theme& theme();

}  // namespace vantoro::palette
