// Shape sprites packed into one texture, so the shapes of a frame are copies from a single texture that the
// renderer can batch into few draw calls. Sprites too large for it get textures of their own. The texture
// starts small, as a screen needs few sprites, and doubles its side while they do not fit.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/lru_cache.h"
#include "platform/backends/sdl/sdl_handles.h"
#include "platform/backends/sdl/shape_sprites.h"

namespace vantoro {

class SpriteAtlas {
public:
    struct Slot {
        SDL_Texture* texture = nullptr;  // null when the sprite could not be made
        SDL_Rect src{};
    };

    // The renderer must outlive the atlas.
    explicit SpriteAtlas(SDL_Renderer* renderer);

    // The sprite, made on first use.
    [[nodiscard]] Slot find(const ShapeSpriteKey& key);
    // How often the atlas, at its largest, filled up and started over; sprites then are made again as they
    // are drawn.
    [[nodiscard]] int resets() const { return resets_; }
    // The side of the texture now, 0 before the first sprite.
    [[nodiscard]] int side() const { return texture_ ? side_ : 0; }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };

    bool makeTexture(int side);
    std::optional<SDL_Rect> place(int w, int h);
    std::optional<SDL_Rect> makeRoom(int w, int h);
    Slot standalone(const ShapeSpriteKey& key, SDL_Surface* picture);

    SDL_Renderer* renderer_;
    int side_ = 0;
    int maxSide_ = 0;
    bool textureFailed_ = false;
    TexturePtr texture_;
    std::unordered_map<ShapeSpriteKey, SDL_Rect, ShapeSpriteKeyHash> slots_;
    std::vector<Shelf> shelves_;
    LruCache<ShapeSpriteKey, TexturePtr, ShapeSpriteKeyHash> own_{64};
    int resets_ = 0;
    bool warnedOversize_ = false;
};

}  // namespace vantoro
