// A name lookup that never answers, for the tests of what may not wait on one. The test binary puts its
// own getaddrinfo and pthread_join in front of the C library's: the lookup of one reserved name is held
// while a StalledLookup lives, and a join of the thread that holds it is recorded and lets it go, so a
// client that waits for the lookup fails its test instead of hanging it. Every other call passes through.
#pragma once

namespace vantoro::testing {

class StalledLookup {
public:
    // Reserved by RFC 6761: outside this binary it never resolves, so nothing is ever sent for it.
    static constexpr const char* kHost = "stalled-lookup.invalid";

    StalledLookup();
    // Lets the lookup go, as a name that does not exist, and waits until its thread has left it.
    ~StalledLookup();
    StalledLookup(const StalledLookup&) = delete;
    StalledLookup& operator=(const StalledLookup&) = delete;

    // Blocks until a thread is inside the lookup of kHost.
    void waitUntilAsked() const;
    [[nodiscard]] bool stillHeld() const;
    // Whether some thread joined the one that holds the lookup while it was held.
    [[nodiscard]] bool joinedWhileHeld() const;
};

}  // namespace vantoro::testing
