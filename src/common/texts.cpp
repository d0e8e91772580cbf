/*
 * Looks interface texts up by their English wording in the language last chosen. useLanguage sets
 * one key for the whole process, both forms of tr read it, and translate does the lookup. A key's
 * place in kKeys is also its column in a table row, so the two orders have to match.
 */
#include "common/texts.h"

#include <algorithm>
#include <array>

#include "common/text_table.h"

namespace vantoro::texts {

namespace {

constexpr std::array<std::string_view, 9> kKeys = {"english", "france", "russian", "japenese", "portuguese",
                                                   "italian", "korean", "german",  "spanish"};

std::string& current() {
    static std::string key = "english";
    return key;
}

}  // namespace

std::span<const std::string_view> languageKeys() { return kKeys; }

void useLanguage(std::string_view key) {
    current() = std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end() ? std::string(key) : "english";
}

// The view points into the current key, so it must not be kept across a call of useLanguage.
std::string_view language() { return current(); }

std::string tr(std::string_view english) { return translate(english, current()); }

std::string tr(std::string_view english, std::initializer_list<std::string_view> args) {
    const std::string pattern = tr(english);
    std::string out;
    std::size_t from = 0;
    for (std::string_view arg : args) {
        // The search goes on in the pattern, past the last place, so a "{}" inside an argument
        // stays as it is. Surplus arguments are dropped and surplus places stay in the text.
        const auto at = pattern.find("{}", from);
        if (at == std::string::npos) break;
        out.append(pattern, from, at - from).append(arg);
        from = at + 2;
    }
    return out.append(pattern, from);
}

std::string translate(std::string_view english, std::string_view languageKey) {
    const auto column = std::find(kKeys.begin(), kKeys.end(), languageKey);
    // English is column 0 and needs no lookup.
    if (column == kKeys.begin() || column == kKeys.end()) return std::string(english);
    const auto index = static_cast<std::size_t>(column - kKeys.begin());
    for (const TextRow& row : textTable())
        if (row[0] == english) return std::string(row[index].empty() ? english : row[index]);
    return std::string(english);
}

}  // namespace vantoro::texts
