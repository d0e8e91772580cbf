// The interface's texts in the nine languages a player can store, looked up by their English wording.
// Scenes translate as they build, so a new language shows once the scene is built again.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vantoro::texts {

// The nine stored language keys, spelt as they are stored ("japenese" included).
[[nodiscard]] std::span<const std::string_view> languageKeys();
// The language the interface speaks from now on; an unknown key or none means English.
void useLanguage(std::string_view key);
[[nodiscard]] std::string_view language();
// `english` in the language in use; the English text itself when the table has no row for it.
[[nodiscard]] std::string tr(std::string_view english);
// The same with each "{}" of the translated text replaced by the next of `args`, in order: a row is
// looked up by its English wording with the "{}" left in ("{}'s turn").
[[nodiscard]] std::string tr(std::string_view english, std::initializer_list<std::string_view> args);
// `english` in the given language, the same way.
[[nodiscard]] std::string translate(std::string_view english, std::string_view languageKey);

}  // namespace vantoro::texts
