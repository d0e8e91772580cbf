/*
 * Builds a menu scene in code: a camera, plus two labels, a row of dots and two buttons under one
 * object that carries the TitleScreen component. Each button is bound to that component by a
 * handler name, which invokeHandler turns into a call of the matching method. Both methods end in
 * startMatch, which stores the chosen mode in home::isSinglePlayer and then loads the scene
 * "game".
 */
#include "scenes/title_screen.h"

#include "game/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"
#include "scenes/scene_audio.h"
#include "shell/home.h"

namespace vantoro {

void TitleScreen::singlePlayer_btn() { startMatch(true); }

void TitleScreen::multipleNext_btn() { startMatch(false); }

// The mode is stored before the load is requested, so the next scene finds it set. A missing sound
// controller only costs the click sound.
void TitleScreen::startMatch(bool singlePlayer) {
    if (SoundController::Static) SoundController::Static->btnSound();
    home::isSinglePlayer = singlePlayer;
    engine().loadScene("game");
}

bool TitleScreen::invokeHandler(std::string_view handler) {
    if (handler == "singlePlayer_btn") {
        singlePlayer_btn();
        return true;
    }
    if (handler == "multipleNext_btn") {
        multipleNext_btn();
        return true;
    }
    return false;
}

namespace {

// Labels and dots share this anchor, so moving it shifts them together and keeps their spacing.
constexpr Vec2 kTitleAnchor{0.5f, 0.24f};

void label(Engine& engine, GameObject& parent, const char* name, const char* text, float size, Color color, float y) {
    auto& l = engine.createObject(name, &parent).addComponent<UiLabel>();
    l.text = text;
    l.fontSize = size;
    l.color = color;
    l.anchor = kTitleAnchor;
    l.offset = {0, y};
    l.size = {600, size * 1.3f};
}

// Four pieces in a row under the title: the whole game in one picture.
void pieceRow(Engine& engine, GameObject& parent) {
    for (int i = 0; i < 4; ++i) {
        auto& dot = engine.createObject("title_piece", &parent).addComponent<UiPanel>();
        dot.color = i % 2 == 0 ? palette::kPieceRed : palette::kPieceBlue;
        dot.size = {28, 28};
        dot.cornerRadius = 14;
        dot.anchor = kTitleAnchor;
        // Steps of 38 from -57 give -57, -19, 19 and 57: a row centred on the anchor, with 10
        // between dots 28 wide.
        dot.offset = {-57 + 38 * static_cast<float>(i), 106};
    }
}

// The handler text doubles as the object's name and must equal a name invokeHandler compares with,
// or the press starts nothing.
void startButton(Engine& engine, GameObject& parent, const TitleScreen& screen, const char* handler,
                 const char* caption, Color face, float y) {
    auto& b = engine.createObject(handler, &parent).addComponent<UiButton>();
    b.caption = caption;
    b.fontSize = 28;
    b.color = face;
    b.textColor = palette::kButtonText;
    b.cornerRadius = 18;
    b.size = {320, 70};
    b.offset = {0, y};
    b.bind(screen, handler);
}

}  // namespace

void buildTitleScreen(Engine& engine) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographic = true;
    camera.background = palette::kBackground;

    GameObject& menu = engine.createObject("TitleScreen");
    const TitleScreen& screen = menu.addComponent<TitleScreen>();
    label(engine, menu, "title", "Vantoro", 84, palette::kInk, 0);
    label(engine, menu, "subtitle", "Four in a row", 26, palette::kSoftInk, 64);
    pieceRow(engine, menu);
    startButton(engine, menu, screen, "singlePlayer_btn", "Play vs CPU", palette::kPieceBlue, 40);
    startButton(engine, menu, screen, "multipleNext_btn", "Two players", palette::kPieceRed, 130);

    createSoundController(engine);
}

}  // namespace vantoro
