#include "game/multiple_players.h"

#include <algorithm>
#include <cstdint>

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/settings/settings.h"

namespace vantoro {

std::string multiplePlayers::stringToEdit = "player1";
std::string multiplePlayers::stringToEdit2 = "player2";

namespace {

constexpr std::int32_t kLeft = 350;
constexpr std::int32_t kFirstTop = 125;
constexpr std::int32_t kSecondTop = 245;
constexpr float kFieldWidth = 130;
constexpr float kFieldHeight = 40;
constexpr std::array<const char*, 2> kFieldNames = {"name_field_1", "name_field_2"};

std::string_view keyOf(int field) { return field == 0 ? preferences::kPlayerName1 : preferences::kPlayerName2; }

std::string& nameOf(int field) { return field == 0 ? multiplePlayers::stringToEdit : multiplePlayers::stringToEdit2; }

bool isBlank(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

std::string_view englishDefault(int field) { return field == 0 ? "player1" : "player2"; }

// The field's default in any language: a page left with it stores nothing, so the page offers the default
// in whichever language is in use when it opens again.
bool isDefault(std::string_view name, int field) {
    const auto keys = texts::languageKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return name == texts::translate(englishDefault(field), key); });
}

}  // namespace

// The corner on the 800x480 grid of the logical screen (its whole logical pixels) in integer arithmetic,
// multiplication first and truncating; then all of it in screen pixels.
Rect multiplePlayers::fieldRect(Vec2 logicalScreen, float density, int field) {
    const std::int32_t top = field == 0 ? kFirstTop : kSecondTop;
    const std::int32_t x = static_cast<std::int32_t>(logicalScreen.x) * kLeft / 800;
    const std::int32_t y = static_cast<std::int32_t>(logicalScreen.y) * top / 480;
    return {static_cast<float>(x) * density, static_cast<float>(y) * density, kFieldWidth * density,
            kFieldHeight * density};
}

std::string multiplePlayers::defaultName(int field) { return texts::tr(englishDefault(field)); }

std::string multiplePlayers::storedName(const Settings& settings, int field) {
    std::string name = settings.getString(keyOf(field));
    return isBlank(name) || isDefault(name, field) ? defaultName(field) : name;
}

// Each time the page opens.
void multiplePlayers::onEnable() {
    for (int field = 0; field < 2; ++field) nameOf(field) = storedName(engine().settings(), field);
    focusOnNextPass_ = true;
}

// The page goes when the match starts (its scene is left) or when the player steps back: a blank name
// becomes the default, and a name that differs from the stored one is stored, once. A default name plays
// as it reads but is stored as none.
void multiplePlayers::onDisable() {
    Settings& settings = engine().settings();
    for (int field = 0; field < 2; ++field) {
        std::string& name = nameOf(field);
        if (isBlank(name)) name = defaultName(field);
        const std::string kept = isDefault(name, field) ? std::string() : name;
        if (kept != settings.getString(keyOf(field))) settings.setString(keyOf(field), kept);
    }
}

// The skin's sizes are logical pixels, as the fields' are.
const GuiSkin& multiplePlayers::skinFor(float density) {
    if (density != skinDensity_) {
        scaledSkin_ = style ? *style : GuiSkin{};
        scaledSkin_.fontSize *= density;
        scaledSkin_.padding *= density;
        scaledSkin_.cornerRadius *= density;
        skinDensity_ = density;
    }
    return scaledSkin_;
}

// The page opens with the first field focused and both names selected, so typing at once, or after a Tab
// or a tap, replaces an offered name.
void multiplePlayers::onGui(Gui& gui) {
    if (focusOnNextPass_) {
        for (const char* field : kFieldNames) gui.selectAll(field);
        gui.focus(kFieldNames[0]);
        focusOnNextPass_ = false;
    }
    const float density = engine().density();
    gui.setSkin(&skinFor(density));
    for (int field = 0; field < 2; ++field) {
        gui.setNextControlName(kFieldNames[field]);
        nameOf(field) = gui.textField(fieldRect(engine().logicalSize(), density, field), nameOf(field), kMaxNameLength);
    }
    gui.setSkin(nullptr);
}

}  // namespace vantoro
