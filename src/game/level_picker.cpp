/*
 * Turns a level choice into a stored setting and a matching look: a press writes the key and
 * repaints the row, and enabling the row repaints it from the setting.
 */
#include "game/level_picker.h"

#include "platform/engine/engine.h"
#include "platform/ui/widget.h"

namespace vantoro {

search::Level LevelPicker::current() const {
    return search::levelFromKey(engine().settings().getString(search::kLevelSetting)).value_or(search::Level::Random);
}

void LevelPicker::choose(search::Level level) {
    engine().settings().setString(search::kLevelSetting, std::string(search::levelKey(level)));
    show(level);
}

void LevelPicker::show(search::Level level) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // When the chosen level's slot is null, the bar stays where it was.
        if (!buttons[i]) continue;
        const bool chosen = search::kLevels[i] == level;
        const Look& look = chosen ? chosenLook : otherLook;
        buttons[i]->color = look.face;
        buttons[i]->textColor = look.text;
        if (chosen && mark) markUnder(*buttons[i]);
    }
}

// In every arrangement the button has a place of its own.
void LevelPicker::markUnder(const UiButton& chosen) {
    auto under = [&](const Placement& at) {
        // Half the button's height plus the gap: offset 100 and height 40 put the bar at 126.
        return Placement{at.anchor, {at.offset.x, at.offset.y + at.size.y / 2 + kMarkGap}, mark->size, 0};
    };
    const Placement landscape = under({chosen.anchor, chosen.offset, chosen.size, 0});
    mark->anchor = landscape.anchor;
    mark->offset = landscape.offset;
    // An arrangement the button lacks is cleared, so the bar keeps none from an earlier choice.
    mark->portrait = chosen.portrait ? std::optional(under(*chosen.portrait)) : std::nullopt;
    mark->compact = chosen.compact ? std::optional(under(*chosen.compact)) : std::nullopt;
}

}  // namespace vantoro
