// The system's language as the device reports it. The names of the values are the texts the app sends
// ("English", "Japanese"), so the enumeration and languageName() must stay in step.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantoro {

enum class SystemLanguage : std::uint8_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

[[nodiscard]] std::string_view languageName(SystemLanguage language);

// From a POSIX locale name such as "ja_JP.UTF-8", "pt_BR" or "de_DE@euro"; "C", "POSIX", an empty
// name and a language not listed give Unknown.
[[nodiscard]] SystemLanguage languageFromLocale(std::string_view locale);

}  // namespace vantoro
