/*
 * Keeps the colour sets as compile-time constants in one table, with a single program-wide pointer
 * to the set in use. themes() hands out the table, useTheme() moves the pointer to the entry with
 * a given key, and theme() reads through it whenever a scene asks for a colour. The pointer starts
 * at the first entry and only moves within the table, so it is never null and references from
 * theme() stay valid for the whole run. No lock guards it, so useTheme() must not run while
 * another thread calls theme().
 */
#include "scenes/palette.h"

#include <array>

namespace vantoro::palette {

namespace {

// The initialisers must follow the order of Theme's fields. The language lets a field be left out,
// so a colour added to Theme needs a value written into each set by hand. The fourth number is the
// opacity out of 255: a shadow of 70 covers about 27%, the hint band's 110 about 43%. Some colours
// serve twice through Theme's methods: changing pieceRed also changes the exit button, and
// playAgain the progress bar's fill.
constexpr Theme kClassic{
    .key = "classic",
    .title = "Classic",
    .background = {250, 236, 210, 255},  // warm cream
    .boardFrame = {38, 32, 78, 255},     // deep indigo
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

// Black ground, light pieces and text: every text and piece stands at 7:1 or more against the ground and the
// board's black face, so the marks and the win ring are black. The steel frame, seen through the holes,
// stands 3:1 from the black and from the pieces alike.
constexpr Theme kHighContrast{
    .key = "high_contrast",
    .title = "High contrast",
    .background = {0, 0, 0, 255},
    .boardFrame = {86, 96, 124, 255},   // steel, between the black ground and the black face
    .boardShadow = {60, 90, 200, 255},  // a blue edge that sets the board off the black ground
    .boardFace = {0, 0, 0, 255},
    .pieceBlue = {120, 200, 255, 255},
    .pieceRed = {255, 170, 156, 255},
    .winRing = {0, 0, 0, 255},
    .pieceMark = {0, 0, 0, 255},
    .hintBand = {255, 255, 255, 96},
    .ink = {255, 255, 255, 255},
    .softInk = {210, 210, 210, 255},
    .button = {255, 221, 0, 255},
    .buttonText = {0, 0, 0, 255},
    .playAgain = {90, 230, 120, 255},
    .mainMenu = {255, 255, 255, 255},
    .mainMenuText = {0, 0, 0, 255},
    .promptPanel = {22, 22, 28, 255},
    .backdropRed = {70, 18, 18, 255},
    .backdropBlue = {14, 30, 78, 255},
    .backdropGold = {66, 54, 0, 255},
    .quietButton = {60, 60, 72, 255},
    .backdropDim = {0, 0, 0, 210},
    .panelShadow = {255, 255, 255, 110},
    .panelAccent = {255, 221, 0, 255},
    .buttonLip = {255, 255, 255, 120},
    .coinRim = {120, 70, 0, 255},
    .coinFace = {255, 214, 0, 255},
    .coinShine = {255, 244, 170, 255},
    .coinCounter = {48, 44, 20, 255},
};

// Light and dark swap places on the board compared with the classic set: the frame is pale and the
// face dark, so pieces and empty holes are seen against silver. The win ring and marks stay white,
// so the pieces must stay dark enough to carry them.
constexpr Theme kNight{
    .key = "night",
    .title = "Night",
    .background = {18, 22, 42, 255},     // midnight blue
    .boardFrame = {196, 206, 236, 255},  // moonlit silver
    .boardShadow = {0, 0, 0, 110},
    .boardFace = {24, 30, 62, 255},  // deep slate
    .pieceBlue = {40, 100, 222, 255},
    .pieceRed = {200, 40, 62, 255},
    .winRing = {255, 255, 255, 255},
    .pieceMark = {255, 255, 255, 235},
    .hintBand = {190, 210, 255, 80},
    .ink = {236, 238, 250, 255},
    .softInk = {164, 172, 206, 255},
    .button = {70, 90, 200, 255},
    .buttonText = {255, 255, 255, 255},
    .playAgain = {28, 130, 80, 255},
    .mainMenu = {255, 186, 60, 255},
    .mainMenuText = {32, 22, 6, 255},
    .promptPanel = {34, 40, 70, 255},
    .backdropRed = {52, 30, 56, 255},
    .backdropBlue = {28, 40, 78, 255},
    .backdropGold = {60, 54, 44, 255},
    .quietButton = {54, 62, 102, 255},
    .backdropDim = {4, 6, 16, 190},
    .panelShadow = {0, 0, 0, 120},
    .panelAccent = {255, 186, 60, 255},
    .buttonLip = {0, 0, 0, 110},
    .coinRim = {204, 134, 20, 255},
    .coinFace = {255, 198, 52, 255},
    .coinShine = {255, 232, 150, 255},
    .coinCounter = {44, 50, 84, 255},
};

// The hint band is tinted, not white, because the face is already pale. With ordinary blending at
// 120 of 255 it turns the sand (244, 232, 206) into about (186, 226, 217), a visible shift towards
// teal.
constexpr Theme kOcean{
    .key = "ocean",
    .title = "Ocean",
    .background = {222, 240, 244, 255},  // sea mist
    .boardFrame = {2, 18, 30, 255},      // deep water
    .boardShadow = {20, 70, 90, 60},
    .boardFace = {244, 232, 206, 255},  // pale sand
    .pieceBlue = {28, 96, 206, 255},
    .pieceRed = {238, 90, 78, 255},  // coral
    .winRing = {255, 255, 255, 255},
    .pieceMark = {255, 255, 255, 235},
    .hintBand = {120, 220, 230, 120},
    .ink = {12, 50, 76, 255},
    .softInk = {62, 104, 128, 255},
    .button = {0, 110, 140, 255},
    .buttonText = {255, 255, 255, 255},
    .playAgain = {0, 126, 104, 255},
    .mainMenu = {255, 200, 120, 255},
    .mainMenuText = {50, 30, 10, 255},
    .promptPanel = {250, 253, 253, 255},
    .backdropRed = {250, 214, 204, 255},
    .backdropBlue = {196, 226, 238, 255},
    .backdropGold = {246, 230, 190, 255},
    .quietButton = {208, 230, 236, 255},
    .backdropDim = {8, 40, 60, 160},
    .panelShadow = {14, 70, 100, 60},
    .panelAccent = {32, 170, 190, 255},
    .buttonLip = {0, 40, 60, 80},
    .coinRim = {206, 140, 30, 255},
    .coinFace = {255, 202, 70, 255},
    .coinShine = {255, 236, 160, 255},
    .coinCounter = {250, 253, 253, 255},
};

// The face is darker than the ocean one, so a near-white band is enough for a hint: at 120 of 255
// it lifts the oak (222, 190, 130) to about (238, 221, 177).
constexpr Theme kForest{
    .key = "forest",
    .title = "Forest",
    .background = {236, 241, 224, 255},  // morning moss
    .boardFrame = {2, 20, 8, 255},       // pine
    .boardShadow = {40, 60, 30, 70},
    .boardFace = {222, 190, 130, 255},  // light oak
    .pieceBlue = {36, 96, 204, 255},
    .pieceRed = {206, 48, 48, 255},
    .winRing = {255, 255, 255, 255},
    .pieceMark = {255, 255, 255, 235},
    .hintBand = {255, 255, 230, 120},
    .ink = {28, 50, 34, 255},
    .softInk = {84, 106, 84, 255},
    .button = {52, 112, 72, 255},
    .buttonText = {255, 255, 255, 255},
    .playAgain = {40, 120, 60, 255},
    .mainMenu = {236, 176, 60, 255},
    .mainMenuText = {40, 28, 8, 255},
    .promptPanel = {252, 251, 244, 255},
    .backdropRed = {240, 214, 196, 255},
    .backdropBlue = {210, 224, 232, 255},
    .backdropGold = {240, 222, 160, 255},
    .quietButton = {222, 230, 208, 255},
    .backdropDim = {20, 34, 22, 165},
    .panelShadow = {32, 58, 40, 60},
    .panelAccent = {120, 170, 80, 255},
    .buttonLip = {0, 0, 0, 70},
    .coinRim = {196, 130, 24, 255},
    .coinFace = {250, 196, 60, 255},
    .coinShine = {255, 232, 150, 255},
    .coinCounter = {240, 226, 180, 255},
};

// The order matters: the first entry is both the starting theme and the fallback for an unknown
// key. The entries are copies of the constants above, and the pointer in use refers to these
// copies. The size must grow with each set added, and keys must differ for each set to be
// reachable.
constexpr std::array<Theme, 5> kThemes = {kClassic, kHighContrast, kNight, kOcean, kForest};

// Returns the pointer by reference so that useTheme() can assign through it.
const Theme*& current() {
    static const Theme* chosen = kThemes.data();
    return chosen;
}

}  // namespace

// The span views the static table without copying it, so callers may keep it.
std::span<const Theme> themes() { return kThemes; }

// Resetting first is what makes an unknown key fall back: after "night", a key that matches
// nothing gives the classic set instead of leaving night in place. The comparison is exact, so
// "ocean" selects the fourth entry while "Ocean", its title, matches none.
void useTheme(std::string_view key) {
    current() = kThemes.data();
    for (const Theme& t : kThemes)
        if (t.key == key) current() = &t;
}

// A reference taken before a switch still shows the former set, so call this again after
// useTheme().
const Theme& theme() { return *current(); }

}  // namespace vantoro::palette
