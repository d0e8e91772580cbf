// Reads a frame as a player sees it and lists what breaks the layout rules: every control the player
// presses at least 44 x 44 logical pixels and 8 from its neighbours, no text under 12 logical pixels, every
// control and text on the screen and inside its card, no two of them overlapping. Only what stands on the
// top layer (after the last veil or full-screen picture) counts, since a prompt covers what lies beneath it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/game_fonts.h"

namespace vantoro::test_support {

struct LayoutRules {
    float minControl = 44;  // logical pixels, both sides
    float minGap = 8;       // logical pixels between two controls
    float minText = 12;     // logical pixels
    // Controls whose geometry is fixed elsewhere and so are exempt from the size rule.
    std::set<std::string> fixedControls = {"name_field_1", "name_field_2", "exit_prompt_exit", "exit_prompt_rate",
                                           "exit_prompt_back"};
    // Labels that are part of a picture, such as the mark on a coin that sits on a card's edge.
    std::set<std::string> pictureLabels = {"coin_mark", "sorry_mark"};
    // What the platform shows over the app, in screen pixels, that no control or text of the app may lie
    // under: the ad banners.
    std::vector<Rect> obstacles;
};

// One line per fault, naming the controls or texts concerned; empty when the frame keeps every rule.
[[nodiscard]] std::vector<std::string> layoutFaults(const Engine& engine, GameFonts& fonts,
                                                    const LayoutRules& rules = {});

}  // namespace vantoro::test_support
