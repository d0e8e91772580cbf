#include "scenes/palette.h"

#include <array>

namespace vantoro::palette {

namespace {

constexpr Theme kClassic{
    .key = "classic",
    .title = "Classic",
    .background = {250, 236, 210, 255},  // warm cream
    .boardFrame = {44, 38, 86, 255},     // deep indigo
    .boardShadow = {92, 62, 40, 70},
    .boardFace = {255, 192, 45, 255},  // golden
    .pieceBlue = {36, 112, 228, 255},
    .pieceRed = {224, 50, 60, 255},
    .winRing = {255, 255, 255, 255},
    .pieceMark = {255, 255, 255, 230},
    .hintBand = {255, 255, 255, 110},
    .ink = {44, 38, 86, 255},
    .softInk = {104, 96, 140, 255},
    .button = {70, 86, 190, 255},
    .buttonText = {255, 255, 255, 255},
    .playAgain = {40, 150, 84, 255},
    .mainMenu = {255, 176, 32, 255},
    .mainMenuText = {40, 28, 10, 255},
    .promptPanel = {255, 253, 247, 255},
    .backdropRed = {246, 208, 188, 255},
    .backdropBlue = {214, 224, 240, 255},
    .backdropGold = {253, 222, 150, 255},
    .quietButton = {232, 226, 246, 255},
    .backdropDim = {28, 22, 60, 170},
    .panelShadow = {44, 38, 86, 60},
    .panelAccent = {255, 192, 45, 255},
    .buttonLip = {0, 0, 0, 70},
    .coinRim = {214, 140, 18, 255},
    .coinFace = {255, 198, 52, 255},
    .coinShine = {255, 232, 150, 255},
    .coinCounter = {252, 232, 186, 255},
};

constexpr std::array<Theme, 1> kThemes = {kClassic};

const Theme*& current() {
    static const Theme* chosen = kThemes.data();
    return chosen;
}

}  // namespace

std::span<const Theme> themes() { return kThemes; }

void useTheme(std::string_view key) {
    current() = kThemes.data();
    for (const Theme& t : kThemes)
        if (t.key == key) current() = &t;
}

const Theme& theme() { return *current(); }

}  // namespace vantoro::palette
