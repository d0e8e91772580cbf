#include "scenes/game_scene.h"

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
#include "scenes/reward_offer.h"
#include "scenes/scene_audio.h"

namespace vantoro {

namespace {

constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 9;
// Within its own cell, as the winner check's rays expect, and met by a ray through its centre.
constexpr float kPieceRadius = 0.45f;
constexpr float kPieceDiameter = 0.86f;

GameObject& pieceTemplate(Engine& engine, GameObject& holder, const char* name, int layer, Color color) {
    GameObject& piece = engine.createObject(name, &holder, false);
    piece.layer = layer;
    piece.addComponent<SpriteRenderer>(Shape::Piece, Vec2{kPieceDiameter, kPieceDiameter}, color);
    piece.addComponent<Collider>(kPieceRadius);
    return piece;
}

GameObject& cellTemplate(Engine& engine, GameObject& holder) {
    GameObject& cell = engine.createObject("pieceField", &holder, false);
    cell.addComponent<SpriteRenderer>(Shape::BoardCell, Vec2{1, 1}, palette::kBoardFace);
    return cell;
}

GameObject& boardPlate(Engine& engine, const char* name, Color color) {
    GameObject& plate = engine.createObject(name);
    auto& sprite = plate.addComponent<SpriteRenderer>(Shape::RoundedRect, Vec2{1, 1}, color);
    sprite.param = 0.3f;
    return plate;
}

UiButton& button(Engine& engine, GameObject* parent, const char* name, const char* caption, Color face, Color text) {
    GameObject& object = engine.createObject(name, parent);
    auto& b = object.addComponent<UiButton>();
    b.caption = caption;
    b.color = face;
    b.textColor = text;
    b.size = {140, 48};
    return b;
}

GameObject& gameOverPrompt(Engine& engine, GameObject& parent, const UICam& handlers, GameObject& endText,
                           AdCoVideoAdCalling& offer) {
    GameObject& prompt = engine.createObject("gameOver_prompt", &parent);
    auto& panel = prompt.addComponent<UiPanel>();
    panel.modal = true;
    panel.color = palette::kPromptPanel;
    panel.cornerRadius = 22;
    panel.size = {460, 300};
    panel.offset = {0, -25};

    GameObject& title = engine.createObject("gameOver_title", &prompt);
    auto& titleLabel = title.addComponent<UiLabel>();
    titleLabel.text = "Game over";
    titleLabel.fontSize = 22;
    titleLabel.color = palette::kSoftInk;
    titleLabel.anchor = {0.5f, 0};
    titleLabel.offset = {0, 36};
    titleLabel.size = {360, 30};

    GameObject& heading = engine.createObject("gameOver_heading", &prompt);
    auto& headingLabel = heading.addComponent<UiLabel>();
    headingLabel.fontSize = 42;
    headingLabel.color = palette::kInk;
    headingLabel.anchor = {0.5f, 0};
    headingLabel.offset = {0, 92};
    headingLabel.size = {380, 56};
    heading.addComponent<EndTextHeading>().endText = &endText;

    // Between the result and the way on: the coins so far and a video for one more.
    coinTotal(engine, prompt, offer, {0.5f, 0}, {-96, 160});
    rewardButton(engine, prompt, offer, {0.5f, 0}, {104, 160});

    UiButton& again =
        button(engine, &prompt, "reset_btn_gameover", "Play again", palette::kPlayAgain, palette::kButtonText);
    again.anchor = {0.5f, 1};
    again.offset = {-92, -50};
    again.size = {164, 56};
    again.onClick = {bind(handlers, &UICam::reset_btn)};

    UiButton& menu =
        button(engine, &prompt, "main_btn_gameover", "Main menu", palette::kMainMenu, palette::kMainMenuText);
    menu.anchor = {0.5f, 1};
    menu.offset = {92, -50};
    menu.size = {164, 56};
    menu.onClick = {bind(handlers, &UICam::main_btn)};
    return prompt;
}

}  // namespace

void buildGameScene(Engine& engine) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographic = true;
    camera.background = palette::kBackground;
    cameraObject.addComponent<CameraSize>();
    auto& layout = cameraObject.addComponent<MatchLayout>();

    GameObject& controllerObject = engine.createObject("GameController");
    auto& controller = controllerObject.addComponent<GameController>();
    controller.pieceBlue = &pieceTemplate(engine, controllerObject, "pieceBlue", kBlueLayer, palette::kPieceBlue);
    controller.pieceRed = &pieceTemplate(engine, controllerObject, "pieceRed", kRedLayer, palette::kPieceRed);
    controller.pieceField = &cellTemplate(engine, controllerObject);

    GameObject& turnLabel = engine.createObject("playersName");
    turnLabel.addComponent<TextLabel>("", 0.4f, palette::kInk);
    GameObject& endText = engine.createObject("winningText");
    endText.setPosition({0, 0.35f, -1});
    // Shown only under the game-over prompt's veil, so the prompt's heading carries the text instead.
    endText.addComponent<TextLabel>("", 0.8f, palette::kInk).setEnabled(false);
    controller.playersName = &turnLabel;
    controller.winningText = &endText;
    // Hidden by the match whenever it builds its field; nothing brings them back.
    controller.btnPlayAgain = &engine.createObject("btnPlayAgain");
    controller.mainBtn = &engine.createObject("mainBtn");

    AdCoVideoAdCalling& offer = rewardOffer(engine);
    GameObject& ui = engine.createObject("UI");
    const UICam& handlers = ui.addComponent<UICam>();
    UiButton& menu = button(engine, &ui, "main_btn", "Menu", palette::kButton, palette::kButtonText);
    menu.onClick = {bind(handlers, &UICam::main_btn)};
    UiButton& restart = button(engine, &ui, "reset_btn", "Restart", palette::kButton, palette::kButtonText);
    restart.onClick = {bind(handlers, &UICam::reset_btn)};
    gameOverPrompt(engine, ui, handlers, endText, offer);

    layout.controller = &controller;
    layout.boardFrame = &boardPlate(engine, "boardFrame", palette::kBoardFrame);
    layout.boardShadow = &boardPlate(engine, "boardShadow", palette::kBoardShadow);
    layout.turnLabel = &turnLabel;
    layout.menuButton = &menu;
    layout.restartButton = &restart;

    createSoundController(engine).gameObject().addComponent<MatchSounds>();
    claimPrompt(engine, offer);
}

}  // namespace vantoro
