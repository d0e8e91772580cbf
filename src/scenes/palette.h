// The colours of the game's scenes, named so screenshots and tests can look for them.
#pragma once

#include "platform/geometry.h"

namespace vantoro::palette {

inline constexpr Color kBackground{250, 236, 210, 255};  // warm cream behind everything
inline constexpr Color kBoardFrame{44, 38, 86, 255};     // deep indigo frame, also seen through the holes
inline constexpr Color kBoardShadow{92, 62, 40, 70};     // soft shadow under the frame
inline constexpr Color kBoardFace{255, 192, 45, 255};    // golden face of each cell
inline constexpr Color kPieceBlue{36, 112, 228, 255};
inline constexpr Color kPieceRed{224, 50, 60, 255};
inline constexpr Color kHintBand{255, 255, 255, 110};  // over the column a hint names
inline constexpr Color kInk{44, 38, 86, 255};          // labels and headings
inline constexpr Color kSoftInk{104, 96, 140, 255};    // secondary texts
inline constexpr Color kButton{70, 86, 190, 255};      // in-game controls
inline constexpr Color kButtonText{255, 255, 255, 255};
inline constexpr Color kPlayAgain{40, 150, 84, 255};
inline constexpr Color kMainMenu{255, 176, 32, 255};
inline constexpr Color kMainMenuText{40, 28, 10, 255};
inline constexpr Color kPromptPanel{255, 253, 247, 255};
// The home menu: soft discs behind the pages, opaque so overlapping shapes show no seams, and quiet
// back controls.
inline constexpr Color kBackdropRed{246, 208, 188, 255};
inline constexpr Color kBackdropBlue{214, 224, 240, 255};
inline constexpr Color kBackdropGold{253, 222, 150, 255};
inline constexpr Color kQuietButton{232, 226, 246, 255};
// The exit prompt's pictures and the consent prompt.
inline constexpr Color kBackdropDim{28, 22, 60, 170};    // veil over the scene behind the exit prompt
inline constexpr Color kPanelShadow{44, 38, 86, 60};     // soft edge under a sheet or a card
inline constexpr Color kPanelAccent{255, 192, 45, 255};  // golden strip along a sheet's top edge
inline constexpr Color kButtonLip{0, 0, 0, 70};          // darker lip under a button face, as widgets draw it
inline constexpr Color kExitButton = kPieceRed;
inline constexpr Color kRateButton = kMainMenu;
inline constexpr Color kBackButton = kButton;

// The ad prompts and the reward offer: a gold coin, the progress bar of a loading prompt.
inline constexpr Color kCoinRim{214, 140, 18, 255};
inline constexpr Color kCoinFace{255, 198, 52, 255};
inline constexpr Color kCoinShine{255, 232, 150, 255};
inline constexpr Color kProgressTrack = kQuietButton;
inline constexpr Color kProgressFill = kPlayAgain;
inline constexpr Color kRewardButton = kMainMenu;
inline constexpr Color kRewardButtonText = kMainMenuText;
inline constexpr Color kCoinCounter{252, 232, 186, 255};  // a soft gold pill behind the coin total

}  // namespace vantoro::palette
