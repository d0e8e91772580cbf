#include "scenes/end_text_heading.h"

#include "platform/engine/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"
#include "scenes/name_in_text.h"

namespace vantoro {

void EndTextHeading::onEnable() {
    auto* heading = gameObject().getComponent<UiLabel>();
    const auto* source = endText ? endText->getComponent<TextLabel>() : nullptr;
    if (!heading || !source) return;
    heading->text = source->text;
    // A long name is shortened inside the card; the rest of the line ("Won!") stays.
    heading->maxWidth = heading->size.x;
    heading->shortenFirst = std::string(playerNameIn(heading->text));
}

}  // namespace vantoro
