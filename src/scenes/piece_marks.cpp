#include "scenes/piece_marks.h"

#include "common/preferences.h"
#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "scenes/palette.h"

namespace vantoro {

namespace {

// Within the piece's flat face, clear of its rim: shares of the piece's diameter.
constexpr float kRingDiameter = 0.42f;
constexpr float kRingStroke = 0.075f;
// An X looks smaller than a ring of the same reach, so it reaches a little further and is a little bolder.
constexpr float kCrossDiameter = 0.48f;
constexpr float kCrossStroke = 0.09f;

// The hint band's icon sits in the top cell of its column, which is empty while a hint shows.
constexpr float kHintIconDiameter = 0.5f;

void markPiece(Engine& engine, GameObject& piece, Side side) {
    engine.createObject("pieceMark", &piece).addComponent<PieceMark>(side);
}

// A small piece of the side to move with its mark; the follower recolours both.
GameObject& sideIcon(Engine& engine, const GameController& controller, GameObject& parent, float diameter) {
    GameObject& icon = engine.createObject("sideToMove", &parent);
    icon.addComponent<SpriteRenderer>(Shape::Piece, Vec2{diameter, diameter}, pieceColour(Side::Blue));
    markPiece(engine, icon, Side::Blue);
    auto& follower = icon.addComponent<SideToMove>();
    follower.controller = &controller;
    return icon;
}

}  // namespace

Shape markShape(Side side) { return side == Side::Blue ? Shape::Ring : Shape::Cross; }

Color pieceColour(Side side) { return side == Side::Blue ? palette::theme().pieceBlue : palette::theme().pieceRed; }

void PieceMark::render(DrawList& out, const Camera& camera) const {
    const GameObject* piece = gameObject().parent();
    const auto* body = piece ? piece->getComponent<SpriteRenderer>() : nullptr;
    if (!body || !body->enabled()) return;
    const float pieceDiameter = body->size.x * camera.pixelsPerUnit();
    const bool ring = markShape(side) == Shape::Ring;
    const float d = pieceDiameter * (ring ? kRingDiameter : kCrossDiameter);
    const float stroke = pieceDiameter * (ring ? kRingStroke : kCrossStroke);
    const Vec2 c = camera.worldToScreen(gameObject().position());
    out.shape(markShape(side), {c.x - d / 2, c.y - d / 2, d, d}, palette::theme().pieceMark, stroke);
}

void SideToMove::follow() {
    if (controller) side_ = controller->blueToMove() ? Side::Blue : Side::Red;
    GameObject& icon = gameObject();
    auto* body = icon.getComponent<SpriteRenderer>();
    if (!body) return;
    body->color = pieceColour(side_);
    for (GameObject* child : icon.children())
        if (auto* mark = child->getComponent<PieceMark>()) mark->side = side_;
}

void addPieceMarks(Engine& engine, const GameController& controller) {
    if (!preferences::pieceMarks(engine.settings())) return;
    if (controller.pieceBlue) markPiece(engine, *controller.pieceBlue, Side::Blue);
    if (controller.pieceRed) markPiece(engine, *controller.pieceRed, Side::Red);
    if (controller.playersName) sideIcon(engine, controller, *controller.playersName, 0);
    if (controller.hintMarker) {
        const auto* band = controller.hintMarker->getComponent<SpriteRenderer>();
        const float topCell = band ? (band->size.y - 1) / 2 : 0;
        sideIcon(engine, controller, *controller.hintMarker, kHintIconDiameter).setLocalPosition({0, topCell, 0});
    }
}

}  // namespace vantoro
