// The placement configuration exchange through a fake configuration server: the replies and what each
// leaves in its format after the set-up, the form the server receives, failed exchanges, and three
// exchanges in flight at once.
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "ads/core/placement_config.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using Order = std::vector<std::int32_t>;

// Sets replies on the fake server, builds an engine with `AdRig::create()`, moves it on frame by
// frame and compares each format's order and code in use with the expected ones. Replies are set
// before `create()`, because the exchanges go out in the first frame and are answered from the
// second on. A reply passes two stages that the expectations combine: parsing, which stops at the
// first unreadable piece, and the set-up's filter, which drops codes it does not support.
// `kDefaultOrder` is what a format keeps when no order is taken from a reply.
const Order kDefaultOrder = {3, 4, 6};
// The three UTF-8 bytes of the mark. One whole mark at the very start of a reply is skipped; a
// second one, a cut one or one further in is an unreadable piece.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Each case answers one format and also checks that the other two stay as they were.
TEST(PlacementReplies, EachReplyLeavesItsFormatWithTheFilteredOrderAndTheInterstitialMode) {
    struct Case {
        Format format;
        std::string reply;
        Order order;  // after the set-up's filter
        // The first code of the filtered order. If the order ends up empty, the code stays at the
        // 3 it had before.
        std::int32_t id;
        // The mode read from an interstitial reply; it stays 1 if none can be read or another
        // format is answered.
        std::int32_t fulladType;
    };
    using std::string_literals::operator""s;
    // An unreadable piece ends the list, an unsupported code is just dropped: "3#x#4" gives {3},
    // "3#9#4" gives {3, 4}. Likewise 2147483647 still fits the type and is filtered, while
    // 2147483648 does not and ends the list. In an interstitial reply the list comes before the
    // first "~" and the mode after the last, so "3~4~2" is {3} with mode 2. Without "~" the whole
    // reply is tried as the mode: "4" sets mode 4 and keeps the default order.
    const Case cases[] = {
        {Format::Banner, "4#6#3", {4, 6, 3}, 4, 1},
        {Format::Rewarded, "6", {6}, 6, 1},
        {Format::Interstitial, "3#4#6~2", {3, 4, 6}, 3, 2},
        {Format::Interstitial, "6#3", kDefaultOrder, 3, 1},
        {Format::Interstitial, "4", kDefaultOrder, 3, 4},
        {Format::Interstitial, "3#4~x", kDefaultOrder, 3, 1},
        {Format::Banner, "3#9#4", {3, 4}, 3, 1},
        {Format::Banner, "3#x#4", {3}, 3, 1},
        {Format::Banner, "3#4#", {3, 4}, 3, 1},
        {Format::Rewarded, "4#4#6", {4, 4, 6}, 4, 1},
        {Format::Rewarded, "7#3", {3}, 3, 1},
        {Format::Banner, "0", {}, 3, 1},
        {Format::Banner, "3 # 6", {3, 6}, 3, 1},
        {Format::Banner, "", {}, 3, 1},
        {Format::Interstitial, "~1", {}, 3, 1},
        {Format::Interstitial, "6~3", {6}, 6, 3},
        {Format::Interstitial, "4#6~ 2\n", {4, 6}, 4, 2},
        {Format::Interstitial, "3~4~2", {3}, 3, 2},
        {Format::Interstitial, "~", kDefaultOrder, 3, 1},
        {Format::Rewarded, "\t6\r\n#+4", {6, 4}, 6, 1},
        {Format::Rewarded, "-3#4", {4}, 4, 1},
        {Format::Banner, "2147483647#3", {3}, 3, 1},
        {Format::Banner, "2147483648#3", {}, 3, 1},
        {Format::Banner, "3#99999999999999999999#4", {3}, 3, 1},
        {Format::Banner, "6#-2147483648#3", {6, 3}, 6, 1},
        {Format::Banner, "4\xff#3", {}, 3, 1},
        {Format::Banner, "3#\0#4"s, {3}, 3, 1},
        {Format::Banner, "3 6", {}, 3, 1},
        {Format::Banner, "##3", {}, 3, 1},
        {Format::Banner, "0x6", {}, 3, 1},
        {Format::Banner, kByteOrderMark + "4#6", {4, 6}, 4, 1},
        {Format::Rewarded, kByteOrderMark + "6", {6}, 6, 1},
        {Format::Interstitial, kByteOrderMark + "3#4~2", {3, 4}, 3, 2},
        {Format::Interstitial, kByteOrderMark + "4", kDefaultOrder, 3, 4},
        {Format::Banner, kByteOrderMark, {}, 3, 1},
        {Format::Banner, kByteOrderMark + kByteOrderMark + "3", {}, 3, 1},
        {Format::Banner, kByteOrderMark.substr(0, 2) + "3", {}, 3, 1},
        {Format::Banner, "3#" + kByteOrderMark + "4", {3}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(formatName(c.format)) + " reply \"" + c.reply + "\"");
        AdRig rig;
        rig.http.setReply(placementUrl(c.format), HttpResult::ok(c.reply));
        AdEngine& ads = rig.create();
        // The first step sends the request and the second brings the answer and runs the set-up.
        rig.step(2);

        EXPECT_EQ(stateOf(ads, c.format), (FormatState{c.order, c.id}));
        EXPECT_EQ(ads.fulladType, c.fulladType);
        EXPECT_FALSE(ads.applovin);
        for (const Format other : {Format::Banner, Format::Interstitial, Format::Rewarded}) {
            if (other == c.format) continue;
            EXPECT_EQ(stateOf(ads, other), (FormatState{kDefaultOrder, 3})) << formatName(other);
        }
    }
}

