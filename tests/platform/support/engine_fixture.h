// A headless engine on a fixed 1/60 s clock, and a component that writes every lifecycle call it gets
// into a shared log, so a test can read the engine's order of calls.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/settings/settings.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {

using Log = std::vector<std::string>;

// Entries read "label.step", e.g. "a.create", "a.update".
class Recorder : public ComponentBase<Recorder> {
public:
    Recorder(Log* entries, std::string name) : log(entries), label(std::move(name)) {}

    Log* log;
    std::string label;
    // Runs after the entry for the step is written.
    std::function<void(Recorder&)> whenCreated;
    std::function<void(Recorder&)> whenStarted;
    std::function<void(Recorder&)> whenUpdated;
    std::function<void(Recorder&)> whenDestroyed;

    void note(std::string_view step) const { log->push_back(label + "." + std::string(step)); }

protected:
    void onCreate() override {
        note("create");
        if (whenCreated) whenCreated(*this);
    }
    void onEnable() override { note("enable"); }
    void onStart() override {
        note("start");
        if (whenStarted) whenStarted(*this);
    }
    void onUpdate() override {
        note("update");
        if (whenUpdated) whenUpdated(*this);
    }
    void onLateUpdate() override { note("lateUpdate"); }
    void onGui(Gui&) override { note("gui"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override {
        note("destroy");
        if (whenDestroyed) whenDestroyed(*this);
    }
};

// A component with nothing of its own: a place to start tasks from.
class Host : public ComponentBase<Host> {};

// Counts the clicks of every control bound to it.
class ClickCounter : public ComponentBase<ClickCounter> {
public:
    int count = 0;
    void click() { ++count; }
};

// The entries of `log` that belong to `label`, without the label.
inline std::vector<std::string> stepsOf(const Log& log, std::string_view label) {
    std::vector<std::string> out;
    const std::string prefix = std::string(label) + ".";
    for (const auto& e : log)
        if (e.starts_with(prefix)) out.push_back(e.substr(prefix.size()));
    return out;
}

// A fresh engine, for tables whose cases each need one.
struct Rig {
    explicit Rig(Size screen = {800, 480}, double dt = 1.0 / 60)
        : backend(screen),
          engine(backend, settings,
                 test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = dt, .assetsDir = VANTORO_ASSETS})) {}

    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    Log log;  // outlives the engine, which still disables and destroys its objects as it goes
    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine{backend, settings,
                  test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = kDt, .assetsDir = VANTORO_ASSETS})};

    Recorder& record(GameObject& o, std::string label) { return o.addComponent<Recorder>(&log, std::move(label)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Runs one frame and returns only what was logged during it.
    Log frame() {
        const std::size_t before = log.size();
        engine.step();
        return {log.begin() + static_cast<std::ptrdiff_t>(before), log.end()};
    }
    void pointer(InputEventType type, Vec2 at) { backend.queue({type, at, 0, {}}); }
};

// Routes the engine's log lines into a string for the life of the object.
class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto logger =
            std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(out_));
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::string text() const { return out_.str(); }
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace vantoro::testing
