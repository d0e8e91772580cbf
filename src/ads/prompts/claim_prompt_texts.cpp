#include "ads/prompts/claim_prompt_texts.h"

#include <array>

namespace vantoro {

namespace {

struct Row {
    std::string_view key;
    ClaimPromptTexts texts;
};

// The keys are the stored values as they have always been spelt, "japenese" included. Accented letters are
// single precomposed characters; the Japanese heading ends in the full-width exclamation mark; the notice
// of a claim not saved breaks with an em dash in every language.
constexpr std::array<Row, 9> kRows = {{
    {"english", {"You have received", "Rewards!", "Claim", "Could not save — try again"}},
    {"france", {"Vous avez reçu", "Récompenses!", "revendication", "Enregistrement impossible — réessayez"}},
    {"russian", {"Вы получили", "Награды!", "Запрос", "Не удалось сохранить — попробуйте снова"}},
    {"japenese", {"あなたは受け取った", "報酬！", "請求", "保存できませんでした — もう一度お試しください"}},
    {"portuguese", {"Você recebeu", "Recompensas!", "reivindicação", "Não foi possível salvar — tente novamente"}},
    {"italian", {"Hai ricevuto", "Premi!", "Richiesta", "Impossibile salvare — riprova"}},
    {"korean", {"당신은 받았습니다", "보상!", "청구", "저장하지 못했습니다 — 다시 시도하세요"}},
    {"german", {"Du hast erhalten", "Belohnt!", "Anspruch", "Speichern fehlgeschlagen — erneut versuchen"}},
    {"spanish", {"Has recibido", "recompensas!", "Reclamación", "No se pudo guardar — inténtalo de nuevo"}},
}};

}  // namespace

std::optional<ClaimPromptTexts> claimPromptTexts(std::string_view languageKey) {
    for (const Row& row : kRows)
        if (row.key == languageKey) return row.texts;
    return std::nullopt;
}

std::vector<std::string_view> claimPromptLanguageKeys() {
    std::vector<std::string_view> keys;
    keys.reserve(std::size(kRows));
    for (const Row& row : kRows) keys.push_back(row.key);
    return keys;
}

}  // namespace vantoro
