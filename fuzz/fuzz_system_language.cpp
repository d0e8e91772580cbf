// languageFromLocale on arbitrary locale names: the answer is a value of the enumeration whose name is a
// real text, and letter case never changes it.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/device/system_language.h"

namespace {

using vantoro::SystemLanguage;
using vantoro::fuzz::require;

std::string withCase(std::string_view text, int (*change)(int)) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view locale(reinterpret_cast<const char*>(data), size);
    const SystemLanguage language = vantoro::languageFromLocale(locale);
    require(static_cast<std::uint8_t>(language) <= static_cast<std::uint8_t>(SystemLanguage::Unknown),
            "a language outside the enumeration");
    const std::string_view name = vantoro::languageName(language);
    require(!name.empty(), "a language without a name");
    require((language == SystemLanguage::Unknown) == (name == "Unknown"), "a known language named Unknown");
    require(vantoro::languageFromLocale(withCase(locale, std::toupper)) == language &&
                vantoro::languageFromLocale(withCase(locale, std::tolower)) == language,
            "letter case changes the language");
    return 0;
}
