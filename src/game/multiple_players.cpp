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
constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;
constexpr float kFieldWidth = 130;
constexpr float kFieldHeight = 40;
constexpr std::array<const char*, 2> kFieldNames = {"name_field_1", "name_field_2"};

float screenScale(Size screen) {
    return std::min(static_cast<float>(screen.w) / kDesignWidth, static_cast<float>(screen.h) / kDesignHeight);
}

std::string_view keyOf(int field) { return field == 0 ? preferences::kPlayerName1 : preferences::kPlayerName2; }

std::string& nameOf(int field) { return field == 0 ? multiplePlayers::stringToEdit : multiplePlayers::stringToEdit2; }

bool isBlank(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

std::string_view englishDefault(int field) { return field == 0 ? "player1" : "player2"; }

// The field's default in any language: a page left with it stores nothing, so the page offers the default
// in whichever language is in use when it opens again.
bool isDefault(std::string_view name, int field) {
    const auto keys = texts::languageKeys();
    return std::ranges::any_of(
        keys, [&](std::string_view key) { return name == texts::translate(englishDefault(field), key); });
}

}  // namespace

// The corner on the 800x480 grid in integer arithmetic, multiplication first and truncating; the size
// follows the screen's smaller scale, so it is 130x40 on that grid.
Rect multiplePlayers::fieldRect(Size screen, int field) {
    const std::int32_t top = field == 0 ? kFirstTop : kSecondTop;
    const std::int32_t x = static_cast<std::int32_t>(screen.w) * kLeft / 800;
    const std::int32_t y = static_cast<std::int32_t>(screen.h) * top / 480;
    const float scale = screenScale(screen);
    return {static_cast<float>(x), static_cast<float>(y), kFieldWidth * scale, kFieldHeight * scale};
}

std::string multiplePlayers::defaultName(int field) { return texts::tr(englishDefault(field)); }

std::string multiplePlayers::storedName(const Settings& settings, int field) {
    std::string name = settings.getString(keyOf(field));
    return isBlank(name) || isDefault(name, field) ? defaultName(field) : name;
}

// Each time the page opens.
void multiplePlayers::onEnable() {
    for (int field = 0; field < 2; ++field) nameOf(field) = storedName(engine().settings(), field);
    selectOnNextPass_ = true;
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

const GuiSkin& multiplePlayers::skinFor(Size screen) {
    if (screen != skinScreen_) {
        const float scale = screenScale(screen);
        scaledSkin_ = style ? *style : GuiSkin{};
        scaledSkin_.fontSize *= scale;
        scaledSkin_.padding *= scale;
        scaledSkin_.cornerRadius *= scale;
        skinScreen_ = screen;
    }
    return scaledSkin_;
}

void multiplePlayers::onGui(Gui& gui) {
    const Size screen = engine().screenSize();
    if (selectOnNextPass_) {
        for (const char* field : kFieldNames) gui.selectAll(field);
        selectOnNextPass_ = false;
    }
    gui.setSkin(&skinFor(screen));
    for (int field = 0; field < 2; ++field) {
        gui.setNextControlName(kFieldNames[field]);
        nameOf(field) = gui.textField(fieldRect(screen, field), nameOf(field), kMaxNameLength);
    }
    gui.setSkin(nullptr);
}

}  // namespace vantoro
