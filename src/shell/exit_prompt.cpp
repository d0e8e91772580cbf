// The exit prompt: drawn by the persistent shell component over whatever scene is showing, laid out for
// an 800x480 screen and scaled to the real one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/services/system_services.h"
#include "shell/store_page.h"
#include "shell/tessera_engine.h"

namespace vantoro {

namespace {

constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
// The prompt's tint alphas are on the 0-to-1 scale, so both saturate to opaque.
constexpr float kPanelTintAlpha = 50.f;
constexpr float kOpaqueTintAlpha = 255.f;
constexpr Vec2 kTitleAt{230, 20};
constexpr Vec2 kExitAt{5, 255};
constexpr Vec2 kRateAt{300, 260};
constexpr Vec2 kBackAt{640, 260};

std::uint8_t unitScaleAlpha(float alpha) { return static_cast<std::uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255.f); }

Vec2 screenPoint(Size screen, Vec2 design) {
    return {static_cast<float>(screen.w) * design.x / kDesignWidth,
            static_cast<float>(screen.h) * design.y / kDesignHeight};
}

// Both sides scale with the screen's width, so a button keeps its picture's aspect.
Rect buttonRect(Size screen, Vec2 design, Size texture, float enlargePercent) {
    const Vec2 at = screenPoint(screen, design);
    const auto tw = static_cast<float>(texture.w);
    const auto th = static_cast<float>(texture.h);
    const auto w = static_cast<float>(screen.w);
    return {at.x, at.y, (tw + tw * enlargePercent / 100) * w / kDesignWidth,
            (th + th * enlargePercent / 100) * w / kDesignWidth};
}

// Width with the screen's width, height with its height: the title stretches with the aspect.
Rect titleRect(Size screen, Vec2 design, Size texture) {
    const Vec2 at = screenPoint(screen, design);
    return {at.x, at.y, static_cast<float>(screen.w * texture.w) / kDesignWidth,
            static_cast<float>(screen.h) * static_cast<float>(texture.h) / kDesignHeight};
}

bool imageButton(Gui& gui, Rect r, std::string_view texture, std::string name) {
    gui.drawTexture(r, texture);
    gui.setNextControlName(std::move(name));
    return gui.button(r, "");
}

}  // namespace

void tessera_engine::onGui(Gui& gui) {
    if (is_show_prompt) prompt_cp(gui);
}

void tessera_engine::prompt_cp(Gui& gui) {
    const Size screen = engine().screenSize();
    TextureLibrary& textures = engine().textures();
    const Rect wholeScreen{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};

    gui.setSkin(ads_skin);
    gui.drawTexture(wholeScreen, game_bg);
    // The prompt covers the screen, so a press beside its buttons must not reach the page under it.
    gui.setNextControlName("exit_prompt");
    gui.blockPresses(wholeScreen);
    gui.setColor(gui.color().withAlpha(unitScaleAlpha(kPanelTintAlpha)));
    gui.drawTexture(wholeScreen, txt_bg);
    gui.setColor(gui.color().withAlpha(unitScaleAlpha(kOpaqueTintAlpha)));
    gui.drawTexture(titleRect(screen, kTitleAt, textures.size(txt_exit_text)), txt_exit_text);

    if (imageButton(gui, buttonRect(screen, kExitAt, textures.size(txt_exit), _size), txt_exit, "exit_prompt_exit")) {
        is_show_prompt = false;
        is_active_menu = true;
        engine().system().quit();
    }
    if (imageButton(gui, buttonRect(screen, kRateAt, textures.size(_txt_rateus), _size), _txt_rateus,
                    "exit_prompt_rate"))
        engine().system().openUrl(storeDetailsPage(engine().config()));
    if (imageButton(gui, buttonRect(screen, kBackAt, textures.size(txt_back), _size), txt_back, "exit_prompt_back")) {
        is_show_prompt = false;
        is_active_menu = true;
    }
    gui.setSkin(nullptr);
}

}  // namespace vantoro
