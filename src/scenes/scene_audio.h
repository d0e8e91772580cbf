// The "SoundController" object every scene carries: the sound singleton with its two effect
// sources and the background music, loaded with the shared sound bank.
#pragma once

namespace vantoro {

class Engine;
class SoundController;

SoundController& createSoundController(Engine& engine);

}  // namespace vantoro
