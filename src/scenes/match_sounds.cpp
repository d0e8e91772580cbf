#include "scenes/match_sounds.h"

#include "game/game_controller.h"
#include "game/sound_controller.h"
#include "platform/engine/engine.h"

namespace vantoro {

// A landed piece becomes a child of "Field"; the field itself is rebuilt with every match.
void MatchSounds::onLateUpdate() {
    auto* sounds = gameObject().getComponent<SoundController>();
    if (!sounds) return;
    const GameObject* field = engine().find("Field");
    const std::uint64_t serial = field ? field->serial() : 0;
    const std::size_t children = field ? field->children().size() : 0;
    if (serial != 0 && serial == fieldSerial_ && children > fieldChildren_) sounds->PlayClickSound();
    fieldSerial_ = serial;
    fieldChildren_ = children;

    if (GameController::gameComplete && !ended_) {
        ended_ = true;
        sounds->PlayGameOver();
    }
}

}  // namespace vantoro
