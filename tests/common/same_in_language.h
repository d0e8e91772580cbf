// The few texts a language writes just as English does, so a translation equal to its English is no
// oversight there.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vantoro::texts_test {

inline bool sameInLanguage(std::string_view english, std::string_view language) {
    struct Same {
        std::string_view english;
        std::string_view languages;  // the keys, each followed by a space
    };
    static constexpr std::array<Same, 6> kSame = {{
        {"OK", "france japenese portuguese italian german "},
        {"Menu", "france portuguese italian "},
        {"Privacy", "italian "},
        {"CPU", "france japenese portuguese italian korean german spanish "},
        {"CPU · {}", "france japenese portuguese italian korean german spanish "},
        // The two players' names and scores.
        {"{} {} – {} {}", "france russian japenese portuguese italian korean german spanish "},
    }};
    const auto* entry = std::find_if(kSame.begin(), kSame.end(), [&](const Same& e) { return e.english == english; });
    if (entry == kSame.end() || language.empty()) return false;
    for (auto at = entry->languages.find(language); at != std::string_view::npos;
         at = entry->languages.find(language, at + 1))
        if ((at == 0 || entry->languages[at - 1] == ' ') && entry->languages[at + language.size()] == ' ') return true;
    return false;
}

}  // namespace vantoro::texts_test
