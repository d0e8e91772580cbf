// The table of texts as a whole, and the lookup: every row complete in every language, patterns that keep
// their places, and what a lookup does with a text or a language it does not know.
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/same_in_language.h"
#include "common/text_table.h"
#include "common/texts.h"
#include "game/search/levels.h"

namespace vantoro::texts_test {
namespace {

std::size_t placeholders(std::string_view text) {
    std::size_t n = 0;
    for (auto at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++n;
    return n;
}

// Leaves the language as every other test expects it.
class Texts : public ::testing::Test {
protected:
    void TearDown() override { texts::useLanguage("english"); }
};

TEST(TextTable, EveryRowIsCompleteInEveryLanguage) {
    const auto languages = texts::languageKeys();
    ASSERT_EQ(languages.size(), texts::TextRow{}.size());
    ASSERT_EQ(languages.front(), "english");
    std::set<std::string_view> seen;
    for (const texts::TextRow& row : texts::textTable()) {
        const std::string_view english = row[0];
        SCOPED_TRACE(english);
        EXPECT_FALSE(english.empty());
        EXPECT_TRUE(seen.insert(english).second) << "a second row for the same English";
        for (std::size_t i = 1; i < row.size(); ++i) {
            SCOPED_TRACE(languages[i]);
            EXPECT_FALSE(row[i].empty());
            EXPECT_EQ(placeholders(row[i]), placeholders(english));
            EXPECT_TRUE(row[i] != english || sameInLanguage(english, languages[i])) << "left in English";
        }
    }
}

TEST_F(Texts, APatternTakesItsArgumentsInOrderAndNeverLooksThemUp) {
    struct Case {
        const char* language;
        const char* english;
        std::initializer_list<std::string_view> args;
        const char* shown;
    };
    const Case cases[] = {
        {"english", "{}'s turn", {"Ann"}, "Ann's turn"},
        {"france", "{}'s turn", {"Ann"}, "Au tour de Ann"},
        {"japenese", "{}'s turn", {"Ann"}, "Annの番"},
        // A name that happens to be a text of the table is still a name.
        {"german", "{} won!", {"Play"}, "Play gewinnt!"},
        {"russian", "You {} – {} CPU", {"2", "1"}, "Вы 2 – 1 Компьютер"},
        {"korean", "Column {}: {}", {"4", "too early"}, "4열: too early"},
        // A "{}" inside an argument is shown as typed, not filled in.
        {"spanish", "{}'s turn", {"{}"}, "Turno de {}"},
        // No row: the English pattern, filled in.
        {"italian", "{} of {}", {"3", "7"}, "3 of 7"},
        // Fewer arguments than places leave the rest as they are; more are left out.
        {"english", "Column {}: {}", {"4"}, "Column 4: {}"},
        {"english", "{}'s turn", {"Ann", "Bo"}, "Ann's turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.english);
        texts::useLanguage(c.language);
        EXPECT_EQ(texts::tr(c.english, c.args), c.shown);
    }
}

TEST_F(Texts, AnUnknownTextOrLanguageShowsTheEnglish) {
    texts::useLanguage("france");
    EXPECT_EQ(texts::tr("Play"), "Jouer");
    EXPECT_EQ(texts::tr("Ann"), "Ann");
    EXPECT_EQ(texts::tr("42"), "42");
    EXPECT_EQ(texts::tr(""), "");
    EXPECT_EQ(texts::translate("Play", "klingon"), "Play");
    EXPECT_EQ(texts::translate("Play", "German"), "Play") << "keys match as stored, case included";
    for (const char* unknown : {"klingon", "", "France"}) {
        texts::useLanguage(unknown);
        EXPECT_EQ(texts::language(), "english") << unknown;
        EXPECT_EQ(texts::tr("Play"), "Play") << unknown;
    }
}

// The hint is glued from rows: the outcome is its own pattern, put into the column's.
TEST_F(Texts, TheHintReadsInTheLanguageInUse) {
    struct Case {
        const char* language;
        int score;
        const char* shown;
    };
    // After two stones, a score of 18 is a win on the side to move's third stone from now, -16 a loss on
    // the other side's fifth.
    const Case cases[] = {
        {"english", 18, "Column 4: wins in 3"},     {"english", 0, "Column 4: draw"},
        {"english", -16, "Column 4: loses in 5"},   {"france", 18, "Colonne 4 : gagne en 3"},
        {"german", -16, "Spalte 4: verliert in 5"}, {"japenese", 0, "4列目：引き分け"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.score));
        texts::useLanguage(c.language);
        EXPECT_EQ(texts::tr("Column {}: {}", {"4", search::describeScore(c.score, 2)}), c.shown);
    }
}

}  // namespace
}  // namespace vantoro::texts_test
