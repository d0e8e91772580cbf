// Where a line of the ad prompts breaks when a narrow screen puts it on two: at a dash or a sentence's end
// near the middle, else the space nearest the middle, and at the middle of Chinese or Japanese, written
// without spaces.
#include <string>

#include <gtest/gtest.h>

#include "scenes/ad_layout.h"

namespace vantoro::testing {
namespace {

TEST(AdLayoutBreak, ALineBreaksWhereAReaderExpectsIt) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"Could not save — try again", "Could not save —", "try again"},
        {"Не удалось сохранить — попробуйте снова", "Не удалось сохранить —", "попробуйте снова"},
        {"Watch to the end to earn the reward. Skipping earns nothing.", "Watch to the end to earn the reward.",
         "Skipping earns nothing."},
        // A sentence's end far from the middle is no better than any space.
        {"OK. Check your connection and try again later.", "OK. Check your connection", "and try again later."},
        {"We couldn't find a video for you.", "We couldn't find", "a video for you."},
        {"接続を確認して、後でもう一度お試しください。", "接続を確認して、", "後でもう一度お試しください。"},
        {"動画が見つかりませんでした", "動画が見つか", "りませんでした"},
        // One word of an alphabet is never cut.
        {"Belohnung!", "Belohnung!", ""},
        {"!", "!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [first, second] = ad_layout::breakInTwo(c.text);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

}  // namespace
}  // namespace vantoro::testing