// `count` codes separated by "#": all `code`, and `last` in the last place.
std::string codes(std::size_t count, const std::string& code, const std::string& last) {
    std::string text;
    // Starts at 1 because `last` fills the final place: `codes(3, "4", "6")` is "4#4#6". A count
    // of 0 still gives one code.
    for (std::size_t i = 1; i < count; ++i) text += code + "#";
    return text + last;
}

// Pins the limit from both sides: the 6 in place 32 is kept, the one in place 33 is cut.
TEST(PlacementReplies, AnOrderLongerThanThirtyTwoCodesKeepsItsFirstThirtyTwo) {
    struct Case {
        Format format;
        std::string reply;
        Order order;  // after the set-up's filter
    };
    // The limit comes before the filter. Of 5000 codes the first 32 are all 7, which the filter
    // drops, so the order is empty although a supported 3 stands at the end.
    const Case cases[] = {
        {Format::Banner, codes(32, "4", "6"),
         [] {
             // Parentheses make 31 copies of 4; braces would make the two codes 31 and 4.
             Order order(31, 4);
             order.push_back(6);
             return order;
         }()},
        {Format::Banner, codes(33, "4", "6"), Order(32, 4)},
        {Format::Interstitial, codes(40, "6", "3") + "~1", Order(32, 6)},
        {Format::Rewarded, codes(5000, "7", "3"), {}},
        {Format::Rewarded, kByteOrderMark + codes(33, "3", "x"), Order(32, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(formatName(c.format)) + " reply of " + std::to_string(c.reply.size()) + " bytes");
        AdRig rig;
        rig.http.setReply(placementUrl(c.format), HttpResult::ok(c.reply));
        AdEngine& ads = rig.create();
        rig.step(2);

        EXPECT_EQ(stateOf(ads, c.format).order, c.order);
    }
}

TEST(PlacementReplies, AReplyThatNamesOnlyUnsupportedNetworksSwitchesItsFormatOff) {
    AdRig rig;
    rig.http.setReply(placementUrl(Format::Rewarded), HttpResult::ok("7#0#5"));
    // A code that none of the orders here contains, so a set-up that wrote to it would show.
    AdEngine& ads = rig.create([](AdEngine& a) { a.rewardAdId = 9; });
    rig.step(2);

    EXPECT_TRUE(ads.videoadPriority.empty());
    EXPECT_EQ(ads.rewardAdId, 9) << "an order emptied by the filter leaves the code in use as it was";
    EXPECT_FALSE(ads.adCol || ads.facebook || ads.applovin || ads.veloxad);
    EXPECT_TRUE(ads.RemoveItem);
}

// Calls the parsers directly, without the filter, to see which of their outputs they write and
// which they leave alone.
TEST(PlacementParse, ReadsOnlyWhatItWasGivenAndStopsAtTheFirstPieceItCannotRead) {
    // Start values that differ from what the replies hold, so "left alone" and "written" can be
    // told apart.
    Order order = {9, 9};
    std::int32_t mode = 7;
    // The mode 4 is readable, so the list is read too; its first piece is not a number, and the
    // old {9, 9} is replaced by an empty order.
    parseInterstitialReply("x~4", order, mode);
    EXPECT_EQ(order, Order{}) << "the list part is read once the mode has been";
    EXPECT_EQ(mode, 4);

    order = {9};
    mode = 7;
    // With no "~", "3#4" is taken as the mode and cannot be read, so neither output is touched.
    parseInterstitialReply("3#4", order, mode);
    EXPECT_THAT(order, ElementsAre(9));
    EXPECT_EQ(mode, 7);

    EXPECT_EQ(parseNetworkCode(" -0 "), 0);
    EXPECT_EQ(parseNetworkCode("+"), std::nullopt);
    EXPECT_EQ(parseNetworkCode("- 3"), std::nullopt);
    // The literal is split because a hex escape takes in all hex digits that follow; in one piece
    // the 3 would become part of the escape.
    EXPECT_EQ(parseNetworkCode("\xc2\xa0"
                               "3"),
              std::nullopt)
        << "only ASCII white space is allowed";
}

TEST(PlacementExchange, PostsTheSevenProfileFieldsInOrderToEachFormatsAddress) {
    // The facts hold non-ASCII text as well as "&", "=" and quotes, which have a meaning in an
    // encoded form. The expected form repeats them unchanged.
    AdRig rig({.facts = {.language = SystemLanguage::Japanese,
                         .operatingSystem = "Linux 6.1 (Ünïcode ✓)",
                         .model = "Pixel 7 – 日本",
                         .uniqueId = "d3c1f0e2-7a4b-4c9d-8e6f-0123456789ab",
                         .productName = "Vantoro & \"co\" =?",
                         .reachable = true}});
    AdEngine& ads = rig.create();
    rig.step();

    const Form expected = {{"id", "d3c1f0e2-7a4b-4c9d-8e6f-0123456789ab"},
                           {"AppId", "1113"},
                           {"appver", "1.0.0"},
                           {"osver", "Linux 6.1 (Ünïcode ✓)"},
                           {"model", "Pixel 7 – 日本"},
                           {"appname", "Vantoro & \"co\" =?"},
                           {"language", "Japanese"}};
    const auto sent = rig.placementRequests();
    // Must stop the test if the count is wrong, since the loop below uses the same index into the
    // three addresses.
    ASSERT_EQ(sent.size(), 3u);
    const std::string urls[] = {placementUrl(Format::Banner), placementUrl(Format::Interstitial),
                                placementUrl(Format::Rewarded)};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(sent[i].url, urls[i]);
        EXPECT_EQ(sent[i].form, expected);
    }
    EXPECT_EQ(ads.appid, "1113");
}

