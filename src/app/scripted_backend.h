// Wraps a backend so automation can add input after the real events of each frame, on either backend.
#pragma once

#include <vector>

#include "platform/backend.h"

namespace vantoro {

class ScriptedBackend final : public Backend {
public:
    explicit ScriptedBackend(Backend& inner) : inner_(inner) {}

    void queue(InputEvent e) { queued_.push_back(std::move(e)); }

    void pollEvents(std::vector<InputEvent>& out) override {
        inner_.pollEvents(out);
        for (auto& e : queued_) out.push_back(std::move(e));
        queued_.clear();
    }
    [[nodiscard]] Size screenSize() const override { return inner_.screenSize(); }
    void present(const DrawList& frame) override { inner_.present(frame); }
    bool saveScreenshot(const DrawList& frame, const std::string& path) override {
        return inner_.saveScreenshot(frame, path);
    }
    AudioDevice& audio() override { return inner_.audio(); }
    [[nodiscard]] double now() override { return inner_.now(); }
    void waitForNextFrame() override { inner_.waitForNextFrame(); }

private:
    Backend& inner_;
    std::vector<InputEvent> queued_;
};

}  // namespace vantoro
