#include "ads/prompts/claim_prompt_texts.h"

#include <array>

namespace vantoro {

namespace {

struct Row {
    std::string_view key;
    ClaimPromptTexts texts;
};

// The keys are the stored values as they have always been spelt, "japenese" included. The claim control
// says "collect" (never a bill or a legal claim). Accented letters are single precomposed characters; the
// Japanese heading ends in the full-width exclamation mark; the notice of a claim not saved breaks with an
// em dash in every language.
constexpr std::array<Row, 9> kRows = {{
    {"english", {"You have received", "Rewards!", "Claim", "Could not save — try again"}},
    {"france", {"Vous avez reçu", "Récompenses !", "Récupérer", "Enregistrement impossible — réessayez"}},
    {"russian", {"Вы получили", "Награды!", "Забрать", "Не удалось сохранить — попробуйте снова"}},
    {"japenese", {"受け取りました", "報酬！", "受け取る", "保存できませんでした — もう一度お試しください"}},
    {"portuguese", {"Você recebeu", "Recompensas!", "Resgatar", "Não foi possível salvar — tente novamente"}},
    {"italian", {"Hai ricevuto", "Ricompense!", "Riscuoti", "Impossibile salvare — riprova"}},
    {"korean", {"받았습니다", "보상!", "받기", "저장하지 못했습니다 — 다시 시도하세요"}},
    {"german", {"Du hast erhalten", "Belohnung!", "Abholen", "Speichern fehlgeschlagen — erneut versuchen"}},
    {"spanish", {"Has recibido", "¡Recompensas!", "Recoger", "No se pudo guardar — inténtalo de nuevo"}},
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
