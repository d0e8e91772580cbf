/*
 * Keeps a bit mask of arrangements for each registered object and switches the objects on enabling
 * and whenever the engine's arrangement differs from the last one applied.
 */
#include "scenes/arrangement_shows.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace vantoro {

void ArrangementShows::showOnlyIn(GameObject& object, std::initializer_list<Arrangement> arrangements) {
    std::uint8_t bits = 0;
    for (const Arrangement a : arrangements) bits |= arrangementBit(a);
    targets.push_back({&object, bits});
    // Set at once, since apply may not run again until the arrangement changes.
    object.setActive((bits & arrangementBit(engine().arrangement())) != 0);
}

void ArrangementShows::onUpdate() {
    if (engine().arrangement() != applied_) apply();
}

void ArrangementShows::apply() {
    applied_ = engine().arrangement();
    for (const Target& t : targets) t.object->setActive((t.arrangements & arrangementBit(applied_)) != 0);
}

}  // namespace vantoro
