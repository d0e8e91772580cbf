#include "scenes/piece_marks.h"

#include <cmath>
#include <string_view>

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

// The icon by the turn label, in line heights of the label.
constexpr float kLabelIconDiameter = 1.0f;
constexpr float kLabelIconLift = 1.2f;
constexpr float kLabelIconGap = 0.4f;
// A label draws its font at this share of its line height; glyphs are about this many font sizes wide,
// erring wide, those of Chinese, Japanese and Korean a whole one.
constexpr float kFontShare = 0.8f;
constexpr float kNarrowGlyph = 0.6f;
constexpr float kWideGlyph = 1.0f;
// The hint band's icon sits in the top cell of its column, which is empty while a hint shows.
constexpr float kHintIconDiameter = 0.5f;

// The engine does not measure text, so this is a generous guess from the characters.
float textWidth(std::string_view text, float lineHeight) {
    float glyphs = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // within a character
        // Lead bytes of U+3000 to U+DFFF (kana, CJK, Hangul), of the full-width forms and beyond.
        glyphs += (byte >= 0xE3 && byte <= 0xED) || byte >= 0xEF ? kWideGlyph : kNarrowGlyph;
    }
    return glyphs * kFontShare * lineHeight;
}

bool overBoard(const Engine& engine, Vec3 at, float radius) {
    const GameObject* frame = engine.find("boardFrame");
    const auto* plate = frame ? frame->getComponent<SpriteRenderer>() : nullptr;
    if (!plate) return false;
    const Vec3 centre = frame->position();
    return std::abs(at.x - centre.x) < plate->size.x / 2 + radius &&
           std::abs(at.y - centre.y) < plate->size.y / 2 + radius;
}

void markPiece(Engine& engine, GameObject& piece, Side side) {
    engine.createObject("pieceMark", &piece).addComponent<PieceMark>(side);
}

// A small piece of the side to move with its mark; the follower recolours both.
GameObject& sideIcon(Engine& engine, const GameController& controller, GameObject& parent, float diameter,
                     bool byLabel) {
    GameObject& icon = engine.createObject("sideToMove", &parent);
    icon.addComponent<SpriteRenderer>(Shape::Piece, Vec2{diameter, diameter}, pieceColour(Side::Blue));
    markPiece(engine, icon, Side::Blue);
    auto& follower = icon.addComponent<SideToMove>();
    follower.controller = &controller;
    follower.byLabel = byLabel;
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
    if (const auto* label = byLabel && icon.parent() ? icon.parent()->getComponent<TextLabel>() : nullptr)
        standBy(*label, *body);
}

// Above the label where the layout leaves room beside the board, else before the text, on its line.
void SideToMove::standBy(const TextLabel& label, SpriteRenderer& body) const {
    const float d = label.size * kLabelIconDiameter;
    body.size = {d, d};
    Vec3 spot{0, label.size * kLabelIconLift, 0};
    if (overBoard(engine(), label.gameObject().position() + spot, d / 2))
        spot = {-(textWidth(label.text, label.size) / 2 + label.size * kLabelIconGap + d / 2), 0, 0};
    gameObject().setLocalPosition(spot);
}

void addPieceMarks(Engine& engine, const GameController& controller) {
    if (!preferences::pieceMarks(engine.settings())) return;
    if (controller.pieceBlue) markPiece(engine, *controller.pieceBlue, Side::Blue);
    if (controller.pieceRed) markPiece(engine, *controller.pieceRed, Side::Red);
    if (controller.playersName) sideIcon(engine, controller, *controller.playersName, 0, true);
    if (controller.hintMarker) {
        const auto* band = controller.hintMarker->getComponent<SpriteRenderer>();
        const float topCell = band ? (band->size.y - 1) / 2 : 0;
        sideIcon(engine, controller, *controller.hintMarker, kHintIconDiameter, false)
            .setLocalPosition({0, topCell, 0});
    }
}

}  // namespace vantoro
