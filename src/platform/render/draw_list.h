// One frame's drawing as plain data, in screen pixels: the engine fills it, a backend paints it.
// Keeping it data lets the headless backend record what is on screen and lets a backend skip a frame
// whose drawing did not change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace vantoro {

enum class Shape : std::uint8_t {
    Rect,         // filled rectangle
    RoundedRect,  // filled, corner radius in `param` pixels
    Circle,       // filled disc inscribed in the rectangle
    Ring,         // circle outline, stroke width in `param` pixels
    Piece,        // a game piece: a disc with a darker rim and a soft highlight
    BoardCell,    // one square of the board with a round hole in it
    Cross,        // an X inscribed in the circle of the rectangle, round-ended strokes `param` pixels wide
};

enum class Align : std::uint8_t { Start, Centre, End };

enum class DrawKind : std::uint8_t { Shape, Text, Image };

// How a text wider than its room is cut when it is drawn, in the font that draws it: to `maxWidth`
// pixels (0: never cut) with "…" in place of what goes, the bytes [shortenBegin, shortenEnd) of the text
// (a name inside a sentence) going first, then the end of the text.
struct TextFit {
    float maxWidth = 0;
    std::uint32_t shortenBegin = 0;
    std::uint32_t shortenEnd = 0;

    friend bool operator==(const TextFit&, const TextFit&) = default;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    Shape shape = Shape::Rect;
    Align hAlign = Align::Centre;
    Align vAlign = Align::Centre;
    Rect rect;
    Color color;
    float param = 0;   // corner radius, stroke width, text size in pixels, or an image's fill (0..1)
    std::string text;  // the text of a Text command, the texture name of an Image command
    TextFit fit;       // of a Text command

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

class DrawList {
public:
    void clear(Color background) {
        background_ = background;
        commands_.clear();
    }
    void shape(Shape s, Rect r, Color c, float param = 0) {
        commands_.push_back({DrawKind::Shape, s, Align::Centre, Align::Centre, r, c, param, {}, {}});
    }
    void text(std::string_view t, Rect box, float sizePx, Color c, Align h = Align::Centre, Align v = Align::Centre,
              TextFit fit = {}) {
        commands_.push_back({DrawKind::Text, Shape::Rect, h, v, box, c, sizePx, std::string(t), fit});
    }
    // `fill` shows the left part of the picture only, as a progress bar fills.
    void image(std::string_view texture, Rect r, Color tint, float fill = 1) {
        commands_.push_back(
            {DrawKind::Image, Shape::Rect, Align::Centre, Align::Centre, r, tint, fill, std::string(texture), {}});
    }

    [[nodiscard]] Color background() const { return background_; }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return commands_; }
    [[nodiscard]] bool containsText(std::string_view t) const {
        for (const auto& c : commands_)
            if (c.kind == DrawKind::Text && c.text == t) return true;
        return false;
    }

    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    Color background_{0, 0, 0, 255};
    std::vector<DrawCommand> commands_;
};

}  // namespace vantoro
