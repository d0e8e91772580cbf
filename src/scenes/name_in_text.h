// Which of the two players' names a text shows, so a label too wide for its room can shorten the name
// and keep the rest of the sentence.
#pragma once

#include <string_view>

namespace vantoro {

// The longer of the two names the text contains, or nothing when it contains neither.
[[nodiscard]] std::string_view playerNameIn(std::string_view text);

}  // namespace vantoro
