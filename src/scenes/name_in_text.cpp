/*
 * Looks up both stored player names in a text and returns a view of the stored name, not of the
 * text.
 */
#include "scenes/name_in_text.h"

#include "game/multiple_players.h"

namespace vantoro {

std::string_view playerNameIn(std::string_view text) {
    std::string_view found;
    // With "Ann" and "Anna" stored, a text holding "Anna" contains both, and the length test lets
    // the longer win.
    for (const std::string_view name :
         {std::string_view(multiplePlayers::stringToEdit), std::string_view(multiplePlayers::stringToEdit2)})
        if (!name.empty() && name.size() > found.size() && text.find(name) != std::string_view::npos) found = name;
    return found;
}

}  // namespace vantoro
