/*
 * Drives the fetch client against a fake browser, with no network. A call sent through the client
 * is recorded by the fake under its id; a test then puts a reply with that id into `landed`, and
 * the client's next poll takes it and finishes the call. Because the client owns the transport,
 * the fake keeps its records in a shared object that the test holds as well. Nothing finishes
 * between polls, except that destroying the client ends what is still in flight.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/web/fetch_http_client.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The browser's side, answered by the test.
class FakeFetch final : public FetchTransport {
public:
    // Held by the test and the fake together, so it can still be read once the client has
    // destroyed its transport.
    struct Shared {
        struct Started {
            HttpRequest request;
            std::string body;
        };
        std::map<int, Started> started;
        std::vector<int> abandoned;
        std::vector<FetchReply> landed;
    };

    explicit FakeFetch(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void start(int id, const HttpRequest& request, const std::string& body, const FetchOptions&) override {
        shared_->started[id] = {request, body};
    }
    void abandon(int id) override { shared_->abandoned.push_back(id); }
    // Hands the replies over and leaves the list empty, so each is delivered once and
    // repliesWaiting turns false.
    std::vector<FetchReply> takeReplies() override { return std::exchange(shared_->landed, {}); }
    [[nodiscard]] bool repliesWaiting() const override { return !shared_->landed.empty(); }

private:
    std::shared_ptr<Shared> shared_;
};

struct Rig {
    // Must stay above `client`: members are initialised in the order they are declared, and the
    // client's transport is built from this pointer.
    std::shared_ptr<FakeFetch::Shared> browser = std::make_shared<FakeFetch::Shared>();
    FetchHttpClient client{std::make_unique<FakeFetch>(browser)};

    // Takes the highest id as the latest, which relies on ids that rise from call to call, and
    // needs at least one started request.
    int lastId() const { return browser->started.rbegin()->first; }
};

TEST(FetchHttpClient, AReplyReachesItsCallAtThePollAfterItLands) {
    Rig rig;
    auto call = rig.client.send(HttpRequest::post("https://maker.example/config", {{"id", "a b"}, {"k", "é"}}));
    // Form encoding: a space becomes "+", and "é" becomes its two UTF-8 bytes, C3 A9, each
    // escaped.
    EXPECT_EQ(rig.browser->started.at(rig.lastId()).body, "id=a+b&k=%C3%A9");
    EXPECT_TRUE(rig.client.busy());
    EXPECT_FALSE(rig.client.repliesPending());
    rig.client.poll();
    EXPECT_FALSE(call->done());
    rig.browser->landed.push_back({.id = rig.lastId(), .status = 200, .body = "{}", .error = {}});
    EXPECT_TRUE(rig.client.repliesPending());
    // Landing is not enough; the call stays open until the poll, so its result cannot change in
    // the middle of the caller's work.
    EXPECT_FALSE(call->done());
    rig.client.poll();
    ASSERT_TRUE(call->done());
    EXPECT_TRUE(call->result().success);
    EXPECT_EQ(call->result().body, "{}");
    EXPECT_FALSE(rig.client.busy());
    EXPECT_FALSE(rig.client.waitForReply(1.0)) << "a browser cannot block on a reply";
}

TEST(FetchHttpClient, RepliesAreReadAsTheDesktopsClientReadsThem) {
    struct Case {
        FetchReply reply;
        bool success;
        int status;
    };
    // The ids are placeholders, replaced below once the client has numbered the call. 204 succeeds
    // with an empty body, 404 fails although a body came, and status 0 stands for a request that
    // got no answer.
    const std::vector<Case> cases = {
        {{.id = 0, .status = 204, .body = {}, .error = {}}, true, 204},
        {{.id = 0, .status = 404, .body = "gone", .error = {}}, false, 404},
        {{.id = 0, .status = 0, .body = {}, .error = "the request timed out"}, false, 0},
        {{.id = 0, .status = 0, .body = {}, .error = "does not allow this page"}, false, 0},
    };
    for (const auto& c : cases) {
        Rig rig;
        auto call = rig.client.send(HttpRequest::get("http://127.0.0.1:1/x"));
        auto reply = c.reply;
        reply.id = rig.lastId();
        rig.browser->landed.push_back(reply);
        rig.client.poll();
        ASSERT_TRUE(call->done());
        EXPECT_EQ(call->result().success, c.success);
        EXPECT_EQ(call->result().status, c.status);
        // Only a transport error must be passed on word for word; for the 404 the wording is left
        // open.
        if (!c.reply.error.empty()) {
            EXPECT_EQ(call->result().error, c.reply.error);
        }
    }
}

TEST(FetchHttpClient, AnAddressThatIsNoWebAddressFailsAtTheNextPollAndNeverGoesOut) {
    Rig rig;
    auto call = rig.client.send(HttpRequest::get("file:///etc/passwd"));
    EXPECT_FALSE(call->done());
    EXPECT_THAT(rig.browser->started, IsEmpty());
    // Nothing was started, yet the failure counts as a waiting reply, so a caller that polls only
    // when replies are pending still learns of it.
    EXPECT_TRUE(rig.client.repliesPending());
    rig.client.poll();
    ASSERT_TRUE(call->done());
    EXPECT_THAT(call->result().error, HasSubstr("not an http or https address"));
}

TEST(FetchHttpClient, ACallNobodyHoldsIsStoppedInTheBrowserAndItsLateReplyDropped) {
    Rig rig;
    auto kept = rig.client.send(HttpRequest::get("https://a.example/"));
    const int keptId = rig.lastId();
    (void)rig.client.send(HttpRequest::get("https://b.example/"));
    // The call returned by the line above was dropped at once, so from here on nobody holds this
    // request.
    const int droppedId = rig.lastId();
    rig.client.poll();
    EXPECT_THAT(rig.browser->abandoned, ElementsAre(droppedId));
    // The unwanted reply is queued first, to show that skipping it does not cost the kept call its
    // own.
    rig.browser->landed.push_back({.id = droppedId, .status = 200, .body = {}, .error = {}});
    rig.browser->landed.push_back({.id = keptId, .status = 200, .body = "ok", .error = {}});
    rig.client.poll();
    EXPECT_TRUE(kept->done());
    EXPECT_FALSE(rig.client.busy());
}

TEST(FetchHttpClient, GoingAwayFailsWhatIsInFlightAndStopsIt) {
    auto browser = std::make_shared<FakeFetch::Shared>();
    std::shared_ptr<HttpCall> call;
    {
        // Lives only in this block, while `call` outlives it: the checks below see what the
        // client's destructor left behind.
        FetchHttpClient client(std::make_unique<FakeFetch>(browser));
        call = client.send(HttpRequest::get("https://a.example/"));
    }
    ASSERT_TRUE(call->done());
    EXPECT_FALSE(call->result().success);
    EXPECT_EQ(browser->abandoned.size(), 1u);
}

}  // namespace
}  // namespace vantoro::testing
