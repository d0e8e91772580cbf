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
        if (!buttons[i]) continue;
        const bool chosen = search::kLevels[i] == level;
        const Look& look = chosen ? chosenLook : otherLook;
        buttons[i]->color = look.face;
        buttons[i]->textColor = look.text;
        if (chosen && mark) {
            mark->anchor = buttons[i]->anchor;
            mark->offset = {buttons[i]->offset.x, buttons[i]->offset.y + buttons[i]->size.y / 2 + 6};
        }
    }
}

}  // namespace vantoro
