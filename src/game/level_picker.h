// The row of the device's five levels on the players panel: a press stores the level as the setting the
// match reads, and the chosen one stands out (its own colour and a bar under it, so not by colour alone).
#pragma once

#include <array>

#include "game/search/levels.h"
#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class UiButton;
class UiSprite;

class LevelPicker : public ComponentBase<LevelPicker> {
public:
    // In the order of search::kLevels.
    std::array<UiButton*, search::kLevels.size()> buttons{};
    UiSprite* mark = nullptr;
    struct Look {
        Color face;
        Color text;
    };
    Look chosenLook;  // the scene's colours for the chosen level and the others
    Look otherLook;

    void level_random() { choose(search::Level::Random); }
    void level_easy() { choose(search::Level::Easy); }
    void level_medium() { choose(search::Level::Medium); }
    void level_hard() { choose(search::Level::Hard); }
    void level_perfect() { choose(search::Level::Perfect); }

    // The stored level; an absent or unknown value is the random device.
    [[nodiscard]] search::Level current() const;

protected:
    void onEnable() override { show(current()); }

private:
    static constexpr float kMarkGap = 6;  // design pixels between the chosen button and its bar

    void choose(search::Level level);
    void show(search::Level level);
    void markUnder(const UiButton& chosen);
};

}  // namespace vantoro
