#include "ads/prompts/claim_prompt_texts.h"

#include <array>

namespace vantoro {

namespace {

struct Row {
    std::string_view key;
    ClaimPromptTexts texts;
};

// The keys are the stored values as they have always been spelt, "japenese" included. Accented letters are
// single precomposed characters; the Japanese heading ends in the full-width exclamation mark.
constexpr std::array<Row, 9> kRows = {{
    {"english", {"You have received", "Rewards!", "Claim"}},
    {"france", {"Vous avez reçu", "Récompenses!", "revendication"}},
    {"russian", {"Вы получили", "Награды!", "Запрос"}},
    {"japenese", {"あなたは受け取った", "報酬！", "請求"}},
    {"portuguese", {"Você recebeu", "Recompensas!", "reivindicação"}},
    {"italian", {"Hai ricevuto", "Premi!", "Richiesta"}},
    {"korean", {"당신은 받았습니다", "보상!", "청구"}},
    {"german", {"Du hast erhalten", "Belohnt!", "Anspruch"}},
    {"spanish", {"Has recibido", "recompensas!", "Reclamación"}},
}};

}  // namespace

std::optional<ClaimPromptTexts> claimPromptTexts(std::string_view languageKey) {
    for (const Row& row : kRows)
        if (row.key == languageKey) return row.texts;
    return std::nullopt;
}

std::vector<std::string_view> claimPromptLanguageKeys() {
    std::vector<std::string_view> keys;
    for (const Row& row : kRows) keys.push_back(row.key);
    return keys;
}

}  // namespace vantoro
