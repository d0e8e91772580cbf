// The fonts text is drawn with: families found through fontconfig, opened per pixel size, and a line of
// text rendered with per-glyph fallback (each character in the first font that has it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/sdl/lru_cache.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

// The families in the order they are tried: <assetsDir>/fonts.json ("families"), else the built-in pair.
[[nodiscard]] std::vector<std::string> fontFamilies(const std::string& assetsDir);

// For each family, the file of an installed font of exactly that family (case aside), or "" when there is
// none: fontconfig answers every request with its nearest font, which may be another family altogether.
[[nodiscard]] std::vector<std::string> findFontFiles(const std::vector<std::string>& families);

class FontSet {
public:
    // Looks every family up once; a missing one is logged by name. Needs TTF_Init.
    explicit FontSet(const std::vector<std::string>& families);

    [[nodiscard]] bool empty() const { return faces_.empty(); }
    // The text on a transparent ARGB surface, one line at the size in pixels; null when nothing could be drawn.
    [[nodiscard]] SurfacePtr render(std::string_view utf8, int sizePx, SDL_Color colour = {255, 255, 255, 255});
    // The width in pixels `render` gives the text, without drawing it.
    [[nodiscard]] int width(std::string_view utf8, int sizePx);
    // Whether some font in the set has a glyph for the code point.
    [[nodiscard]] bool provides(char32_t codePoint, int sizePx);

private:
    struct Face {
        std::string family;
        std::string file;
        bool openFailed = false;
    };
    struct Run {
        std::size_t font;
        std::size_t begin;
        std::size_t end;
    };

    const std::vector<FontPtr>& fontsAt(int sizePx);
    void splitRuns(std::string_view utf8, const std::vector<FontPtr>& fonts, std::vector<Run>& runs) const;

    std::vector<Face> faces_;
    LruCache<int, std::vector<FontPtr>> bySize_{12};
    std::vector<Run> runs_;
    std::string runText_;
};

}  // namespace vantoro
