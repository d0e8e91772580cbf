/*
 * Draws a DrawList with an SDL renderer, turning each command into rectangle fills or texture
 * copies. paint first hands the frame to steady_, which may deal with a leading part of the
 * commands, and draws the rest in order. extent reports the pixels a command covers and shares
 * shapeRect, placeText and imageRect with the draw methods, so a change to placement belongs in
 * those helpers. Text and image textures are made on first use and kept in texts_ and images_,
 * even when the place is only being worked out for extent.
 */
#include "platform/backends/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/png_image.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/text_fit.h"

namespace vantoro {

namespace {

constexpr int kMaxTextSize = 1024;

SDL_Rect sdlRect(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// Round shapes and crosses are fitted into a square inside their rectangle; the others, board
// cells included, fill all of it.
std::optional<SDL_Rect> shapeRect(const DrawCommand& c) {
    const bool round =
        c.shape == Shape::Circle || c.shape == Shape::Ring || c.shape == Shape::Piece || c.shape == Shape::Cross;
    const auto r = round ? inscribedSquare(c.rect) : pixelRect(c.rect);
    if (!r) return std::nullopt;
    return sdlRect(*r);
}

// The share of the image's width to show, from 0 to 1; a param that is not finite shows the whole
// image.
float imageFill(const DrawCommand& c) { return std::isfinite(c.param) ? std::clamp(c.param, 0.f, 1.f) : 1.f; }

// Colour and alpha modulation stay on a texture between copies, so they are set again for each
// draw.
void modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

// Alpha is left out of the key and applied when the sprite is drawn, so a fading shape keeps using
// one sprite.
ShapeSpriteKey spriteKey(ShapeSprite sprite, Color c, int w, int h, int param) {
    return {sprite, c.r, c.g, c.b, w, h, param};
}

// With 100 of space and an extent of 40, Centre gives 30 and End 60. Something larger than its
// space gets a negative offset: 100 in 40 is centred at -30 and sticks out on both sides.
int alignedOffset(Align a, int space, int extent) {
    switch (a) {
        case Align::Start: return 0;
        case Align::Centre: return (space - extent) / 2;
        case Align::End: return space - extent;
    }
    return 0;
}

}  // namespace

// fonts_ reads the member assetsDir_, as the parameter has been moved from by then; assetsDir_
// must therefore be initialised first.
Painter::Painter(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer),
      assetsDir_(std::move(assetsDir)),
      fonts_(fontFamilies(assetsDir_)),
      sprites_(renderer),
      steady_(renderer) {}

void Painter::paint(const DrawList& frame) {
    const std::size_t from = steady_.paintLeading(
        frame, [this](const DrawCommand& c) { return extent(c); },
        [this](const DrawList& f, std::size_t count) {
            clear(f.background());
            drawCommands(f, 0, count);
        });
    // At 0 no leading part was dealt with, so the background still has to be cleared here.
    // Otherwise a clear would wipe what is already painted.
    if (from == 0) clear(frame.background());
    drawCommands(frame, from, frame.commands().size());
}

void Painter::clear(Color background) {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::drawCommands(const DrawList& frame, std::size_t from, std::size_t to) {
    const auto& commands = frame.commands();
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = commands[i];
        if (c.color.a == 0) continue;
        switch (c.kind) {
            case DrawKind::Shape: drawShape(c); break;
            case DrawKind::Text: drawText(c); break;
            case DrawKind::Image: drawImage(c); break;
        }
    }
}

std::optional<SDL_Rect> Painter::extent(const DrawCommand& c) {
    if (c.color.a == 0) return std::nullopt;
    switch (c.kind) {
        case DrawKind::Shape: return shapeRect(c);
        case DrawKind::Text: {
            const auto placed = placeText(c);
            if (!placed) return std::nullopt;
            return placed->second;
        }
        case DrawKind::Image: {
            const auto dst = imageRect(c);
            if (!dst) return std::nullopt;
            // Rounded outwards so that partly covered pixels count: x 10.3 with width 5.4 ends at
            // 15.7 and gives x 10, width 6.
            const int x0 = static_cast<int>(std::floor(dst->x));
            const int y0 = static_cast<int>(std::floor(dst->y));
            return SDL_Rect{x0, y0, static_cast<int>(std::ceil(dst->x + dst->w)) - x0,
                            static_cast<int>(std::ceil(dst->y + dst->h)) - y0};
        }
    }
    return std::nullopt;
}

void Painter::drawShape(const DrawCommand& c) {
    const auto dst = shapeRect(c);
    if (!dst) return;
    // The corner radius or line thickness in pixels; negative or non-finite values become 0. Rings
    // and crosses raise it to at least 1 below, so they don't vanish.
    const int param = std::isfinite(c.param) ? toPixel(std::max(c.param, 0.f)) : 0;
    switch (c.shape) {
        case Shape::Rect: fillRect(*dst, c.color); break;
        case Shape::RoundedRect: fillRoundedRect(*dst, param, c.color); break;
        case Shape::Circle: drawSprite(ShapeSprite::Disc, *dst, 0, c.color); break;
        case Shape::Ring: drawSprite(ShapeSprite::Ring, *dst, std::max(param, 1), c.color); break;
        case Shape::Piece: drawSprite(ShapeSprite::Piece, *dst, 0, c.color); break;
        case Shape::BoardCell: drawSprite(ShapeSprite::Cell, *dst, 0, c.color); break;
        case Shape::Cross: drawSprite(ShapeSprite::Cross, *dst, std::max(param, 1), c.color); break;
    }
}

void Painter::fillRect(const SDL_Rect& r, Color c) {
    // The blend mode stays set on the renderer, so each fill chooses its own; an opaque colour can
    // simply overwrite.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

// Four corners cut from one disc texture and three bands between them, so no texture depends on the
// rectangle's size and a growing bar makes no new ones.
void Painter::fillRoundedRect(const SDL_Rect& r, int radius, Color c) {
    // The radius is at most half the shorter side: a 100x20 bar asking for 30 gets 10. Its middle
    // band is then 80 wide, and as 20 is not above 2 * 10 there are no side bands.
    const int rad = std::min({radius, r.w / 2, r.h / 2});
    if (rad <= 0) return fillRect(r, c);
    const auto disc = sprites_.find(spriteKey(ShapeSprite::Disc, c, 2 * rad, 2 * rad, 0));
    // Without the disc texture the shape is still drawn, with square corners.
    if (!disc.texture) return fillRect(r, c);
    SDL_SetTextureAlphaMod(disc.texture, c.a);
    const int right = r.x + r.w - rad;
    const int bottom = r.y + r.h - rad;
    const int sx = disc.src.x;
    const int sy = disc.src.y;
    const SDL_Rect corners[4][2] = {{{sx, sy, rad, rad}, {r.x, r.y, rad, rad}},
                                    {{sx + rad, sy, rad, rad}, {right, r.y, rad, rad}},
                                    {{sx, sy + rad, rad, rad}, {r.x, bottom, rad, rad}},
                                    {{sx + rad, sy + rad, rad, rad}, {right, bottom, rad, rad}}};
    for (const auto& [src, dst] : corners) SDL_RenderCopy(renderer_, disc.texture, &src, &dst);
    // Bands and corners meet without overlapping, so a translucent colour is blended once per
    // pixel and shows no seams.
    fillRect({r.x + rad, r.y, r.w - 2 * rad, r.h}, c);
    if (r.h > 2 * rad) {
        fillRect({r.x, r.y + rad, rad, r.h - 2 * rad}, c);
        fillRect({right, r.y + rad, rad, r.h - 2 * rad}, c);
    }
}

void Painter::drawSprite(ShapeSprite sprite, const SDL_Rect& dst, int param, Color c) {
    const auto slot = sprites_.find(spriteKey(sprite, c, dst.w, dst.h, param));
    if (!slot.texture) return;
    SDL_SetTextureAlphaMod(slot.texture, c.a);
    SDL_RenderCopy(renderer_, slot.texture, &slot.src, &dst);
}

// Gives the texture of a text and where it goes, or nothing when there is nothing to draw. The
// pointer leads to an entry of texts_, so use it before placing another text.
std::optional<std::pair<const Painter::TextTexture*, SDL_Rect>> Painter::placeText(const DrawCommand& c) {
    if (c.text.empty() || !isFinite(c.rect) || !std::isfinite(c.param)) return std::nullopt;
    const int size = std::clamp(toPixel(c.param), 1, kMaxTextSize);
    // Only a text with a room of its own is measured; the cut is made in the font that draws it.
    std::string elided;
    if (c.fit.maxWidth > 0)
        elided =
            elideToFit(c.text, c.fit, [&](std::string_view s) { return static_cast<float>(fonts_.width(s, size)); });
    // A view into `elided` or the command's own text; textTexture copies it when it stores a new
    // entry.
    const std::string_view shown = c.fit.maxWidth > 0 ? std::string_view(elided) : std::string_view(c.text);
    if (shown.empty()) return std::nullopt;
    const TextTexture& t = textTexture(shown, size, c.color);
    if (!t.texture) return std::nullopt;
    const int boxX = toPixel(c.rect.x);
    const int boxY = toPixel(c.rect.y);
    return std::pair{&t, SDL_Rect{boxX + alignedOffset(c.hAlign, toPixel(c.rect.w), t.w),
                                  boxY + alignedOffset(c.vAlign, toPixel(c.rect.h), t.h), t.w, t.h}};
}

void Painter::drawText(const DrawCommand& c) {
    const auto placed = placeText(c);
    if (!placed) return;
    const auto& [t, dst] = *placed;
    SDL_SetTextureAlphaMod(t->texture.get(), c.color.a);
    SDL_RenderCopy(renderer_, t->texture.get(), nullptr, &dst);
}

std::optional<SDL_FRect> Painter::imageRect(const DrawCommand& c) {
    if (!isFinite(c.rect) || c.rect.w <= 0 || c.rect.h <= 0) return std::nullopt;
    const float fill = imageFill(c);
    if (fill <= 0 || !imageTexture(c.text)) return std::nullopt;
    // The fill shortens the width only: 200 wide at 0.25 gives 50. The limits keep huge values
    // within what can be turned into pixel coordinates.
    return SDL_FRect{std::clamp(c.rect.x, -kPixelCoordLimit, kPixelCoordLimit),
                     std::clamp(c.rect.y, -kPixelCoordLimit, kPixelCoordLimit),
                     std::min(c.rect.w * fill, kPixelCoordLimit), std::min(c.rect.h, kPixelCoordLimit)};
}

void Painter::drawImage(const DrawCommand& c) {
    const auto dst = imageRect(c);
    if (!dst) return;
    SDL_Texture* t = imageTexture(c.text);
    modulate(t, c.color);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // The source is cut by the same share as the destination, so a part-filled image is cropped
    // from the right and not squeezed: a 64 pixel texture at 0.25 gives its left 16. At least one
    // column is taken, so a tiny fill still has a source.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(static_cast<float>(tw) * imageFill(c))), th};
    SDL_RenderCopyF(renderer_, t, &src, &*dst);
}

TexturePtr Painter::upload(SDL_Surface* surface) {
    TexturePtr t(SDL_CreateTextureFromSurface(renderer_, surface));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// Text is rendered opaque and kept by text, size and RGB, so a change of alpha alone needs no new
// texture; drawText applies it. 255, 128, 0 packs to 0xFF8000.
const Painter::TextTexture& Painter::textTexture(std::string_view text, int size, Color c) {
    const Uint32 rgb = Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
    if (const auto* cached = texts_.find(TextKeyView{text, size, rgb})) return *cached;
    TextTexture entry;
    if (const SurfacePtr surface = fonts_.render(text, size, {c.r, c.g, c.b, 255})) {
        entry.texture = upload(surface.get());
        entry.w = surface->w;
        entry.h = surface->h;
    }
    // A text that could not be rendered is stored too, with a null texture, so it isn't rendered
    // again while the entry lasts.
    return texts_.insert(TextKey{std::string(text), size, rgb}, std::move(entry));
}

SDL_Texture* Painter::imageTexture(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second.get();
    const std::string path = assetsDir_ + "/images/" + std::string(name) + ".png";
    TexturePtr texture;
    if (const SurfacePtr surface = loadPng(path)) {
        texture = upload(surface.get());
        if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    if (!texture) spdlog::warn("image {} could not be loaded ({}); it is left out", path, SDL_GetError());
    // A failed load is stored as null, so a missing image is read and warned about once, not in
    // every frame.
    return images_.emplace(std::string(name), std::move(texture)).first->second.get();
}

}  // namespace vantoro
