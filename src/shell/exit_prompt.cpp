// The exit prompt: drawn by the persistent shell component over whatever scene is showing, laid out for
// an 800x480 screen and scaled to the real one. Its pictures carry English words; in another language,
// or on a screen whose shape would squeeze painted words (a phone held upright), it draws word-less
// pictures and writes the words where they were painted, never smaller than readable where they fit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_halves.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_width.h"
#include "platform/services/system_services.h"
#include "shell/exit_prompt_words.h"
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
// Kept clear at each end of a line of words, in the picture's pixels.
constexpr float kWordsMargin = 10;
// A caption's room is its button's face, nearly edge to edge: the buttons are small on narrow screens.
constexpr float kCaptionMargin = 3;
// Painted words keep their look while the pictures stretch about as much one way as the other.
constexpr float kMostStretch = 1.5f;
// The least sizes written words take where their room allows, in logical pixels: the title a heading's,
// the thanks and the plea body text's, a caption the least readable.
constexpr float kTitleLeastPx = 20;
constexpr float kThanksLeastPx = 16;
constexpr float kRatingHelpsLeastPx = 14;
constexpr float kCaptionLeastPx = 12;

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

bool paintedWordsKeepTheirShape(Size screen) {
    const float sx = static_cast<float>(screen.w) / kDesignWidth;
    const float sy = static_cast<float>(screen.h) / kDesignHeight;
    return std::max(sx, sy) <= kMostStretch * std::min(sx, sy);
}

bool imageButton(Gui& gui, Rect r, std::string_view texture, std::string name) {
    gui.drawTexture(r, texture);
    gui.setNextControlName(std::move(name));
    return gui.button(r, "");
}

// The largest size up to `sizePx` at which the GUI's width bound of `text` is within `room`.
float sizeWithin(std::string_view text, float sizePx, float room) {
    float size = sizePx;
    const float wide = text_width::bound(text, size);
    // The bound grows a little faster than the size (a pixel a character): scale down, then step to fit.
    if (wide > room) size = std::floor(size * room / wide);
    while (size > 1 && text_width::bound(text, size) > room) size -= 1;
    return size;
}

// The size words nominally `sizePx` are aimed at: at least `leastPx` while that fits their box's height.
float aimedSize(float sizePx, float leastPx, Rect box) { return std::max(sizePx, std::min(leastPx, box.h)); }

// A button whose picture is missing stays a button: the default skin's face with `caption` written on it,
// sized as the picture is painted.
bool plainButton(Gui& gui, Rect r, std::string_view caption, float leastPx, std::string name) {
    const GuiSkin plain;
    GuiSkin look = gui.skin();
    look.button = plain.button;
    look.buttonPressed = plain.buttonPressed;
    look.buttonText = plain.buttonText;
    const float scale = r.h / static_cast<float>(exit_prompt_words::kButtonPicture.h);
    look.fontSize = sizeWithin(caption, aimedSize(exit_prompt_words::kCaptionSizePx * scale, leastPx, r),
                               r.w - 2 * kCaptionMargin * scale);
    const GuiSkin& previous = gui.skin();
    gui.setSkin(&look);
    gui.setNextControlName(std::move(name));
    const bool pressed = gui.button(r, caption);
    gui.setSkin(&previous);
    return pressed;
}

void writeLine(Gui& gui, Rect box, std::string_view text, float sizePx, Color ink) {
    GuiSkin look = gui.skin();
    look.fontSize = sizePx;
    look.text = ink;
    const GuiSkin& previous = gui.skin();
    gui.setSkin(&look);
    gui.label(box, text, Align::Centre);
    gui.setSkin(&previous);
}

struct Words {
    Color ink;
    float leastPx;  // screen pixels
    // How wide the box may grow, centred where it was, when the words would not fit it at the aimed
    // size; 0 keeps it as painted.
    float widestPx = 0;
    // Whether words too long for one line at the least size take two.
    bool mayBreak = false;
    float margin = kWordsMargin;  // kept clear at each end, in the picture's pixels
};

// `line` translated, where the tool paints it in a picture of `painted` size drawn at `drawn`: its box
// and its size scale with the picture, the size by the narrower of the picture's two scales.
void writeWords(Gui& gui, Rect drawn, Size painted, const exit_prompt_words::Line& line, float sizePx,
                const Words& words) {
    if (drawn.w <= 0 || drawn.h <= 0 || painted.w <= 0 || painted.h <= 0) return;
    const float sx = drawn.w / static_cast<float>(painted.w);
    const float sy = drawn.h / static_cast<float>(painted.h);
    Rect box{drawn.x + line.box.x * sx, drawn.y + line.box.y * sy, line.box.w * sx, line.box.h * sy};
    const std::string text = texts::tr(line.english);
    const float aimed = aimedSize(sizePx * std::min(sx, sy), words.leastPx, box);
    const float margin = 2 * words.margin * sx;
    if (words.widestPx > box.w && text_width::bound(text, aimed) > box.w - margin)
        box = {box.x + box.w / 2 - words.widestPx / 2, box.y, words.widestPx, box.h};
    const float whole = sizeWithin(text, aimed, box.w - margin);
    const std::string_view first = line_halves::part(text, line_halves::Half::First);
    const std::string_view second = line_halves::part(text, line_halves::Half::Second);
    if (!words.mayBreak || whole >= words.leastPx || box.h < 2 * words.leastPx || second.empty()) {
        writeLine(gui, box, text, whole, words.ink);
        return;
    }
    // Too long for one readable line: two, each half the box high, at the size both halves fit.
    const float size =
        std::min({sizeWithin(first, aimed, box.w - margin), sizeWithin(second, aimed, box.w - margin), box.h / 2});
    writeLine(gui, {box.x, box.y, box.w, box.h / 2}, first, size, words.ink);
    writeLine(gui, {box.x, box.y + box.h / 2, box.w, box.h / 2}, second, size, words.ink);
}

