// A backend that hands every call to the one beneath it, for the app's wrappers to override only the
// calls they add to.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace vantoro {

class ForwardingBackend : public Backend {
public:
    explicit ForwardingBackend(Backend& inner) : inner_(inner) {}

    void pollEvents(std::vector<InputEvent>& out) override { inner_.pollEvents(out); }
    [[nodiscard]] Size screenSize() const override { return inner_.screenSize(); }
    [[nodiscard]] float density() const override { return inner_.density(); }
    [[nodiscard]] bool touchScreen() const override { return inner_.touchScreen(); }
    void present(const DrawList& frame) override { inner_.present(frame); }
    bool saveScreenshot(const DrawList& frame, const std::string& path) override {
        return inner_.saveScreenshot(frame, path);
    }
    AudioDevice& audio() override { return inner_.audio(); }
    [[nodiscard]] double now() override { return inner_.now(); }
    void waitForNextFrame(const NextFrame& next) override { inner_.waitForNextFrame(next); }
    [[nodiscard]] std::string rendererName() const override { return inner_.rendererName(); }
    void setTextInputArea(std::optional<Rect> area) override { inner_.setTextInputArea(area); }

private:
    Backend& inner_;
};

}  // namespace vantoro
