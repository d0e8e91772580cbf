/*
 * Draws two name fields and writes what the player types straight back into two static strings,
 * which start again at their defaults whenever the component starts.
 */
#include "game/multiple_players.h"

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/gui/gui.h"

namespace vantoro {

std::string multiplePlayers::stringToEdit = "player1";
std::string multiplePlayers::stringToEdit2 = "player2";

namespace {

constexpr std::int32_t kLeft = 350;
constexpr std::int32_t kFirstTop = 125;
constexpr std::int32_t kSecondTop = 245;

}  // namespace

// Integer arithmetic, multiplication first and truncating, on a 800x480 grid; the size is fixed in pixels.
Rect multiplePlayers::fieldRect(Size screen, int field) {
    const std::int32_t top = field == 0 ? kFirstTop : kSecondTop;
    // Dividing first would lose the fraction: a width of 1000 gives 1000 * 350 / 800 = 437, while
    // 1000 / 800 * 350 would give 350.
    const std::int32_t x = static_cast<std::int32_t>(screen.w) * kLeft / 800;
    const std::int32_t y = static_cast<std::int32_t>(screen.h) * top / 480;
    return {static_cast<float>(x), static_cast<float>(y), 130, 40};
}

void multiplePlayers::onStart() {
    // Static strings keep their text from one instance to the next, so without this an earlier
    // visit's names would reappear.
    stringToEdit = "player1";
    stringToEdit2 = "player2";
}

void multiplePlayers::onGui(Gui& gui) {
    const Size screen = engine().screenSize();
    gui.setSkin(style);
    gui.setNextControlName("name_field_1");
    stringToEdit = gui.textField(fieldRect(screen, 0), stringToEdit, kMaxNameLength);
    gui.setNextControlName("name_field_2");
    stringToEdit2 = gui.textField(fieldRect(screen, 1), stringToEdit2, kMaxNameLength);
    gui.setSkin(nullptr);
}

}  // namespace vantoro
