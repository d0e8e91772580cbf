// Wraps a backend so automation can add input after the real events of each frame, on either backend.
#pragma once

#include <vector>

#include "app/forwarding_backend.h"

namespace vantoro {

class ScriptedBackend final : public ForwardingBackend {
public:
    explicit ScriptedBackend(Backend& inner) : ForwardingBackend(inner) {}

    void queue(InputEvent e) { queued_.push_back(std::move(e)); }

    void pollEvents(std::vector<InputEvent>& out) override {
        ForwardingBackend::pollEvents(out);
        for (auto& e : queued_) out.push_back(std::move(e));
        queued_.clear();
    }

private:
    std::vector<InputEvent> queued_;
};

}  // namespace vantoro
