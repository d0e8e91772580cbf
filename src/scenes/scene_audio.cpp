/*
 * Puts a scene's sound on one object: a controller filled with the clips of the shared bank, and
 * three audio sources beside it. The controller is handed pointers to those sources, so they have
 * to stay on the object as long as it uses them.
 */
#include "scenes/scene_audio.h"

#include "game/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "scenes/sound_bank.h"

namespace vantoro {

namespace {
// Music sits well under the effects.
constexpr float kMusicVolume = 0.3f;
}  // namespace

SoundController& createSoundController(Engine& engine) {
    const SoundBank& bank = soundBank();
    GameObject& object = engine.createObject("SoundController");
    auto& sounds = object.addComponent<SoundController>();
    sounds.ClickSound = bank.click;
    sounds.ballUp = bank.ballUp;
    sounds.ScoreIncrease = bank.scoreIncrease;
    sounds.GameOver = bank.gameOver;
    sounds.BulbBrokenSound = bank.bulbBroken;
    sounds.ElecricalShocksound = bank.electricalShock;
    sounds.powersound = bank.power;
    sounds.btn_sound = bank.button;

    // Braces evaluate left to right, so the sources enter the list in the order they are added;
    // the music source stays out of it.
    sounds.audioSources = {&object.addComponent<AudioSource>(), &object.addComponent<AudioSource>()};
    auto& music = object.addComponent<AudioSource>();
    music.clip = bank.backgroundLoop;
    music.loop = true;
    // Started by the controller, as the music switch allows.
    music.setVolume(kMusicVolume);
    sounds.bgAudio = &music;
    return sounds;
}

}  // namespace vantoro
