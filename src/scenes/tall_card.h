// Upright, a card that reaches from the top of the screen to its foot however tall the phone is, so a
// screen taller than the design shows no empty bands above and below it. Its content spreads with it
// where it is placed by a share of the card's height (spreadDown).
#pragma once

#include "platform/engine/component.h"
#include "scenes/scene_builders.h"

namespace vantoro {

class GameObject;

class TallCard : public ComponentBase<TallCard> {
public:
    GameObject* face = nullptr;  // the card's face, on an object under the card's
    float margin = 12;           // design pixels kept clear above and below
    float leastHeight = 0;       // the card's own portrait height, which it never goes under

protected:
    void onEnable() override { fit(); }
    void onUpdate() override { fit(); }

private:
    void fit();
};

// `at`, measured from the top of a card `height` design pixels high, placed instead by its share of the
// card's height, so it keeps that share as a tall card grows.
constexpr scene_builders::Place spreadDown(scene_builders::Place at, float height) {
    if (at.anchor.y != 0) return at;
    at.anchor.y = at.offset.y / height;
    at.offset.y = 0;
    return at;
}

}  // namespace vantoro
