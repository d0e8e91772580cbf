#include "platform/backends/sdl/font_set.h"

#include <algorithm>
#include <fstream>

#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

std::vector<std::string> defaultFamilies() { return {"DejaVu Sans", "Droid Sans Fallback"}; }

// Decodes the code point at `i` and steps past it; a malformed byte reads as U+FFFD and is skipped alone.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

std::string matchFile(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return {};
    std::string file;
    FcChar8* path = nullptr;
    if (hasFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(font);
    return file;
}

// A character no font has is drawn by the first font that opened, which shows its missing-glyph box.
std::size_t firstOpenFont(const std::vector<FontPtr>& fonts) {
    std::size_t i = 0;
    while (i < fonts.size() && !fonts[i]) ++i;
    return i;
}

}  // namespace

std::vector<std::string> fontFamilies(const std::string& assetsDir) {
    if (assetsDir.empty()) return defaultFamilies();
    const std::string path = assetsDir + "/fonts.json";
    std::ifstream in(path);
    if (!in) return defaultFamilies();
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> families;
    if (!json.is_discarded() && json.contains("families") && json["families"].is_array())
        for (const auto& f : json["families"])
            if (f.is_string()) families.push_back(f.get<std::string>());
    if (families.empty()) {
        spdlog::warn("{}: expected {{\"families\": [font family names]}}; using the built-in fonts", path);
        return defaultFamilies();
    }
    return families;
}

std::vector<std::string> findFontFiles(const std::vector<std::string>& families) {
    std::vector<std::string> files(families.size());
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        spdlog::error("fontconfig could not load its configuration; no text will be drawn");
        return files;
    }
    for (std::size_t i = 0; i < families.size(); ++i) files[i] = matchFile(config, families[i]);
    FcConfigDestroy(config);
    return files;
}

FontSet::FontSet(const std::vector<std::string>& families) {
    const auto files = findFontFiles(families);
    for (std::size_t i = 0; i < families.size(); ++i) {
        if (files[i].empty()) {
            spdlog::warn("font \"{}\" is not installed; text that needs it is not drawn", families[i]);
            continue;
        }
        faces_.push_back({families[i], files[i]});
    }
}

const std::vector<FontPtr>& FontSet::fontsAt(int sizePx) {
    if (auto* fonts = bySize_.find(sizePx)) return *fonts;
    std::vector<FontPtr> fonts;
    for (auto& face : faces_) {
        fonts.emplace_back(face.openFailed ? nullptr : TTF_OpenFont(face.file.c_str(), sizePx));
        if (!fonts.back() && !face.openFailed) {
            face.openFailed = true;
            spdlog::error("font \"{}\" ({}) could not be opened: {}", face.family, face.file, TTF_GetError());
        }
    }
    return bySize_.insert(sizePx, std::move(fonts));
}

bool FontSet::provides(char32_t codePoint, int sizePx) {
    for (const auto& font : fontsAt(sizePx))
        if (font && TTF_GlyphIsProvided32(font.get(), codePoint)) return true;
    return false;
}

void FontSet::splitRuns(std::string_view utf8, const std::vector<FontPtr>& fonts, std::vector<Run>& runs) const {
    runs.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t begin = i;
        const char32_t cp = decodeUtf8(utf8, i);
        std::size_t chosen = runs.empty() ? fonts.size() : runs.back().font;
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            if (fonts[f] && TTF_GlyphIsProvided32(fonts[f].get(), cp)) {
                chosen = f;
                break;
            }
        }
        if (chosen == fonts.size()) chosen = firstOpenFont(fonts);
        if (chosen == fonts.size()) return;
        if (!runs.empty() && runs.back().font == chosen)
            runs.back().end = i;
        else
            runs.push_back({chosen, begin, i});
    }
}

int FontSet::width(std::string_view utf8, int sizePx) {
    if (utf8.empty() || faces_.empty() || sizePx <= 0) return 0;
    const auto& fonts = fontsAt(sizePx);
    splitRuns(utf8, fonts, runs_);
    int total = 0;
    for (const auto& run : runs_) {
        runText_.assign(utf8.substr(run.begin, run.end - run.begin));
        int w = 0;
        if (TTF_SizeUTF8(fonts[run.font].get(), runText_.c_str(), &w, nullptr) == 0) total += w;
    }
    return total;
}

SurfacePtr FontSet::render(std::string_view utf8, int sizePx, SDL_Color colour) {
    if (utf8.empty() || faces_.empty() || sizePx <= 0) return nullptr;
    const auto& fonts = fontsAt(sizePx);
    splitRuns(utf8, fonts, runs_);
    if (runs_.empty()) return nullptr;

    std::vector<SurfacePtr> pieces;
    int width = 0;
    int ascent = 0;
    for (const auto& run : runs_) {
        runText_.assign(utf8.substr(run.begin, run.end - run.begin));
        TTF_Font* font = fonts[run.font].get();
        pieces.emplace_back(TTF_RenderUTF8_Blended(font, runText_.c_str(), colour));
        if (!pieces.back()) continue;
        width += pieces.back()->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
    }
    if (pieces.size() == 1) return std::move(pieces.front());

    int height = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k]) height = std::max(height, ascent - TTF_FontAscent(fonts[runs_[k].font].get()) + pieces[k]->h);
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!line) return nullptr;
    SDL_Rect at{0, 0, 0, 0};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k]) continue;
        SDL_SetSurfaceBlendMode(pieces[k].get(), SDL_BLENDMODE_NONE);
        at.y = ascent - TTF_FontAscent(fonts[runs_[k].font].get());
        SDL_BlitSurface(pieces[k].get(), nullptr, line.get(), &at);
        at.x += pieces[k]->w;
    }
    return line;
}

}  // namespace vantoro
