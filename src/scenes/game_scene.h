// The scene "game": one match on a 7 x 6 board, its camera, labels, in-game controls, game-over
// prompt and sounds.
#pragma once

namespace vantoro {

class Engine;

void buildGameScene(Engine& engine);

}  // namespace vantoro
