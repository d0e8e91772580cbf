// The game's sounds, shared by every scene: eight short effects and a soft background loop, 16-bit mono
// at 44.1 kHz. The bank holds only their recipes; each clip is synthesised the first time it is played.
#pragma once

#include "platform/audio/audio_clip.h"

namespace vantoro {

struct SoundBank {
    AudioClip click;            // a piece settling on the board
    AudioClip ballUp;           // a short rising blip
    AudioClip scoreIncrease;    // a three-note chime
    AudioClip gameOver;         // the end-of-match jingle
    AudioClip bulbBroken;       // a glassy crack
    AudioClip electricalShock;  // a short buzz
    AudioClip power;            // a rising power-up sweep
    AudioClip button;           // a soft pop for buttons
    AudioClip backgroundLoop;   // seamless when repeated
};

[[nodiscard]] const SoundBank& soundBank();

}  // namespace vantoro
