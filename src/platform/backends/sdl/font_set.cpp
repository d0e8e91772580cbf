/*
 * Measures and renders a line of text by cutting it into runs, each drawn in one font. The
 * constructor fills faces_ from the cache or the lookup; slotsAt then gives the slots of a pixel
 * size and fontAt opens a face there on first need. width and render both go through splitRuns,
 * which leaves its result in runs_, so that the measured and drawn runs agree. runs_ and runText_
 * are scratch space overwritten by each call, so one FontSet can't serve two calls at once.
 */
#include "platform/backends/sdl/font_set.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/backends/sdl/font_file_cache.h"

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
    // The last continuation byte must lie inside the text. A three-byte lead at 0 in a text of two
    // bytes gives 0 + 2 >= 2, so it reads as U+FFFD and `i` moves to 1.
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
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives
        // U+00E9, and `i` moves on by 2.
        cp = cp << 6 | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::vector<std::string> fontFamilies(const std::string& assetsDir) {
    if (assetsDir.empty()) return defaultFamilies();
    const std::string path = assetsDir + "/fonts.json";
    std::ifstream in(path);
    if (!in) return defaultFamilies();
    // With exceptions off, bad JSON comes back as a discarded value and ends in the same warning
    // as a file without usable names. A file that can't be opened falls back silently above.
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

FontSet::FontSet(std::vector<std::string> families, FontFileLookup lookup)
    : families_(std::move(families)), lookup_(std::move(lookup)), cache_(fontFileCachePath()) {
    if (auto cached = readFontFileCache(cache_, families_)) {
        filesFromCache_ = true;
        useFiles(*cached);
    } else {
        lookUpAndCache();
    }
}

bool FontSet::empty() const {
    return std::ranges::all_of(faces_, [](const Face& face) { return face.file.empty(); });
}

// Rebuilds faces_ with one entry per family in the same order, which is what lets a slot index
// stand for a face. A lookup that returns too few files is padded with "". A family without a file
// starts as openFailed, so fontAt never tries to open it.
void FontSet::useFiles(const std::vector<std::string>& files) {
    faces_.clear();
    for (std::size_t i = 0; i < families_.size(); ++i) {
        const std::string file = i < files.size() ? files[i] : std::string();
        if (file.empty()) spdlog::warn("font \"{}\" is not installed; text that needs it is not drawn", families_[i]);
        faces_.push_back({families_[i], file, file.empty()});
    }
}

void FontSet::lookUpAndCache() {
    // Cleared before anything else, so fontAt can start a fresh lookup at most once: the files it
    // then sees no longer come from the cache.
    filesFromCache_ = false;
    const auto files = lookup_(families_);
    useFiles(files);
    // With a family missing the next start looks again, so a font installed meanwhile is found.
    if (std::ranges::none_of(files, [](const std::string& f) { return f.empty(); }) &&
        !writeFontFileCache(cache_, families_, files) && !cache_.empty())
        spdlog::debug("could not write the font cache {}", cache_.string());
}

// Asking for a size marks it as most recently used. bySize_ holds 12 sizes, so a thirteenth drops
// the least recently used one with its slots; don't keep the reference across a call for another
// size.
FontSet::Slots& FontSet::slotsAt(int sizePx) {
    if (auto* slots = bySize_.find(sizePx)) return *slots;
    return bySize_.insert(sizePx, Slots(faces_.size()));
}

TTF_Font* FontSet::fontAt(Slots& slots, std::size_t face, int sizePx) {
    Slot& slot = slots[face];
    if (slot.tried) return slot.font.get();
    // Set before the attempt, so a face is tried once per size entry whether or not it opens.
    slot.tried = true;
    if (faces_[face].openFailed) return nullptr;
    slot.font.reset(TTF_OpenFont(faces_[face].file.c_str(), sizePx));
    if (!slot.font && filesFromCache_) {
        // The cache named a file that is there but no longer a font this machine opens: trust fontconfig.
        spdlog::info("font file {} from the cache did not open; looking the fonts up again", faces_[face].file);
        // A copy, because lookUpAndCache clears and refills faces_.
        const std::string stale = faces_[face].file;
        // Fonts already open stay open: the faces keep their places, so every slot still means its face.
        lookUpAndCache();
        if (!faces_[face].openFailed && faces_[face].file != stale)
            slot.font.reset(TTF_OpenFont(faces_[face].file.c_str(), sizePx));
    }
    // After a fresh lookup the face may already be marked as not installed, and useFiles has
    // logged that. Otherwise the failure is recorded for the face, so other sizes don't try the
    // file again.
    if (!slot.font && !faces_[face].openFailed) {
        faces_[face].openFailed = true;
        spdlog::error("font \"{}\" ({}) could not be opened: {}", faces_[face].family, faces_[face].file,
                      TTF_GetError());
    }
    return slot.font.get();
}

std::size_t FontSet::faceWith(char32_t codePoint, Slots& slots, int sizePx) {
    for (std::size_t f = 0; f < faces_.size(); ++f) {
        TTF_Font* font = fontAt(slots, f, sizePx);
        if (font && TTF_GlyphIsProvided32(font, codePoint)) return f;
    }
    return faces_.size();
}

bool FontSet::provides(char32_t codePoint, int sizePx) {
    return faceWith(codePoint, slotsAt(sizePx), sizePx) < faces_.size();
}

// Fills runs_ with byte ranges that follow each other without gaps. If face 0 has a, b and c and
// only face 1 has a three-byte character X, "abXc" becomes face 0 for 0-2, face 1 for 2-5 and face
// 0 for 5-6.
void FontSet::splitRuns(std::string_view utf8, Slots& slots, int sizePx) {
    runs_.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t begin = i;
        const char32_t cp = decodeUtf8(utf8, i);
        std::size_t chosen = faceWith(cp, slots, sizePx);
        // A character no font has stays in the run it falls in, or starts one in the first font that
        // opened; either shows its missing-glyph box.
        if (chosen == faces_.size() && !runs_.empty()) chosen = runs_.back().font;
        // faceWith has just tried every face at this size, so firstOpened needs only to look at
        // the slots. No font at all leaves runs_ empty.
        if (chosen == faces_.size()) chosen = firstOpened(slots);
        if (chosen == faces_.size()) return;
        if (!runs_.empty() && runs_.back().font == chosen)
            runs_.back().end = i;
        else
            runs_.push_back({chosen, begin, i});
    }
}

