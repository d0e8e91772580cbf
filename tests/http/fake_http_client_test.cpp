/*
 * Checks the in-process HTTP clients by sending requests, calling poll() and watching when each
 * call is done. No call completes inside send(), so results are read only after a poll. The fake
 * takes its replies by URL, each with the number of polls it needs, and keeps the requests for the
 * test to inspect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/http/offline_http_client.h"
#include "support/fake_http_client.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

TEST(FakeHttpClient, AnswersEachUrlAtItsPollAndRecordsEveryRequest) {
    FakeHttpClient http;
    http.setReply("https://config.test/sdk/banner.aspx", HttpResult::ok("4#6#3"), 1);
    // This reply needs three polls, so the call is still open after the first and second and done
    // at the third.
    http.setReply("https://config.test/sdk/inter.aspx", HttpResult::errorStatus(500), 3);
    http.setNoReply("https://config.test/sdk/reward.aspx");

    auto banner = http.send(HttpRequest::post("https://config.test/sdk/banner.aspx", {{"id", "a"}, {"AppId", "1113"}}));
    auto inter = http.send(HttpRequest::post("https://config.test/sdk/inter.aspx", {}));
    auto reward = http.send(HttpRequest::post("https://config.test/sdk/reward.aspx", {}));
    auto unknown = http.send(HttpRequest::get("http://web.test/android/jsads1.aspx"));
    EXPECT_FALSE(banner->done() || inter->done() || reward->done() || unknown->done());

    http.poll();
    EXPECT_TRUE(banner->done());
    EXPECT_TRUE(banner->result().success);
    EXPECT_EQ(banner->result().body, "4#6#3");
    EXPECT_TRUE(unknown->done());
    EXPECT_FALSE(unknown->result().success);
    // A URL with no reply set fails at the next poll, and the error names it, so a missing
    // setReply() shows up in the test output.
    EXPECT_THAT(unknown->result().error, HasSubstr("jsads1.aspx"));
    EXPECT_FALSE(inter->done());

    http.poll();
    EXPECT_FALSE(inter->done());
    http.poll();
    ASSERT_TRUE(inter->done());
    EXPECT_FALSE(inter->result().success);
    EXPECT_EQ(inter->result().status, 500);

    for (int i = 0; i < 10; ++i) http.poll();
    EXPECT_FALSE(reward->done());
    // The test still holds all four handles here, so the count covers unfinished calls only: just
    // the reward call, open after 13 polls.
    EXPECT_EQ(http.inFlight(), 1u);

    ASSERT_EQ(http.requests().size(), 4u);
    EXPECT_EQ(http.requests()[0].method, HttpMethod::Post);
    EXPECT_EQ(http.requests()[0].form, (Form{{"id", "a"}, {"AppId", "1113"}}));
    EXPECT_EQ(http.requests()[3].method, HttpMethod::Get);
}

TEST(FakeHttpClient, ACallNobodyHoldsIsDropped) {
    FakeHttpClient http;
    http.setNoReply("https://config.test/sdk/banner.aspx");
    { auto dropped = http.send(HttpRequest::get("https://config.test/sdk/banner.aspx")); }
    // The handle died with the inner scope, and the count is read after a poll, which is where
    // abandoned calls are let go.
    http.poll();
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(OfflineHttpClient, FailsEveryRequestAtTheNextPoll) {
    OfflineHttpClient http;
    auto call = http.send(HttpRequest::post("https://config.test/sdk/banner.aspx", {{"id", "a"}}));
    EXPECT_FALSE(call->done());
    http.poll();
    ASSERT_TRUE(call->done());
    EXPECT_FALSE(call->result().success);
    // Status 0 means no HTTP response came at all, unlike the 500 above, which is a failure with a
    // real status.
    EXPECT_EQ(call->result().status, 0);
    EXPECT_THAT(call->result().error, HasSubstr("not reachable"));
}

}  // namespace
}  // namespace vantoro::testing
