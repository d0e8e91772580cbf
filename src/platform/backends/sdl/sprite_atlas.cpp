/*
 * Looks a shape's picture up among those already made, and on a miss draws and uploads it. Small
 * pictures share one square texture, laid out in rows called shelves; larger ones, and those that
 * cannot go into it, get a texture of their own. Shelves only fill up: when no room is left the
 * whole layout is dropped and begun again, so the slot map and the shelves must be cleared
 * together.
 */
#include "platform/backends/sdl/sprite_atlas.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

constexpr int kAtlasSide = 1024;
// Room between sprites, so no copy ever picks up a neighbour's edge.
constexpr int kPadding = 1;
// Beyond this a shape would need a texture most GPUs refuse, and no layout here asks for one.
constexpr int kMaxSpriteSide = 4096;

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

bool SpriteAtlas::ensureTexture() {
    if (texture_) return true;
    // One failed creation is final, so later calls neither retry nor repeat the warning.
    if (textureFailed_) return false;
    SDL_RendererInfo info;
    side_ = kAtlasSide;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        side_ = std::min({side_, info.max_texture_width, info.max_texture_height});
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side_, side_));
    if (!texture_) {
        textureFailed_ = true;
        spdlog::warn("no sprite atlas ({}); shapes get textures of their own", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    return true;
}

// First shelf that fits wins. In an empty atlas 30x20 lands at (0, 0) and leaves `used` at 31;
// 10x18 then goes to (31, 0), while 10x25 is too tall and opens a shelf at y = 21.
std::optional<SDL_Rect> SpriteAtlas::place(int w, int h) {
    for (auto& shelf : shelves_) {
        if (h <= shelf.height && shelf.used + w <= side_) {
            const SDL_Rect at{shelf.used, shelf.y, w, h};
            shelf.used += w + kPadding;
            return at;
        }
    }
    const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height + kPadding;
    if (y + h > side_) return std::nullopt;
    shelves_.push_back({y, h, w + kPadding});
    return SDL_Rect{0, y, w, h};
}

SpriteAtlas::Slot SpriteAtlas::standalone(const ShapeSpriteKey& key, SDL_Surface* picture) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, picture));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* t = own_.insert(key, std::move(texture)).get();
    return {t, {0, 0, key.w, key.h}};
}

SpriteAtlas::Slot SpriteAtlas::find(const ShapeSpriteKey& key) {
    if (auto it = slots_.find(key); it != slots_.end()) return {texture_.get(), it->second};
    if (auto* own = own_.find(key)) return {own->get(), {0, 0, key.w, key.h}};
    if (key.w > kMaxSpriteSide || key.h > kMaxSpriteSide) {
        if (!warnedOversize_) spdlog::warn("a {}x{} pixel shape is too large to draw; left out", key.w, key.h);
        warnedOversize_ = true;
        return {};
    }
    const SurfacePtr picture = makeShapeSprite(key);
    if (!picture) return {};
    // With a side of 1024, pictures up to 256x256 go in, so one within the limit fits an emptied
    // atlas.
    if (!ensureTexture() || key.w > side_ / 4 || key.h > side_ / 4) return standalone(key, picture.get());
    auto at = place(key.w, key.h);
    if (!at) {
        // Old rectangles would name pixels about to be overwritten. Slots returned earlier go
        // stale here too, so copy from one before asking for the next.
        slots_.clear();
        shelves_.clear();
        ++resets_;
        at = place(key.w, key.h);
    }
    if (!at || SDL_UpdateTexture(texture_.get(), &*at, picture->pixels, picture->pitch) != 0)
        return standalone(key, picture.get());
    slots_.emplace(key, *at);
    return {texture_.get(), *at};
}

}  // namespace vantoro
