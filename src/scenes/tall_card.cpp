/*
 * Sets the portrait height of a card and its face from the screen, on enabling and at each update.
 */
#include "scenes/tall_card.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace vantoro {

void TallCard::fit() {
    if (engine().arrangement() != Arrangement::Portrait) return;
    const float screen = static_cast<float>(engine().screenSize().h) / engine().uiScale();
    // A screen 700 design pixels high with margin 12 gives 676, unless leastHeight is more.
    const float height = std::max(leastHeight, screen - 2 * margin);
    for (GameObject* o : {&gameObject(), face})
        if (auto* panel = o ? o->getComponent<UiPanel>() : nullptr; panel && panel->portrait)
            panel->portrait->size.y = height;
}

}  // namespace vantoro
