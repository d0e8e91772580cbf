// Shows some objects of a screen in some arrangements only: a caption a compact screen has no room for,
// or lines of text that a narrow screen breaks in two. It sits on an object that stays active, and sets
// the others as the screen's shape changes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/arrangement.h"

namespace vantoro {

class GameObject;

class ArrangementShows : public ComponentBase<ArrangementShows> {
public:
    struct Target {
        GameObject* object;
        std::uint8_t arrangements;  // bits of arrangementBit
    };
    std::vector<Target> targets;

    [[nodiscard]] static constexpr std::uint8_t arrangementBit(Arrangement a) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(a));
    }
    // Shows `object` only in the arrangements listed.
    void showOnlyIn(GameObject& object, std::initializer_list<Arrangement> arrangements);

protected:
    void onEnable() override { apply(); }
    void onUpdate() override;

private:
    void apply();
    Arrangement applied_ = Arrangement::Landscape;
};

}  // namespace vantoro
