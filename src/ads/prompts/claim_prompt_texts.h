// The claim prompt's texts in each language the player can have stored, by the stored key.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantoro {

struct ClaimPromptTexts {
    std::string_view received;  // first line: that something was received
    std::string_view heading;   // second line: the heading that names the reward
    std::string_view claim;     // caption of the claim control
    std::string_view notSaved;  // shown when a claim could not be saved and is still to be made
};

// The texts for a stored "language_select" value, matched exactly (case included); none for any other value.
[[nodiscard]] std::optional<ClaimPromptTexts> claimPromptTexts(std::string_view languageKey);

// Every key that has texts, in the table's order.
[[nodiscard]] std::vector<std::string_view> claimPromptLanguageKeys();

}  // namespace vantoro
