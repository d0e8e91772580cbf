// Breaking a line in two for a narrow screen: at the space nearest the middle, between kana and
// ideographs where no spaces are (a comma first, never before a mark that closes what comes before it),
// and never inside a word of letters.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/line_halves.h"

namespace vantoro::line_halves_test {
namespace {

using line_halves::Half;
using line_halves::part;

TEST(LineHalves, BreaksWhereAReaderExpects) {
    struct Case {
        std::string_view line;
        std::string_view first;
        std::string_view second;
    };
    const Case cases[] = {
        {"Vantoro is free to play because it shows ads.", "Vantoro is free to play", "because it shows ads."},
        {"Spiel beenden?", "Spiel", "beenden?"},
        {"Beenden", "Beenden", ""},
        {"", "", ""},
        {"楽しんでいただけたら、評価がとても励みになります。", "楽しんでいただけたら、",
         "評価がとても励みになります。"},
        {"広告ネットワーク", "広告ネッ", "トワーク"},
        {"Vantoroは広告を表示するので無料で遊べます。", "Vantoroは広告を表示する", "ので無料で遊べます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(part(c.line, Half::First), c.first);
        EXPECT_EQ(part(c.line, Half::Second), c.second);
    }
}

// The long-vowel mark, the small kana and the punctuation stay with what comes before them.
TEST(LineHalves, NoHalfStartsWithAMarkThatClosesWhatComesBefore) {
    for (const std::string_view line : {"ネットワーク", "ネットワ", "ちょっと", "キャッシュ", "はい、いいえ。",
                                        "テスト・テスト", "ゲームの品質向上"}) {
        SCOPED_TRACE(line);
        const std::string_view second = part(line, Half::Second);
        ASSERT_FALSE(second.empty());
        for (const std::string_view closing : {"ー", "ッ", "ョ", "ャ", "ュ", "っ", "ょ", "、", "。", "・"})
            EXPECT_FALSE(second.starts_with(closing)) << second;
        EXPECT_EQ(std::string(part(line, Half::First)) + std::string(second), line) << "nothing lost";
    }
}

}  // namespace
}  // namespace vantoro::line_halves_test