std::size_t FontSet::firstOpened(const Slots& slots) const {
    std::size_t f = 0;
    while (f < slots.size() && !slots[f].font) ++f;
    return f;
}

int FontSet::width(std::string_view utf8, int sizePx) {
    if (utf8.empty() || empty() || sizePx <= 0) return 0;
    auto& slots = slotsAt(sizePx);
    splitRuns(utf8, slots, sizePx);
    int total = 0;
    for (const auto& run : runs_) {
        // SDL_ttf takes a zero-terminated string, which a slice of a view is not; reusing runText_
        // saves an allocation for most runs.
        runText_.assign(utf8.substr(run.begin, run.end - run.begin));
        int w = 0;
        if (TTF_SizeUTF8(slots[run.font].font.get(), runText_.c_str(), &w, nullptr) == 0) total += w;
    }
    return total;
}

SurfacePtr FontSet::render(std::string_view utf8, int sizePx, SDL_Color colour) {
    if (utf8.empty() || empty() || sizePx <= 0) return nullptr;
    auto& slots = slotsAt(sizePx);
    splitRuns(utf8, slots, sizePx);
    if (runs_.empty()) return nullptr;

    std::vector<SurfacePtr> pieces;
    int width = 0;
    int ascent = 0;
    for (const auto& run : runs_) {
        runText_.assign(utf8.substr(run.begin, run.end - run.begin));
        TTF_Font* font = slots[run.font].font.get();
        pieces.emplace_back(TTF_RenderUTF8_Blended(font, runText_.c_str(), colour));
        // A failed piece stays in the list as null, so pieces[k] still belongs to runs_[k].
        if (!pieces.back()) continue;
        width += pieces.back()->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
    }
    if (pieces.size() == 1) return std::move(pieces.front());

    int height = 0;
    // Pieces share a baseline, so each is lowered by the difference between the largest ascent and
    // its own. With ascents 20 and 24 and heights 25 and 30, the first sits at y 4 and ends at 29,
    // the second at 0 and ends at 30, so the line is 30 high.
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k])
            height = std::max(height, ascent - TTF_FontAscent(slots[runs_[k].font].font.get()) + pieces[k]->h);
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!line) return nullptr;
    SDL_Rect at{0, 0, 0, 0};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k]) continue;
        // Copies colour and alpha unchanged. Blending onto the transparent line would multiply the
        // colour by its alpha and darken the soft edges of the glyphs.
        SDL_SetSurfaceBlendMode(pieces[k].get(), SDL_BLENDMODE_NONE);
        at.y = ascent - TTF_FontAscent(slots[runs_[k].font].font.get());
        SDL_BlitSurface(pieces[k].get(), nullptr, line.get(), &at);
        at.x += pieces[k]->w;
    }
    return line;
}

}  // namespace vantoro
