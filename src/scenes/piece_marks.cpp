#include "scenes/piece_marks.h"

#include <optional>

#include "common/preferences.h"
#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "scenes/palette.h"
#include "shell/home.h"

namespace vantoro {

namespace {

// Within the piece's flat face, clear of its rim: shares of the piece's diameter.
constexpr float kRingDiameter = 0.42f;
constexpr float kRingStroke = 0.075f;
// An X looks smaller than a ring of the same reach, so it reaches a little further and is a little bolder.
constexpr float kCrossDiameter = 0.48f;
constexpr float kCrossStroke = 0.09f;

// The icon above the turn label, in line heights of the label.
constexpr float kLabelIconDiameter = 1.0f;
constexpr float kLabelIconLift = 1.2f;
// The hint band's icon sits in the top cell of its column, which is empty while a hint shows.
constexpr float kHintIconDiameter = 0.5f;

// The pieces in play, hovering or falling, are copies of the templates standing at the scene's top
// level; the templates and the landed pieces are children of other objects.
std::optional<Side> sideInPlay(const Engine& engine) {
    for (const GameObject* o : engine.liveObjects()) {
        if (o->parent() || !o->activeInHierarchy()) continue;
        if (o->name() == "pieceBlue") return Side::Blue;
        if (o->name() == "pieceRed") return Side::Red;
    }
    return std::nullopt;
}

void markPiece(Engine& engine, GameObject& piece, Side side) {
    engine.createObject("pieceMark", &piece).addComponent<PieceMark>(side);
}

// A small piece of the side to move with its mark; the follower recolours both.
GameObject& sideIcon(Engine& engine, GameObject& parent, float diameter, bool aboveLabel) {
    GameObject& icon = engine.createObject("sideToMove", &parent);
    icon.addComponent<SpriteRenderer>(Shape::Piece, Vec2{diameter, diameter}, pieceColour(Side::Blue));
    markPiece(engine, icon, Side::Blue);
    icon.addComponent<SideToMove>().aboveLabel = aboveLabel;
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
    if (const auto inPlay = sideInPlay(engine())) {
        side_ = *inPlay;
        lastInPlay_ = *inPlay;
    } else if (!GameController::isDropping) {
        // Nothing in play outside a fall: the turn has passed and the next piece is not out yet, or the
        // device is thinking. Within a fall and the check after it, the side that moved keeps the turn.
        if (lastInPlay_)
            side_ = *lastInPlay_ == Side::Blue ? Side::Red : Side::Blue;
        else if (home::isSinglePlayer)
            side_ = Side::Red;  // the device opens: the player's piece would hover from the first frame
    }
    GameObject& icon = gameObject();
    if (auto* body = icon.getComponent<SpriteRenderer>()) {
        body->color = pieceColour(side_);
        if (aboveLabel && icon.parent())
            if (const auto* label = icon.parent()->getComponent<TextLabel>()) {
                const float d = label->size * kLabelIconDiameter;
                body->size = {d, d};
                icon.setLocalPosition({0, label->size * kLabelIconLift, 0});
            }
    }
    for (GameObject* child : icon.children())
        if (auto* mark = child->getComponent<PieceMark>()) mark->side = side_;
}

void addPieceMarks(Engine& engine, const GameController& controller) {
    if (!preferences::pieceMarks(engine.settings())) return;
    if (controller.pieceBlue) markPiece(engine, *controller.pieceBlue, Side::Blue);
    if (controller.pieceRed) markPiece(engine, *controller.pieceRed, Side::Red);
    if (controller.playersName) sideIcon(engine, *controller.playersName, 0, true);
    if (controller.hintMarker) {
        const auto* band = controller.hintMarker->getComponent<SpriteRenderer>();
        const float topCell = band ? (band->size.y - 1) / 2 : 0;
        sideIcon(engine, *controller.hintMarker, kHintIconDiameter, false).setLocalPosition({0, topCell, 0});
    }
}

}  // namespace vantoro
