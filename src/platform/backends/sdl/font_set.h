// The fonts text is drawn with: families found through fontconfig (or the cache of an earlier run's
// answer), opened per pixel size, and a line of text rendered with per-glyph fallback (each character in
// the first font that has it). A fallback font is opened only once a character needs it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/sdl/font_lookup.h"
#include "platform/backends/sdl/lru_cache.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

// The families in the order they are tried: <assetsDir>/fonts.json ("families"), else the built-in pair.
[[nodiscard]] std::vector<std::string> fontFamilies(const std::string& assetsDir);

// Turns families into their files as findFontFiles does; tests hand in one that counts its calls.
using FontFileLookup = std::function<std::vector<std::string>(const std::vector<std::string>&)>;

class FontSet {
public:
    // Takes the families' files from the cache (fontFileCachePath) when it still holds, else looks them up
    // and caches the answer; a missing family is logged by name. A cached file that will not open means
    // looking everything up again. Needs TTF_Init.
    explicit FontSet(std::vector<std::string> families, FontFileLookup lookup = findFontFiles);

    // No family has an installed file.
    [[nodiscard]] bool empty() const;
    // The text on a transparent ARGB surface, one line at the size in pixels; null when nothing could be drawn.
    [[nodiscard]] SurfacePtr render(std::string_view utf8, int sizePx, SDL_Color colour = {255, 255, 255, 255});
    // The width in pixels `render` gives the text, without drawing it.
    [[nodiscard]] int width(std::string_view utf8, int sizePx);
    // Whether some font in the set has a glyph for the code point.
    [[nodiscard]] bool provides(char32_t codePoint, int sizePx);

private:
    // One per family, in order; a family with no file (not installed) or whose file failed to open is skipped.
    struct Face {
        std::string family;
        std::string file;
        bool openFailed = false;
    };
    // A face at one size, opened when first needed.
    struct Slot {
        FontPtr font;
        bool tried = false;
    };
    using Slots = std::vector<Slot>;
    struct Run {
        std::size_t font;
        std::size_t begin;
        std::size_t end;
    };

    void useFiles(const std::vector<std::string>& files);
    void lookUpAndCache();
    Slots& slotsAt(int sizePx);
    TTF_Font* fontAt(Slots& slots, std::size_t face, int sizePx);
    // The first face with the glyph, opening faces in order until one has it; faces_.size() when none does.
    std::size_t faceWith(char32_t codePoint, Slots& slots, int sizePx);
    [[nodiscard]] std::size_t firstOpened(const Slots& slots) const;
    void splitRuns(std::string_view utf8, Slots& slots, int sizePx);

    std::vector<std::string> families_;
    FontFileLookup lookup_;
    std::filesystem::path cache_;
    bool filesFromCache_ = false;
    std::vector<Face> faces_;
    LruCache<int, Slots> bySize_{12};
    std::vector<Run> runs_;
    std::string runText_;
};

}  // namespace vantoro
