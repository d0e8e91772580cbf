#include "scenes/game_scene.h"

#include "common/texts.h"
#include "game/camera_size.h"
#include "game/game_controller.h"
#include "game/sound_controller.h"
#include "game/ui_cam.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"
#include "scenes/end_text_heading.h"
#include "scenes/match_layout.h"
#include "scenes/match_sounds.h"
#include "scenes/palette.h"
#include "scenes/piece_marks.h"
#include "scenes/reward_offer.h"
#include "scenes/scene_audio.h"
#include "scenes/scene_builders.h"
#include "shell/home.h"

namespace vantoro {

namespace {

using namespace scene_builders;

constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 9;
// Within its own cell, as the winner check's rays expect, and met by a ray through its centre.
constexpr float kPieceRadius = 0.45f;
constexpr float kPieceDiameter = 0.86f;
// The in-game controls, which the match layout puts in place.
ButtonLook controlLook() { return {palette::theme().button, palette::theme().buttonText}; }
constexpr Vec2 kControlSize{140, 48};

// The template hangs under the controller's object, and the controller keeps a pointer to it, so
// the holder has to outlive its use.
GameObject& pieceTemplate(Engine& engine, GameObject& holder, const char* name, int layer, Color color) {
    GameObject& piece = engine.createObject(name, &holder, false);
    piece.layer = layer;
    piece.addComponent<SpriteRenderer>(Shape::Piece, Vec2{kPieceDiameter, kPieceDiameter}, color);
    piece.addComponent<Collider>(kPieceRadius);
    return piece;
}

GameObject& cellTemplate(Engine& engine, GameObject& holder) {
    GameObject& cell = engine.createObject("pieceField", &holder, false);
    cell.addComponent<SpriteRenderer>(Shape::BoardCell, Vec2{1, 1}, palette::theme().boardFace);
    return cell;
}

// The 1 x 1 size is only a start: MatchLayout resizes both plates to the controller's columns and
// rows plus a border on each side.
GameObject& boardPlate(Engine& engine, const char* name, Color color) {
    GameObject& plate = engine.createObject(name);
    auto& sprite = plate.addComponent<SpriteRenderer>(Shape::RoundedRect, Vec2{1, 1}, color);
    sprite.param = 0.3f;
    return plate;
}

// "Game over" with the result and the ways on; the match layout places its parts beside or under the board.
MatchLayout::GameOverPrompt gameOverPrompt(Engine& engine, GameObject& parent, const UICam& handlers,
                                           GameController& controller, GameObject& endText, AdCoVideoAdCalling& offer) {
    MatchLayout::GameOverPrompt parts;
    GameObject& prompt = engine.createObject("gameOver_prompt", &parent);
    parts.panel = &promptPanel(prompt, {460, 350});
    parts.title = &label(engine, prompt, "gameOver_title", texts::tr("Game over"), 22, palette::theme().softInk,
                         {{0.5f, 0}, {0, 36}, {360, 30}});
    parts.heading =
        &label(engine, prompt, "gameOver_heading", "", 42, palette::theme().ink, {{0.5f, 0}, {0, 92}, {380, 56}});
    parts.heading->gameObject().addComponent<EndTextHeading>().endText = &endText;

    // Against the device, between the result and the way on: the coins so far and a video for one more.
    if (home::isSinglePlayer) {
        GameObject& total = coinTotal(engine, prompt, offer, {0.5f, 0}, {-96, 160});
        parts.coinTotal = total.getComponent<Widget>();
        // Narrower upright, where the pill shares its row with the reward button.
        if (GameObject* amount = total.findChild("homeCoinsLbl"))
            if (auto* w = amount->getComponent<Widget>()) inPortrait(*w, fromLeft(50, {84, 36}), 20);
        GameObject& reward = rewardButton(engine, prompt, offer, {0.5f, 0}, {104, 160});
        parts.rewardButton = reward.getComponent<Widget>();
        if (GameObject* caption = reward.findChild("reward_caption"))
            if (auto* w = caption->getComponent<Widget>()) inPortrait(*w, fromLeft(56, {112, 40}), 18);
    }

    // Puts the prompt away so the whole board shows undimmed, and the controls under it.
    parts.viewBoard = &button(engine, prompt, "view_board_btn", texts::tr("View board"), controlLook(),
                              {{0.5f, 1}, {0, -116}, {200, 44}}, bind(controller, &GameController::view_board_btn));
    parts.playAgain = &button(engine, prompt, "reset_btn_gameover", texts::tr("Play again"),
                              {palette::theme().playAgain, palette::theme().buttonText},
                              {{0.5f, 1}, {-92, -50}, {164, 56}}, bind(handlers, &UICam::reset_btn));
    parts.mainMenu = &button(engine, prompt, "main_btn_gameover", texts::tr("Main menu"),
                             {palette::theme().mainMenu, palette::theme().mainMenuText},
                             {{0.5f, 1}, {92, -50}, {164, 56}}, bind(handlers, &UICam::main_btn));
    return parts;
}

// A highlight behind a prompt's choice, a little larger than the choice, so it reads as a ring around it.
GameObject& focusRing(Engine& engine, GameObject& parent, std::string name, const Place& at, const Place& upright) {
    constexpr float kRing = 10;
    auto grown = [](Vec2 size) { return Vec2{size.x + kRing, size.y + kRing}; };
    UiSprite& ring =
        sprite(engine, parent, std::move(name), palette::theme().ink, 19, {at.anchor, at.offset, grown(at.size)});
    inPortrait(ring, {upright.anchor, upright.offset, grown(upright.size)});
    return ring.gameObject();
}

// "Leave the match?", opened by the back key during a match.
GameObject& leaveMatchPrompt(Engine& engine, GameObject& parent, const UICam& handlers, GameController& controller) {
    GameObject& prompt = engine.createObject("leave_match_prompt", &parent, false);
    inPortrait(promptPanel(prompt, {420, 200}), {{0.5f, 0.5f}, {0, kAboveBanner}, {340, 200}});
    inPortrait(label(engine, prompt, "leave_match_title", texts::tr("Leave the match?"), 30, palette::theme().ink,
                     {{0.5f, 0}, {0, 56}, {380, 44}}),
               {{0.5f, 0}, {0, 56}, {310, 44}}, 26);
    const Place stay{{0.5f, 1}, {-92, -50}, {164, 56}};
    const Place leave{{0.5f, 1}, {92, -50}, {164, 56}};
    const Place stayUpright{{0.5f, 1}, {-80, -50}, {140, 56}};
    const Place leaveUpright{{0.5f, 1}, {80, -50}, {140, 56}};
    // Drawn before the choices, so behind them.
    controller.stayFocus = &focusRing(engine, prompt, "leave_match_stay_focus", stay, stayUpright);
    controller.leaveFocus = &focusRing(engine, prompt, "leave_match_leave_focus", leave, leaveUpright);
    inPortrait(button(engine, prompt, "leave_match_stay", texts::tr("Stay"),
                      {palette::theme().playAgain, palette::theme().buttonText}, stay,
                      bind(controller, &GameController::leave_match_stay)),
               stayUpright);
    inPortrait(
        button(engine, prompt, "leave_match_leave", texts::tr("Leave"),
               {palette::theme().mainMenu, palette::theme().mainMenuText}, leave, bind(handlers, &UICam::main_btn)),
        leaveUpright);
    return prompt;
}

// A light band over the hinted column and a light disc for the piece in the cell it would land in, in
// front of the cells and behind the pieces; the match puts both in place. The two stand side by side under
// one holder, so what the band alone carries (the side-to-move icon) stays the band's.
GameObject& hintMarker(Engine& engine) {
    GameObject& holder = engine.createObject("hint");
    GameObject& marker = engine.createObject("hint_marker", &holder);
    auto& band = marker.addComponent<SpriteRenderer>(Shape::RoundedRect, Vec2{0.94f, 6.1f}, palette::theme().hintBand);
    band.param = 0.3f;
    // Twice as opaque as the band it shows through, so it reads as the band's brightest cell.
    Color disc = palette::theme().hintBand;
    disc.a = disc.a > 127 ? 255 : static_cast<std::uint8_t>(2 * disc.a);
    engine.createObject("hint_landing", &holder, false)
        .addComponent<SpriteRenderer>(Shape::Circle, Vec2{kPieceDiameter, kPieceDiameter}, disc);
    return marker;
}

}  // namespace

void buildGameScene(Engine& engine) {
    GameObject& cameraObject = addMainCamera(engine).gameObject();
    cameraObject.setPosition({0, 0, -10});
    cameraObject.addComponent<CameraSize>();
    auto& layout = cameraObject.addComponent<MatchLayout>();

    GameObject& controllerObject = engine.createObject("GameController");
    auto& controller = controllerObject.addComponent<GameController>();
    controller.pieceBlue =
        &pieceTemplate(engine, controllerObject, "pieceBlue", kBlueLayer, palette::theme().pieceBlue);
    controller.pieceRed = &pieceTemplate(engine, controllerObject, "pieceRed", kRedLayer, palette::theme().pieceRed);
    controller.pieceField = &cellTemplate(engine, controllerObject);

    GameObject& turnLabel = engine.createObject("playersName");
    turnLabel.addComponent<TextLabel>("", 0.4f, palette::theme().ink);
    GameObject& endText = engine.createObject("winningText");
    endText.setPosition({0, 0.35f, -1});
    // Shown only under the game-over prompt's veil, so the prompt's heading carries the text instead.
    endText.addComponent<TextLabel>("", 0.8f, palette::theme().ink).setEnabled(false);
    controller.playersName = &turnLabel;
    controller.winningText = &endText;
    GameObject& levelLabel = engine.createObject("levelLabel");
    levelLabel.addComponent<TextLabel>("", 0.3f, palette::theme().softInk);
    GameObject& hintText = engine.createObject("hintText");
    // Holds the whole text for whatever reads it; its two lines draw it, broken where it is too wide.
    hintText.addComponent<TextLabel>("", 0.3f, palette::theme().ink).setEnabled(false);
    for (GameObject*& line : layout.hintLines) {
        line = &engine.createObject("hintLine", &hintText);
        line->addComponent<TextLabel>("", 0.3f, palette::theme().ink);
    }
    controller.levelLabel = &levelLabel;
    controller.hintText = &hintText;
    controller.hintMarker = &hintMarker(engine);
    addPieceMarks(engine, controller);
    controller.winRing = palette::theme().winRing;
    controller.winRingEdge = palette::theme().ink;
    GameObject& scoreLabel = engine.createObject("scoreLabel");
    scoreLabel.addComponent<TextLabel>("", 0.3f, palette::theme().softInk);
    controller.scoreLabel = &scoreLabel;
    // Hidden by the match whenever it builds its field; nothing brings them back.
    controller.btnPlayAgain = &engine.createObject("btnPlayAgain");
    controller.mainBtn = &engine.createObject("mainBtn");

    AdCoVideoAdCalling& offer = rewardOffer(engine);
    GameObject& ui = engine.createObject("UI");
    auto& handlers = ui.addComponent<UICam>();
    controller.ui = &handlers;
    UiButton& menu = button(engine, ui, "main_btn", texts::tr("Menu"), controlLook(), {{0.5f, 0.5f}, {}, kControlSize},
                            bind(handlers, &UICam::main_btn));
    UiButton& restart = button(engine, ui, "reset_btn", texts::tr("Restart"), controlLook(),
                               {{0.5f, 0.5f}, {}, kControlSize}, bind(handlers, &UICam::reset_btn));
    UiButton& hint = button(engine, ui, "hint_btn", texts::tr("Hint"), controlLook(), {{0.5f, 0.5f}, {}, kControlSize},
                            bind(controller, &GameController::hint_btn));
    // Under the hint in the top-right corner until the match layout places it.
    UiButton& undo = button(engine, ui, "undo_btn", texts::tr("Undo"), controlLook(),
                            {{1, 0}, {-84, 154}, kControlSize}, bind(controller, &GameController::undo_btn));
    layout.gameOver = gameOverPrompt(engine, ui, handlers, controller, endText, offer);
    UiButton& viewResult = button(engine, ui, "view_result_btn", texts::tr("Back to result"), controlLook(),
                                  {{0.5f, 0}, {0, 30}, {200, 44}}, bind(controller, &GameController::view_result_btn));
    viewResult.gameObject().setActive(false);
    controller.viewResultButton = &viewResult.gameObject();
    controller.leavePrompt = &leaveMatchPrompt(engine, ui, handlers, controller);

    layout.controller = &controller;
    layout.boardFrame = &boardPlate(engine, "boardFrame", palette::theme().boardFrame);
    layout.boardShadow = &boardPlate(engine, "boardShadow", palette::theme().boardShadow);
    layout.turnLabel = &turnLabel;
    layout.levelLabel = &levelLabel;
    layout.hintText = &hintText;
    layout.menuButton = &menu;
    layout.restartButton = &restart;
    layout.hintButton = &hint;
    layout.undoButton = &undo;
    layout.viewResultButton = &viewResult;
    layout.scoreLabel = &scoreLabel;

    createSoundController(engine).gameObject().addComponent<MatchSounds>();
    claimPrompt(engine, offer);
}

}  // namespace vantoro
