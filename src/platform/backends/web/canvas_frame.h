// A DrawList in the compact form it crosses to the page's painter in (canvas_painter.library.js): one
// array of 32-bit words, read there through typed arrays, with shapes and texts already placed on whole
// pixels as the desktop painter places them, texts already cut to their room, and every text and texture
// name sent once as UTF-8 and named by number after that. Plain C++, so it is tested on every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace vantoro {

// What the page draws for a command. Every op but Image carries whole pixels.
enum class CanvasOp : std::uint32_t { Rect, RoundedRect, Disc, Ring, Piece, Cell, Cross, Text, Image };

// The words of a frame, in order:
//   header:      background (RGBA, red in the low byte), command count, 1 when the page forgets every
//                string it holds before reading this frame's, count of new strings
//   new strings: id, byte offset into bytes(), byte length
//   commands:    op (text: | hAlign << 8 | vAlign << 12), x, y, w, h, colour, param, string id
// Shapes give their rectangle as int32 (a round shape its inscribed square) and param as an int32 radius
// or stroke; a text its box and its size in pixels as int32; an image its rectangle, already narrowed to
// its fill, and the fill as float32.
class CanvasFrameEncoder {
public:
    static constexpr std::size_t kHeaderWords = 4;
    static constexpr std::size_t kStringWords = 3;
    static constexpr std::size_t kCommandWords = 8;
    // Strings the page keeps before both sides start over: texts that change (a clock, a score) would
    // otherwise pile up there for ever.
    static constexpr std::size_t kMaxStrings = 4096;

    // The width in pixels of a line of text at a size, in the page's fonts.
    using TextWidth = std::function<float(std::string_view text, int sizePx)>;

    explicit CanvasFrameEncoder(TextWidth widthOf) : widthOf_(std::move(widthOf)) {}

    void encode(const DrawList& frame);
    [[nodiscard]] const std::vector<std::uint32_t>& words() const { return words_; }
    // The UTF-8 of this frame's new strings.
    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    // Forgets every string, as the page does when told by the next frame's header.
    void forgetStrings();

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void shape(const DrawCommand& c);
    void text(const DrawCommand& c);
    void image(const DrawCommand& c);
    void command(std::uint32_t op, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Color colour,
                 std::uint32_t param, std::uint32_t stringId);
    // The text as it is drawn: cut to its fit, remembered, since a fit costs many measurements.
    const std::string& shown(const DrawCommand& c, int sizePx);
    std::uint32_t stringId(std::string_view s);

    TextWidth widthOf_;
    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> strings_;  // this frame's new strings' entries
    std::vector<std::uint32_t> commands_;
    std::string bytes_;
    bool forgetFirst_ = false;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> ids_;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> fitted_;
    std::string fitKey_;
};

}  // namespace vantoro
