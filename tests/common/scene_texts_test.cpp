// Each scene as it is built in each of the nine languages: every text on its labels and buttons, shown or
// hidden, is a row of the table in English and its translation elsewhere, and it fits the box it is
// drawn in with the game's own fonts.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/prompts/claim_prompt_texts.h"
#include "common/preferences.h"
#include "common/same_in_language.h"
#include "common/text_table.h"
#include "common/texts.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/scenes.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"

namespace vantoro::texts_test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kScenes[] = {"startup", "home", "game"};

struct Shown {
    std::string where;  // the object's path and the field
    std::string text;
    float fontSize = 0;  // 0 when the text is not drawn (a control's description)
    float width = 0;     // of its box, in design pixels at 800x480
};

std::string pathOf(const GameObject& object) {
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

// Every widget text of `scene` as built with `language` stored, in the order the scene creates them.
std::vector<Shown> shownTexts(std::string_view scene, std::string_view language) {
    HeadlessBackend backend({800, 480}, kFrame);
    MemorySettings settings;
    settings.setString(preferences::kLanguage, std::string(language));
    SandboxAdNetworks ads;
    Engine engine(
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS}));
    registerScenes(engine);
    engine.loadScene(scene);
    std::vector<Shown> out;
    for (const GameObject* o : engine.liveObjects()) {
        if (const auto* l = o->getComponent<UiLabel>())
            out.push_back({pathOf(*o) + " text", l->text, l->fontSize, l->size.x});
        if (const auto* b = o->getComponent<UiButton>()) {
            out.push_back({pathOf(*o) + " caption", b->caption, b->fontSize, b->size.x});
            if (!b->description.empty()) out.push_back({pathOf(*o) + " description", b->description});
        }
    }
    texts::useLanguage("english");
    return out;
}

bool isRow(std::string_view english) {
    const auto rows = texts::textTable();
    return std::any_of(rows.begin(), rows.end(), [&](const texts::TextRow& row) { return row[0] == english; });
}

// Texts that are no words of the interface: numbers and marks, the game's name and the coin's letter,
// and each language's name as its own speakers write it, which the settings show in every language.
// The claim prompt's words come from its own table when it opens.
bool needsNoRow(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); })) return true;
    if (text == "Vantoro" || text == "V") return true;
    constexpr std::string_view kLanguageNames[] = {"English",  "Français", "Русский", "日本語", "Português",
                                                   "Italiano", "한국어",   "Deutsch", "Español"};
    if (std::find(std::begin(kLanguageNames), std::end(kLanguageNames), text) != std::end(kLanguageNames)) return true;
    const auto claim = claimPromptTexts("english");
    return text == claim->received || text == claim->heading || text == claim->claim || text == claim->notSaved;
}

TEST(SceneTexts, EveryTextIsARowAndShowsTranslated) {
    for (const std::string_view scene : kScenes) {
        SCOPED_TRACE(scene);
        const std::vector<Shown> english = shownTexts(scene, "english");
        ASSERT_GT(english.size(), 3u);
        for (const Shown& s : english)
            EXPECT_TRUE(s.text.empty() || needsNoRow(s.text) || isRow(s.text)) << s.where << ": " << s.text;

        for (const std::string_view language : texts::languageKeys().subspan(1)) {
            SCOPED_TRACE(language);
            const std::vector<Shown> translated = shownTexts(scene, language);
            ASSERT_EQ(translated.size(), english.size());
            for (std::size_t i = 0; i < english.size(); ++i) {
                const Shown& en = english[i];
                const Shown& shown = translated[i];
                ASSERT_EQ(shown.where, en.where);
                if (needsNoRow(en.text)) {
                    EXPECT_EQ(shown.text, en.text) << shown.where;
                    continue;
                }
                EXPECT_EQ(shown.text, texts::translate(en.text, language)) << shown.where;
                EXPECT_TRUE(shown.text != en.text || sameInLanguage(en.text, language))
                    << shown.where << " left in English: " << en.text;
            }
        }
    }
}

// A translation may run as wide as its English does, which the layout was made for, or fill its box.
TEST(SceneTexts, EveryTranslationFitsWhereItsEnglishDoes) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    auto widthOf = [&](const Shown& s) { return fonts.width(s.text, s.fontSize); };
    for (const std::string_view scene : kScenes) {
        SCOPED_TRACE(scene);
        const std::vector<Shown> english = shownTexts(scene, "english");
        for (const std::string_view language : texts::languageKeys().subspan(1)) {
            SCOPED_TRACE(language);
            const std::vector<Shown> translated = shownTexts(scene, language);
            ASSERT_EQ(translated.size(), english.size());
            for (std::size_t i = 0; i < english.size(); ++i) {
                const Shown& shown = translated[i];
                if (shown.fontSize == 0 || shown.text == english[i].text) continue;
                const float room = std::max(shown.width, widthOf(english[i]));
                EXPECT_LE(widthOf(shown), room) << shown.where << ": " << shown.text;
            }
        }
    }
}

}  // namespace
}  // namespace vantoro::texts_test
