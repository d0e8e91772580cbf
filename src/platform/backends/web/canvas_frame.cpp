/*
 * Turns a DrawList into words for the page. encode() sends each visible command to shape(), text()
 * or image(), which append to commands_, while stringId() adds new strings to strings_ and bytes_;
 * the header comes last because it holds their counts. ids_ outlives the frame and mirrors what
 * the page holds, so each encoded frame must reach the page, in order.
 */
#include "platform/backends/web/canvas_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/render/pixel_rect.h"
#include "platform/render/text_fit.h"

namespace vantoro {

namespace {

constexpr int kMaxTextSize = 1024;
// Fitted texts remembered before the memory starts over.
constexpr std::size_t kMaxFitted = 1024;

// Red sits in the low byte: r 1, g 2, b 3, a 4 gives 0x04030201.
std::uint32_t rgba(Color c) {
    return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 | std::uint32_t{c.a} << 24;
}

// Emscripten's libc++ has no std::bit_cast.
std::uint32_t floatBits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Keeps the bits of a negative coordinate: -1 becomes 0xFFFFFFFF and reads as -1 again through an
// int32 view.
std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

CanvasOp opOf(Shape s) {
    switch (s) {
        case Shape::Rect: return CanvasOp::Rect;
        case Shape::RoundedRect: return CanvasOp::RoundedRect;
        case Shape::Circle: return CanvasOp::Disc;
        case Shape::Ring: return CanvasOp::Ring;
        case Shape::Piece: return CanvasOp::Piece;
        case Shape::BoardCell: return CanvasOp::Cell;
        case Shape::Cross: return CanvasOp::Cross;
    }
    return CanvasOp::Rect;
}

bool isRound(Shape s) { return s == Shape::Circle || s == Shape::Ring || s == Shape::Piece || s == Shape::Cross; }

}  // namespace

// Ids start again from 0 after this, so the page must drop its strings too; the flag waits for the
// next header to tell it.
void CanvasFrameEncoder::forgetStrings() {
    ids_.clear();
    forgetFirst_ = true;
}

void CanvasFrameEncoder::encode(const DrawList& frame) {
    // Checked only between frames, so the ids inside one frame stay valid. A frame that starts
    // with 4096 strings and adds 10 ends with 4106, and the next one starts over.
    if (ids_.size() > kMaxStrings) forgetStrings();
    commands_.clear();
    strings_.clear();
    bytes_.clear();
    for (const DrawCommand& c : frame.commands()) {
        if (c.color.a == 0) continue;
        switch (c.kind) {
            case DrawKind::Shape: shape(c); break;
            case DrawKind::Text: text(c); break;
            case DrawKind::Image: image(c); break;
        }
    }
    // The background is made opaque whatever its alpha. Counts are entries, not words: 24 command
    // words give 3.
    words_.assign({rgba(frame.background().withAlpha(255)),
                   static_cast<std::uint32_t>(commands_.size() / kCommandWords), forgetFirst_ ? 1u : 0u,
                   static_cast<std::uint32_t>(strings_.size() / kStringWords)});
    forgetFirst_ = false;
    words_.insert(words_.end(), strings_.begin(), strings_.end());
    words_.insert(words_.end(), commands_.begin(), commands_.end());
}

void CanvasFrameEncoder::command(std::uint32_t op, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                 Color colour, std::uint32_t param, std::uint32_t stringId) {
    commands_.insert(commands_.end(), {op, word(x), word(y), word(w), word(h), rgba(colour), param, stringId});
}

void CanvasFrameEncoder::shape(const DrawCommand& c) {
    const auto r = isRound(c.shape) ? inscribedSquare(c.rect) : pixelRect(c.rect);
    if (!r) return;
    // A negative or non-finite parameter becomes 0, which the branches below turn into a plain
    // rectangle or a one-pixel stroke.
    const int param = std::isfinite(c.param) ? toPixel(std::max(c.param, 0.f)) : 0;
    CanvasOp op = opOf(c.shape);
    int p = 0;
    if (op == CanvasOp::RoundedRect) {
        // The radius stops at half the shorter side: 8 on a 20 x 10 rectangle becomes min(8, 10,
        // 5) = 5.
        p = std::min({param, r->w / 2, r->h / 2});
        if (p <= 0) op = CanvasOp::Rect;
    } else if (op == CanvasOp::Ring || op == CanvasOp::Cross) {
        p = std::max(param, 1);
    }
    command(static_cast<std::uint32_t>(op), r->x, r->y, r->w, r->h, c.color, word(p), 0);
}

void CanvasFrameEncoder::text(const DrawCommand& c) {
    if (c.text.empty() || !isFinite(c.rect) || !std::isfinite(c.param)) return;
    const int size = std::clamp(toPixel(c.param), 1, kMaxTextSize);
    // The reference may point into fitted_, which a later call to shown() can clear, so it is used
    // up within this method.
    const std::string& s = c.fit.maxWidth > 0 ? shown(c, size) : c.text;
    if (s.empty()) return;
    // Alignments are packed above the op: Text is 7, so hAlign 1 and vAlign 2 give 0x2107. hAlign
    // must stay below 16 or it runs into vAlign.
    const std::uint32_t op = static_cast<std::uint32_t>(CanvasOp::Text) | static_cast<std::uint32_t>(c.hAlign) << 8 |
                             static_cast<std::uint32_t>(c.vAlign) << 12;
    command(op, toPixel(c.rect.x), toPixel(c.rect.y), toPixel(c.rect.w), toPixel(c.rect.h), c.color, word(size),
            stringId(s));
}

void CanvasFrameEncoder::image(const DrawCommand& c) {
    if (c.text.empty() || !isFinite(c.rect) || c.rect.w <= 0 || c.rect.h <= 0) return;
    const float fill = std::isfinite(c.param) ? std::clamp(c.param, 0.f, 1.f) : 1.f;
    if (fill <= 0) return;
    auto limited = [](float v) { return floatBits(std::clamp(v, -kPixelCoordLimit, kPixelCoordLimit)); };
    // Asked for only after the early returns, so an image that is not drawn sends no name.
    const std::uint32_t id = stringId(c.text);
    // Bypasses command(), which takes whole pixels; these words are float bits. A width of 200 at
    // fill 0.25 goes out as 50, with 0.25 beside it.
    commands_.insert(commands_.end(),
                     {static_cast<std::uint32_t>(CanvasOp::Image), limited(c.rect.x), limited(c.rect.y),
                      limited(c.rect.w * fill), limited(c.rect.h), rgba(c.color), floatBits(fill), id});
}

const std::string& CanvasFrameEncoder::shown(const DrawCommand& c, int sizePx) {
    // The key is the text plus a tail of four 32-bit values. The tail's fixed length keeps
    // different texts and fits from sharing a key.
    fitKey_.assign(c.text);
    for (const std::uint32_t v :
         {static_cast<std::uint32_t>(sizePx), floatBits(c.fit.maxWidth), c.fit.shortenBegin, c.fit.shortenEnd})
        fitKey_.append(reinterpret_cast<const char*>(&v), sizeof v);
    if (auto it = fitted_.find(fitKey_); it != fitted_.end()) return it->second;
    if (fitted_.size() >= kMaxFitted) fitted_.clear();
    std::string cut = elideToFit(c.text, c.fit, [&](std::string_view s) { return widthOf_(s, sizePx); });
    return fitted_.emplace(fitKey_, std::move(cut)).first->second;
}

std::uint32_t CanvasFrameEncoder::stringId(std::string_view s) {
    if (auto it = ids_.find(s); it != ids_.end()) return it->second;
    // The size before the insertion is the next free id, since ids_ only grows or is emptied
    // whole.
    const auto id = static_cast<std::uint32_t>(ids_.size());
    ids_.emplace(std::string(s), id);
    // The offset is taken before the bytes are appended: "ab" then "cde" get offsets 0 and 2.
    strings_.insert(strings_.end(),
                    {id, static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(s.size())});
    bytes_.append(s);
    return id;
}

}  // namespace vantoro
