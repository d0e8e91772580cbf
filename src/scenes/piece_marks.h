// Shapes that tell the two sides apart without their colours, for players who cannot tell the colours
// apart: a ring on blue's pieces, a cross on red's. Switched on in the settings; when off, the scene gets
// nothing of this.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/render/renderer.h"

namespace vantoro {

class GameController;

enum class Side : std::uint8_t { Blue, Red };

// The shape of a side's mark: blue's and red's differ in shape, not only in colour.
[[nodiscard]] Shape markShape(Side side);
[[nodiscard]] Color pieceColour(Side side);

// Draws its side's mark over the piece it is a child of, whenever that piece is drawn: a copy of the
// piece carries it, and the hovering piece, hidden while its copy falls, takes its mark out of sight too.
class PieceMark : public ComponentBase<PieceMark, Renderer> {
public:
    PieceMark() = default;
    explicit PieceMark(Side markedSide) : side(markedSide) {}

    Side side = Side::Blue;

    void render(DrawList& out, const Camera& camera) const override;
};

// Turns its object's piece sprite and mark into those of the side to move. By the turn label, the match
// layout sizes it and gives it its place, clear of every text.
class SideToMove : public ComponentBase<SideToMove> {
public:
    const GameController* controller = nullptr;  // whose turn it tells

    [[nodiscard]] Side side() const { return side_; }

protected:
    void onEnable() override { follow(); }
    void onLateUpdate() override { follow(); }

private:
    void follow();

    Side side_ = Side::Blue;
};

// With the marks switched on: a mark on both piece templates, a piece with the mark of the side to move
// by the turn label (which the match layout places) and at the top of the hint band.
void addPieceMarks(Engine& engine, const GameController& controller);

}  // namespace vantoro
