// Paints a DrawList onto an SDL_Renderer: a window's, or a software one drawing on a surface for screenshots.
// Shapes, text and images become cached textures (shapes in one atlas), so an ordinary frame only copies them;
// the leading commands that stay from frame to frame are copied in as one picture (SteadyLayer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/backends/sdl/font_set.h"
#include "platform/backends/sdl/lru_cache.h"
#include "platform/backends/sdl/sdl_handles.h"
#include "platform/backends/sdl/sprite_atlas.h"
#include "platform/backends/sdl/steady_layer.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class Painter {
public:
    // The renderer must outlive the painter; TTF_Init must have been called.
    Painter(SDL_Renderer* renderer, std::string assetsDir);

    // Clears to the frame's background and draws its commands in order; the caller presents.
    void paint(const DrawList& frame);
    [[nodiscard]] FontSet& fonts() { return fonts_; }
    [[nodiscard]] const SpriteAtlas& sprites() const { return sprites_; }
    [[nodiscard]] const SteadyLayer& steadyLayer() const { return steady_; }

private:
    struct TextTexture {
        TexturePtr texture;
        int w = 0;
        int h = 0;
    };
    // Text is rendered in its colour (alpha aside, which is modulated), so copies stay unmodulated.
    struct TextKey {
        std::string text;
        int size = 0;
        Uint32 rgb = 0;
    };
    struct TextKeyView {
        std::string_view text;
        int size = 0;
        Uint32 rgb = 0;
    };
    struct TextKeyHash {
        using is_transparent = void;
        std::size_t operator()(const TextKeyView& k) const {
            return (std::hash<std::string_view>{}(k.text) * 31u + static_cast<std::size_t>(k.size)) * 31u + k.rgb;
        }
        std::size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.text, k.size, k.rgb}); }
    };
    struct TextKeyEq {
        using is_transparent = void;
        static TextKeyView view(const TextKey& k) { return {k.text, k.size, k.rgb}; }
        static TextKeyView view(const TextKeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a).size == view(b).size && view(a).rgb == view(b).rgb && view(a).text == view(b).text;
        }
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Where a command paints on the screen, or nothing.
    std::optional<SDL_Rect> extent(const DrawCommand& c);
    void clear(Color background);
    void drawCommands(const DrawList& frame, std::size_t from, std::size_t to);
    void drawShape(const DrawCommand& c);
    void fillRect(const SDL_Rect& r, Color c);
    void fillRoundedRect(const SDL_Rect& r, int radius, Color c);
    void drawSprite(ShapeSprite sprite, const SDL_Rect& dst, int param, Color c);
    std::optional<std::pair<const TextTexture*, SDL_Rect>> placeText(const DrawCommand& c);
    void drawText(const DrawCommand& c);
    std::optional<SDL_FRect> imageRect(const DrawCommand& c);
    void drawImage(const DrawCommand& c);

    const TextTexture& textTexture(std::string_view text, int size, Color c);
    SDL_Texture* imageTexture(std::string_view name);
    TexturePtr upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    FontSet fonts_;
    SpriteAtlas sprites_;
    SteadyLayer steady_;
    LruCache<TextKey, TextTexture, TextKeyHash, TextKeyEq> texts_{256};
    std::unordered_map<std::string, TexturePtr, StringHash, std::equal_to<>> images_;
};

}  // namespace vantoro
