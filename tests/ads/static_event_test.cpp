// Class-wide events: delegates equal by target and member function, subscriptions counted one by one,
// and a raise that calls the subscribers present when it began, in the order they subscribed.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/static_event.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;

// OnPing is static, so its subscriptions outlive a test. Each test must take out what it added, or
// a later ping() would call into listeners that are already destroyed.
struct Announcer {
    static StaticEvent<Delegate, Announcer> OnPing;
    static void ping() { OnPing.raise(); }
};
StaticEvent<Delegate, Announcer> Announcer::OnPing;

// The two member functions have the same signature, so delegates on one object can differ by
// function alone. The "+" shows in the log which of them ran.
struct Listener {
    std::vector<std::string>* log;
    std::string name;

    void heard() { log->push_back(name); }
    void heardTwice() { log->push_back(name + "+"); }
};

struct LoudListener : Listener {
    void shout() { log->push_back(name + "!"); }
};

TEST(StaticEvent, ASubscriberTwiceIsCalledTwiceAndEachUnsubscribeTakesOutOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Announcer::OnPing.subscribe({a, &Listener::heard});
    Announcer::OnPing.subscribe({b, &Listener::heard});
    Announcer::OnPing.subscribe({a, &Listener::heard});
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("a", "b", "a"));

    // Of two equal entries, the later one goes: a, b, a becomes a, b. Had the first been taken
    // out, the log would read b, a.
    log.clear();
    Announcer::OnPing.unsubscribe({a, &Listener::heard});
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("a", "b"));

    log.clear();
    // The first call removes the last entry for a. The second finds none and must leave b in
    // place.
    Announcer::OnPing.unsubscribe({a, &Listener::heard});
    Announcer::OnPing.unsubscribe({a, &Listener::heard});
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("b")) << "unsubscribing what is not there does nothing";
    Announcer::OnPing.unsubscribe({b, &Listener::heard});
    EXPECT_EQ(Announcer::OnPing.subscriberCount(), 0u);
    Announcer::ping();
}

TEST(StaticEvent, DelegatesAreEqualOnlyForTheSameObjectAndTheSameMemberFunction) {
    std::vector<std::string> log;
    LoudListener a{{&log, "a"}};
    Listener b{&log, "b"};
    EXPECT_EQ(Delegate(a, &Listener::heard), Delegate(a, &Listener::heard));
    // The same object seen through its base class must still compare equal, so the static type of
    // the reference plays no part.
    EXPECT_EQ(Delegate(a, &Listener::heard), Delegate(static_cast<Listener&>(a), &Listener::heard));
    EXPECT_FALSE(Delegate(a, &Listener::heard) == Delegate(b, &Listener::heard));
    EXPECT_FALSE(Delegate(a, &Listener::heard) == Delegate(a, &Listener::heardTwice));
    EXPECT_FALSE(Delegate(a, &Listener::heard) == Delegate(a, &LoudListener::shout));

    Announcer::OnPing.subscribe({a, &Listener::heard});
    Announcer::OnPing.subscribe({a, &LoudListener::shout});
    // Neither pair was subscribed: one differs in the object, the other in the function. Both real
    // subscriptions must survive.
    Announcer::OnPing.unsubscribe({b, &Listener::heard});
    Announcer::OnPing.unsubscribe({a, &Listener::heardTwice});
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("a", "a!"));
    // The event outlives this test's listeners.
    Announcer::OnPing.unsubscribe({a, &LoudListener::shout});
    Announcer::OnPing.unsubscribe({a, &Listener::heard});
}

// Changes its event's subscriptions from inside a raise.
struct Meddler {
    std::vector<std::string>* log;
    Listener* other;

    // Swaps heard for heardTwice on the other listener while the raise that called it is still
    // running.
    void meddle() {
        log->push_back("meddler");
        Announcer::OnPing.unsubscribe({*other, &Listener::heard});
        Announcer::OnPing.subscribe({*other, &Listener::heardTwice});
    }
};

TEST(StaticEvent, ARaiseCallsTheSubscribersPresentWhenItBegan) {
    std::vector<std::string> log;
    Listener b{&log, "b"};
    Meddler m{&log, &b};
    Announcer::OnPing.subscribe({m, &Meddler::meddle});
    Announcer::OnPing.subscribe({b, &Listener::heard});
    // The raise began with meddle and heard, so heard still runs although meddle has just removed
    // it, and heardTwice waits for the next raise.
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("meddler", "b"));

    log.clear();
    // The meddler has to go before the second ping, or it would run again and subscribe heardTwice
    // once more, leaving an entry behind after the test.
    Announcer::OnPing.unsubscribe({m, &Meddler::meddle});
    Announcer::ping();
    EXPECT_THAT(log, ElementsAre("b+"));
    Announcer::OnPing.unsubscribe({b, &Listener::heardTwice});
}

}  // namespace
}  // namespace vantoro::testing
