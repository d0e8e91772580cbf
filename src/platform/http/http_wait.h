// `co_await waitForRequest(call)` in a resumable task: resumes in the task phase of the frame whose poll
// finished the call, and yields its result.
#pragma once

#include <memory>
#include <utility>

#include "platform/engine/task.h"
#include "platform/http/http_client.h"

namespace vantoro {

struct HttpAwaiter {
    std::shared_ptr<HttpCall> call;
    WaitAwaiter wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { wait.await_suspend(h); }
    [[nodiscard]] HttpResult await_resume() const { return call ? call->result() : HttpResult::failure("no request"); }
};

[[nodiscard]] inline HttpAwaiter waitForRequest(std::shared_ptr<HttpCall> call) {
    // The awaiter owns the call; the wait only looks at it, so a stopped task releases the request.
    std::weak_ptr<HttpCall> watched = call;
    auto finished = [watched] {
        const auto c = watched.lock();
        return !c || c->done();
    };
    return {std::move(call), waitUntil(std::move(finished))};
}

}  // namespace vantoro
