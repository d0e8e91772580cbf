/*
 * Looks up the installed font file of each family through a fontconfig library opened with dlopen.
 * findFontFiles gets the bound functions from fontconfig(), loads one configuration for the whole
 * call, runs matchFile for each family against it and then destroys it. The answer keeps the order
 * and length of the request, with "" where nothing fits.
 */
#include "platform/backends/sdl/font_lookup.h"

#include <dlfcn.h>

#include <optional>

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

// The part of fontconfig a lookup uses, bound from the library at run time.
struct Fontconfig {
    // decltype only takes the type from the header's declaration and never uses the symbol, so
    // these members create no link-time need for the library.
    decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
    decltype(&FcConfigDestroy) configDestroy = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcStrCmpIgnoreCase) strCmpIgnoreCase = nullptr;
};

// The cast target is deduced from the member passed in, so a pointer always gets the signature
// fontconfig's header declares.
template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loaded on the first lookup and kept for the process, like a linked library; null when it is missing.
const Fontconfig* fontconfig() {
    // A static local is initialised once, so a failed load is remembered too: later lookups get
    // null without trying or logging again.
    static const std::optional<Fontconfig> loaded = []() -> std::optional<Fontconfig> {
        void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            spdlog::error("fontconfig could not be loaded: {}", ::dlerror());
            return std::nullopt;
        }
        Fontconfig fc;
        if (bind(library, "FcInitLoadConfigAndFonts", fc.initLoadConfigAndFonts) &&
            bind(library, "FcConfigDestroy", fc.configDestroy) &&
            bind(library, "FcConfigSubstitute", fc.configSubstitute) &&
            bind(library, "FcDefaultSubstitute", fc.defaultSubstitute) && bind(library, "FcFontMatch", fc.fontMatch) &&
            bind(library, "FcPatternCreate", fc.patternCreate) &&
            bind(library, "FcPatternDestroy", fc.patternDestroy) &&
            bind(library, "FcPatternAddString", fc.patternAddString) &&
            bind(library, "FcPatternGetString", fc.patternGetString) &&
            bind(library, "FcStrCmpIgnoreCase", fc.strCmpIgnoreCase))
            return fc;
        // dlerror is read before dlclose, which could replace the message.
        spdlog::error("fontconfig lacks a function it should have: {}", ::dlerror());
        ::dlclose(library);
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// A font may carry several family names, so they are tried by index until fontconfig reports no
// further one.
bool hasFamily(const Fontconfig& fc, FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; fc.patternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (fc.strCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

std::string matchFile(const Fontconfig& fc, FcConfig* config, const std::string& family) {
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.configSubstitute(config, pattern, FcMatchPattern);
    // FcFontMatch gives correct results only after both substitutions have been applied to the
    // pattern.
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = fc.fontMatch(config, pattern, &result);
    fc.patternDestroy(pattern);
    if (!font) return {};
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the font pattern, so it is copied into `file` before the pattern is
    // destroyed.
    if (hasFamily(fc, font, family) && fc.patternGetString(font, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    fc.patternDestroy(font);
    return file;
}

}  // namespace

std::vector<std::string> findFontFiles(const std::vector<std::string>& families) {
    // Sized up front, so the early return below still gives one "" per family.
    std::vector<std::string> files(families.size());
    const Fontconfig* fc = fontconfig();
    FcConfig* config = fc ? fc->initLoadConfigAndFonts() : nullptr;
    if (!config) {
        spdlog::error("fontconfig could not load its configuration; no text will be drawn");
        return files;
    }
    for (std::size_t i = 0; i < families.size(); ++i) files[i] = matchFile(*fc, config, families[i]);
    fc->configDestroy(config);
    return files;
}

}  // namespace vantoro
