// Every text the interface shows, one row each: English first, then the other eight languages in the
// order of texts::languageKeys(). A new text is one more row in text_table.cpp, with all nine filled in:
// the tests hold every row to that, to its "{}" places and to every scene's texts having a row.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vantoro::texts {

using TextRow = std::array<std::string_view, 9>;

[[nodiscard]] std::span<const TextRow> textTable();

}  // namespace vantoro::texts