// Whatever goes wrong, the set-up still has to run, on the order already there, and then never
// again.
TEST(PlacementExchange, AFailedExchangeKeepsTheOrderAndRunsTheSetUpOnce) {
    struct Case {
        const char* what;
        HttpResult result;
        std::string configUrl = std::string(kConfigServer);
    };
    // The error status carries a readable "6#4", and the case without a server has "6" ready, so
    // using either body would change an order.
    const Case cases[] = {
        {"no answer", HttpResult::failure("Could not resolve host: config.test")},
        {"an error status with a body", HttpResult::errorStatus(500, "6#4")},
        {"a refused connection", HttpResult::failure("Failed to connect to config.test port 443: Connection refused")},
        {"a time-out", HttpResult::failure("Operation timed out after 15000 milliseconds")},
        {"no configuration server", HttpResult::ok("6"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdRig rig({.configUrl = c.configUrl});
        for (const Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
            rig.http.setReply(placementUrl(f, c.configUrl), c.result);
        // From the second position, so a set-up that ran shows in the code in use.
        AdEngine& ads = rig.create([](AdEngine& a) {
            a.bannerPriorityIndex = 1;
            a.fullAdPriorityIndex = 1;
            a.videoAdPriorityIndex = 1;
        });
        rig.step(2);

        // Index 1 of {3, 4, 6} is 4, which the set-up writes to the code in use; the other tests
        // show 3 there for a format not yet set up.
        for (const Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
            EXPECT_EQ(stateOf(ads, f), (FormatState{kDefaultOrder, 4})) << formatName(f);
        EXPECT_EQ(ads.fulladType, 1);
        EXPECT_TRUE(ads.adCol && ads.facebook && ads.veloxad);
        EXPECT_FALSE(ads.applovin);

        // No set-up would choose 99, so it survives the 30 steps only if none runs again.
        ads.bannerId = ads.fullAdId = ads.rewardAdId = 99;
        rig.step(30);
        EXPECT_EQ(ads.bannerId, 99) << "the banner set-up ran again";
        EXPECT_EQ(ads.fullAdId, 99) << "the interstitial set-up ran again";
        EXPECT_EQ(ads.rewardAdId, 99) << "the rewarded set-up ran again";
        // An empty server address means that no request is sent at all, not three that fail.
        EXPECT_EQ(rig.placementRequests().size(), c.configUrl.empty() ? 0u : 3u) << "a failed exchange is not repeated";
    }
}

// Spreads the replies over three frames, in the reverse of the order the requests are sent, so one
// applied early, late or to the wrong format shows up.
TEST(PlacementExchange, TheThreeExchangesAreInFlightTogetherAndEachIsAppliedWhenItsReplyArrives) {
    AdRig rig;
    // Sent in the first frame, after its poll: the answers arrive in the second, third and fourth.
    rig.http.setReply(placementUrl(Format::Rewarded), HttpResult::ok("6#3"), 1);
    rig.http.setReply(placementUrl(Format::Interstitial), HttpResult::ok("4~1"), 2);
    rig.http.setReply(placementUrl(Format::Banner), HttpResult::ok("3#7#6"), 3);
    AdEngine& ads = rig.create();
    rig.step();
    ASSERT_EQ(rig.placementRequests().size(), 3u) << "all three are sent at set-up";
    EXPECT_EQ(rig.http.inFlight(), 4u) << "the three exchanges and the start-up address test";

    const FormatState unchanged{kDefaultOrder, 3};
    rig.step();
    EXPECT_EQ(stateOf(ads, Format::Rewarded), (FormatState{{6, 3}, 6}));
    // The order {6, 3} sets the flags of its two networks and leaves `adCol` off, because 4 is not
    // in it.
    EXPECT_TRUE(ads.facebook && ads.veloxad);
    EXPECT_FALSE(ads.adCol);
    EXPECT_EQ(stateOf(ads, Format::Interstitial), unchanged);
    EXPECT_EQ(stateOf(ads, Format::Banner), unchanged);

    rig.step();
    EXPECT_EQ(stateOf(ads, Format::Interstitial), (FormatState{{4}, 4}));
    // The interstitial order {4} replaces the flags of the rewarded one instead of adding to them.
    EXPECT_TRUE(ads.adCol) << "the flags follow the order set up last";
    EXPECT_FALSE(ads.facebook || ads.veloxad);
    EXPECT_EQ(stateOf(ads, Format::Banner), unchanged);

    rig.step();
    // The 7 in the middle of "3#7#6" is filtered out, and the 6 behind it is kept.
    EXPECT_EQ(stateOf(ads, Format::Banner), (FormatState{{3, 6}, 3}));
    EXPECT_TRUE(ads.adCol) << "the banner set-up leaves the flags alone";
    EXPECT_EQ(stateOf(ads, Format::Rewarded), (FormatState{{6, 3}, 6}));
    EXPECT_EQ(rig.http.inFlight(), 1u) << "only the start-up address test, which is never answered here";
}

}  // namespace
}  // namespace vantoro::testing
