// The platform games service: signs the local user in. Completion handlers run on the main thread, from
// poll(), which the app calls once a frame; never inside the call that asked.
#pragma once

#include <functional>

namespace vantoro {

class GamesService {
public:
    using AuthHandler = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    virtual void authenticate(AuthHandler handler) = 0;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // Delivers the answers that have arrived.
    virtual void poll() = 0;
    // True while an answer waits for a later poll, so the frame loop keeps polling. A service that cannot
    // tell says true.
    [[nodiscard]] virtual bool needsFrames() const { return true; }
};

}  // namespace vantoro
