/*
 * Turns a locale name into a SystemLanguage and a SystemLanguage into its English name. Both
 * directions search one table, whose rows pair a language code with its value and name. Chinese
 * takes a path of its own in each direction, because its code alone does not settle the script.
 * Whatever finds no match comes out as Unknown.
 */
#include "platform/device/system_language.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace vantoro {
namespace {

// One code for one language; a language with several codes, such as Norwegian under nb, nn and no,
// has a row for each.
struct LanguageEntry {
    std::string_view code;  // ISO 639-1, lower case
    SystemLanguage language;
    // Rows of the same language must carry the same name, since languageName() answers from the
    // first that matches.
    std::string_view name;
};

// Chinese is missing: its script depends on the region, see chineseFor().
constexpr std::array kLanguages{
    LanguageEntry{"af", SystemLanguage::Afrikaans, "Afrikaans"},
    LanguageEntry{"ar", SystemLanguage::Arabic, "Arabic"},
    LanguageEntry{"eu", SystemLanguage::Basque, "Basque"},
    LanguageEntry{"be", SystemLanguage::Belarusian, "Belarusian"},
    LanguageEntry{"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    LanguageEntry{"ca", SystemLanguage::Catalan, "Catalan"},
    LanguageEntry{"hr", SystemLanguage::Croatian, "Croatian"},
    LanguageEntry{"cs", SystemLanguage::Czech, "Czech"},
    LanguageEntry{"da", SystemLanguage::Danish, "Danish"},
    LanguageEntry{"nl", SystemLanguage::Dutch, "Dutch"},
    LanguageEntry{"en", SystemLanguage::English, "English"},
    LanguageEntry{"et", SystemLanguage::Estonian, "Estonian"},
    LanguageEntry{"fo", SystemLanguage::Faroese, "Faroese"},
    LanguageEntry{"fi", SystemLanguage::Finnish, "Finnish"},
    LanguageEntry{"fr", SystemLanguage::French, "French"},
    LanguageEntry{"de", SystemLanguage::German, "German"},
    LanguageEntry{"el", SystemLanguage::Greek, "Greek"},
    LanguageEntry{"he", SystemLanguage::Hebrew, "Hebrew"},
    LanguageEntry{"iw", SystemLanguage::Hebrew, "Hebrew"},
    LanguageEntry{"hi", SystemLanguage::Hindi, "Hindi"},
    LanguageEntry{"hu", SystemLanguage::Hungarian, "Hungarian"},
    LanguageEntry{"is", SystemLanguage::Icelandic, "Icelandic"},
    LanguageEntry{"id", SystemLanguage::Indonesian, "Indonesian"},
    LanguageEntry{"in", SystemLanguage::Indonesian, "Indonesian"},
    LanguageEntry{"it", SystemLanguage::Italian, "Italian"},
    LanguageEntry{"ja", SystemLanguage::Japanese, "Japanese"},
    LanguageEntry{"ko", SystemLanguage::Korean, "Korean"},
    LanguageEntry{"lv", SystemLanguage::Latvian, "Latvian"},
    LanguageEntry{"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    LanguageEntry{"ms", SystemLanguage::Malay, "Malay"},
    LanguageEntry{"nb", SystemLanguage::Norwegian, "Norwegian"},
    LanguageEntry{"nn", SystemLanguage::Norwegian, "Norwegian"},
    LanguageEntry{"no", SystemLanguage::Norwegian, "Norwegian"},
    LanguageEntry{"fa", SystemLanguage::Persian, "Persian"},
    LanguageEntry{"pl", SystemLanguage::Polish, "Polish"},
    LanguageEntry{"pt", SystemLanguage::Portuguese, "Portuguese"},
    LanguageEntry{"ro", SystemLanguage::Romanian, "Romanian"},
    LanguageEntry{"ru", SystemLanguage::Russian, "Russian"},
    LanguageEntry{"sr", SystemLanguage::Serbian, "Serbian"},
    LanguageEntry{"sk", SystemLanguage::Slovak, "Slovak"},
    LanguageEntry{"sl", SystemLanguage::Slovenian, "Slovenian"},
    LanguageEntry{"es", SystemLanguage::Spanish, "Spanish"},
    LanguageEntry{"sv", SystemLanguage::Swedish, "Swedish"},
    LanguageEntry{"th", SystemLanguage::Thai, "Thai"},
    LanguageEntry{"tr", SystemLanguage::Turkish, "Turkish"},
    LanguageEntry{"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    LanguageEntry{"vi", SystemLanguage::Vietnamese, "Vietnamese"},
};

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values other than EOF, which a
    // plain char above 127 can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Taiwan, Hong Kong and Macau write traditional characters, as does a locale that names the script.
SystemLanguage chineseFor(std::string_view rest) {
    // `rest` starts at the separator, so "zh_TW.UTF-8" arrives as "_TW.UTF-8" and matches "_tw"
    // once lowered, while "zh-Hant" matches "hant". With no mark found, as for a bare "zh", the
    // answer is simplified.
    const std::string r = lowered(rest);
    for (std::string_view mark : {"_tw", "_hk", "_mo", "hant"})
        if (r.find(mark) != std::string::npos) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
    switch (language) {
        // These three have no row in kLanguages, so they are named here; a new language needs only
        // a table row.
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Unknown: return "Unknown";
        default: break;
    }
    for (const auto& entry : kLanguages)
        if (entry.language == language) return entry.name;
    return "Unknown";
}

SystemLanguage languageFromLocale(std::string_view locale) {
    // The code ends at the first separator, so "pt_BR.UTF-8" gives "pt" and Portuguese. Without a
    // separator `end` is npos and the whole text is the code.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string code = lowered(locale.substr(0, end));
    // The npos test is needed because substr() throws when it starts past the end of the text.
    if (code == "zh") return chineseFor(end == std::string_view::npos ? "" : locale.substr(end));
    // The whole code must match, so a longer one such as "fil" is not taken for "fi". An empty
    // locale or "C" matches no row and gives Unknown.
    for (const auto& entry : kLanguages)
        if (entry.code == code) return entry.language;
    return SystemLanguage::Unknown;
}

}  // namespace vantoro
