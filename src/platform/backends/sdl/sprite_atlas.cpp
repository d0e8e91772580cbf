#include "platform/backends/sdl/sprite_atlas.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

// A match's board, pieces and buttons fit in the first side; the largest is what a big window may need.
constexpr int kFirstSide = 256;
constexpr int kLargestSide = 1024;
// Room between sprites, so no copy ever picks up a neighbour's edge.
constexpr int kPadding = 1;
// Beyond this a shape would need a texture most GPUs refuse, and no layout here asks for one.
constexpr int kMaxSpriteSide = 4096;

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    maxSide_ = kLargestSide;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
}

// A new, empty texture: what the old one held is made again as it is drawn.
bool SpriteAtlas::makeTexture(int side) {
    if (textureFailed_) return false;
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side));
    if (!texture) {
        // Growing failed: the atlas stays at the side it has.
        if (texture_) {
            maxSide_ = side_;
            return false;
        }
        textureFailed_ = true;
        spdlog::warn("no sprite atlas ({}); shapes get textures of their own", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    texture_ = std::move(texture);
    side_ = side;
    slots_.clear();
    shelves_.clear();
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

// Room for a sprite the texture has none for: a texture of twice the side, or, at the largest, the same
// one started over.
std::optional<SDL_Rect> SpriteAtlas::makeRoom(int w, int h) {
    if (side_ < maxSide_ && makeTexture(std::min(side_ * 2, maxSide_))) return place(w, h);
    slots_.clear();
    shelves_.clear();
    ++resets_;
    return place(w, h);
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
    if (key.w > maxSide_ / 4 || key.h > maxSide_ / 4 || (!texture_ && !makeTexture(std::min(kFirstSide, maxSide_))))
        return standalone(key, picture.get());
    auto at = place(key.w, key.h);
    if (!at) at = makeRoom(key.w, key.h);
    if (!at || SDL_UpdateTexture(texture_.get(), &*at, picture->pixels, picture->pitch) != 0)
        return standalone(key, picture.get());
    slots_.emplace(key, *at);
    return {texture_.get(), *at};
}

}  // namespace vantoro