void writeCaption(Gui& gui, Rect drawn, std::string_view english, const Words& words) {
    writeWords(gui, drawn, exit_prompt_words::kButtonPicture,
               {english, exit_prompt_words::kButtonFace, exit_prompt_words::kCaptionSizePx},
               exit_prompt_words::kCaptionSizePx, words);
}

}  // namespace

void tessera_engine::onGui(Gui& gui) {
    if (is_show_prompt) prompt_cp(gui);
}

void tessera_engine::prompt_cp(Gui& gui) {
    const Size screen = engine().screenSize();
    TextureLibrary& textures = engine().textures();
    const Rect wholeScreen{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
    // The pictures' words are English and stand as painted on screens of about their shape; elsewhere the
    // words are written over word-less pictures.
    const bool paintedWords = texts::language() == "english" && paintedWordsKeepTheirShape(screen);
    const float px = engine().density();
    const auto picture = [paintedWords](const std::string& painted, const std::string& blank) -> const std::string& {
        return paintedWords ? painted : blank;
    };

    gui.setSkin(ads_skin);
    gui.drawTexture(wholeScreen, game_bg);
    // The prompt covers the screen, so a press beside its buttons must not reach the page under it.
    gui.setNextControlName("exit_prompt");
    gui.blockPresses(wholeScreen);
    gui.setColor(gui.color().withAlpha(unitScaleAlpha(kPanelTintAlpha)));
    gui.drawTexture(wholeScreen, picture(txt_bg, txt_bg_blank));
    gui.setColor(gui.color().withAlpha(unitScaleAlpha(kOpaqueTintAlpha)));
    if (paintedWords) {
        gui.drawTexture(titleRect(screen, kTitleAt, textures.size(txt_exit_text)), txt_exit_text);
    } else {
        constexpr Size panel = exit_prompt_words::kPanelPicture;
        writeWords(gui, wholeScreen, panel, exit_prompt_words::kThanks, exit_prompt_words::kThanks.sizePx,
                   {.ink = words_ink.thanks, .leastPx = kThanksLeastPx * px, .mayBreak = true});
        writeWords(gui, wholeScreen, panel, exit_prompt_words::kRatingHelps, exit_prompt_words::kRatingHelps.sizePx,
                   {.ink = words_ink.ratingHelps, .leastPx = kRatingHelpsLeastPx * px, .mayBreak = true});
        // Nothing stands beside the title, so on a narrow screen its words may take the screen's width.
        writeWords(gui, titleRect(screen, kTitleAt, exit_prompt_words::kTitlePicture), exit_prompt_words::kTitlePicture,
                   exit_prompt_words::kTitle, exit_prompt_words::kTitle.sizePx,
                   {.ink = words_ink.title, .leastPx = kTitleLeastPx * px, .widestPx = wholeScreen.w});
    }

    const auto promptButton = [&](Vec2 at, const std::string& painted, const std::string& blank,
                                  std::string_view caption, Color ink, std::string name) {
        const std::string& shown = picture(painted, blank);
        const Size pictureSize = textures.size(shown);
        if (pictureSize.w <= 0 || pictureSize.h <= 0)
            return plainButton(gui, buttonRect(screen, at, exit_prompt_words::kButtonPicture, _size),
                               texts::tr(caption), kCaptionLeastPx * px, std::move(name));
        const Rect r = buttonRect(screen, at, pictureSize, _size);
        const bool pressed = imageButton(gui, r, shown, std::move(name));
        if (!paintedWords)
            writeCaption(gui, r, caption, {.ink = ink, .leastPx = kCaptionLeastPx * px, .margin = kCaptionMargin});
        return pressed;
    };
    if (promptButton(kExitAt, txt_exit, txt_exit_blank, "Exit", words_ink.exitCaption, "exit_prompt_exit")) {
        is_show_prompt = false;
        is_active_menu = true;
        engine().system().quit();
    }
    if (promptButton(kRateAt, _txt_rateus, txt_rateus_blank, "Rate us", words_ink.rateCaption, "exit_prompt_rate"))
        engine().system().openUrl(storeDetailsPage(engine().config()));
    if (promptButton(kBackAt, txt_back, txt_back_blank, "Back", words_ink.backCaption, "exit_prompt_back")) {
        is_show_prompt = false;
        is_active_menu = true;
    }
    gui.setSkin(nullptr);
}

}  // namespace vantoro
