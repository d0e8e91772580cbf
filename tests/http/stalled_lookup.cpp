/*
 * Puts getaddrinfo and pthread_join in front of the real ones and ties them to the StalledLookup
 * methods through one shared Hold, guarded by one mutex and one condition variable. The
 * constructor arms the hold, a thread that looks up kHost parks in holdLookup while it stays
 * armed, and the destructor or a join of that thread disarms it. Each wait re-reads its flag under
 * the lock, so a notify that comes early is not lost.
 */
#include "http/stalled_lookup.h"

#include <dlfcn.h>
#include <netdb.h>
#include <pthread.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace vantoro::testing {
namespace {

struct Hold {
    std::mutex lock;
    std::condition_variable changed;
    bool armed = false;
    bool held = false;
    bool joined = false;
    pthread_t holder{};
};

// Never destroyed: a thread a client abandoned may still leave the lookup after the test has ended.
Hold& hold() {
    static auto* h = new Hold;
    return *h;
}

// RTLD_NEXT starts the search after the object that holds this code, so the wrappers below reach
// the real functions and do not call themselves.
template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int holdLookup() {
    Hold& h = hold();
    std::unique_lock guard(h.lock);
    if (h.armed) {
        h.holder = ::pthread_self();
        h.held = true;
        h.changed.notify_all();
        h.changed.wait(guard, [&] { return !h.armed; });
        // The destructor waits for this flag to drop, so the notify after it is what lets the
        // destructor return.
        h.held = false;
        h.changed.notify_all();
    }
    return EAI_NONAME;
}

}  // namespace

StalledLookup::StalledLookup() {
    Hold& h = hold();
    const std::lock_guard guard(h.lock);
    h.armed = true;
    h.joined = false;
}

StalledLookup::~StalledLookup() {
    Hold& h = hold();
    std::unique_lock guard(h.lock);
    h.armed = false;
    h.changed.notify_all();
    h.changed.wait(guard, [&] { return !h.held; });
}

void StalledLookup::waitUntilAsked() const {
    Hold& h = hold();
    std::unique_lock guard(h.lock);
    h.changed.wait(guard, [&] { return h.held; });
}

bool StalledLookup::stillHeld() const {
    Hold& h = hold();
    const std::lock_guard guard(h.lock);
    return h.held;
}

bool StalledLookup::joinedWhileHeld() const {
    Hold& h = hold();
    const std::lock_guard guard(h.lock);
    return h.joined;
}

}  // namespace vantoro::testing

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    using Function = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = vantoro::testing::next<Function>("getaddrinfo");
    if (node && std::strcmp(node, vantoro::testing::StalledLookup::kHost) == 0) return vantoro::testing::holdLookup();
    return real(node, service, hints, result);
}

extern "C" int pthread_join(pthread_t thread, void** result) {
    using Function = int (*)(pthread_t, void**);
    static const auto real = vantoro::testing::next<Function>("pthread_join");
    {
        auto& h = vantoro::testing::hold();
        const std::lock_guard guard(h.lock);
        // The holder has no meaning until a thread has parked, so held is tested first. Disarming
        // has to come before the real join, which would otherwise wait for a thread that is itself
        // waiting.
        if (h.held && ::pthread_equal(thread, h.holder)) {
            h.joined = true;
            h.armed = false;
            h.changed.notify_all();
        }
    }
    return real(thread, result);
}
