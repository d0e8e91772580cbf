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
inline constexpr Color kInk{44, 38, 86, 255};        // labels and headings
inline constexpr Color kSoftInk{104, 96, 140, 255};  // secondary texts
inline constexpr Color kButton{70, 86, 190, 255};    // in-game controls
inline constexpr Color kButtonText{255, 255, 255, 255};
inline constexpr Color kPlayAgain{40, 150, 84, 255};
inline constexpr Color kMainMenu{255, 176, 32, 255};
inline constexpr Color kMainMenuText{40, 28, 10, 255};
inline constexpr Color kPromptPanel{255, 253, 247, 255};

}  // namespace vantoro::palette
