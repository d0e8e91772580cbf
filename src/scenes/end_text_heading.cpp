/*
 * Copies the end text's words into the label on its own object at each enable, doing nothing if
 * either label is missing.
 */
#include "scenes/end_text_heading.h"

#include "platform/engine/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"

namespace vantoro {

void EndTextHeading::onEnable() {
    auto* heading = gameObject().getComponent<UiLabel>();
    const auto* source = endText ? endText->getComponent<TextLabel>() : nullptr;
    if (heading && source) heading->text = source->text;
}

}  // namespace vantoro
