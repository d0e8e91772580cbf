// Plays an automation script against a running engine: a frame driver that runs frames as the commands
// say, waiting between them as the backend paces. A loop of its own (run) or one frame at a time for a
// platform that calls back for each frame (stepFrame).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/engine/frame_driver.h"
#include "platform/geometry.h"

namespace vantoro {

class Engine;
class SandboxAdNetworks;
class ScriptedBackend;

class ScriptRunner final : public FrameDriver {
public:
    // On a platform without the sandbox ad networks: a dump has no "sandbox" record.
    ScriptRunner(Engine& engine, ScriptedBackend& backend, std::string fileName, std::vector<ScriptCommand> commands)
        : engine_(engine), backend_(backend), fileName_(std::move(fileName)), commands_(std::move(commands)) {}
    // `sandbox` are the networks the engine was handed, whose record a dump holds.
    ScriptRunner(Engine& engine, ScriptedBackend& backend, const SandboxAdNetworks& sandbox, std::string fileName,
                 std::vector<ScriptCommand> commands)
        : engine_(engine),
          backend_(backend),
          sandbox_(&sandbox),
          fileName_(std::move(fileName)),
          commands_(std::move(commands)) {}

    // 0 when the script ran to its end or quit, 3 on a failed expectation, 1 on a failed file write;
    // the message names the line.
    [[nodiscard]] int run() override;
    // Runs the commands up to and including the next engine frame; false once the script has ended (its
    // last command done, a quit or a failure), when result and message tell how.
    [[nodiscard]] bool stepFrame();
    [[nodiscard]] int result() const { return result_; }
    [[nodiscard]] const std::string& message() const { return message_; }

private:
    // What the command under way still asks for before the next command starts.
    struct Owed {
        std::uint64_t frames = 0;
        std::optional<Vec2> release;  // a press's release, queued after its first frame
        std::optional<double> until;  // game time a `seconds` waits for
        std::uint64_t guard = 0;      // frames a `seconds` may take at most
    };

    void frame();
    // Runs one owed frame; false when nothing is owed any more.
    bool runOwed();
    void start(const ScriptCommand& cmd);
    void press(Vec2 at);
    void finish(int code) {
        finished_ = true;
        result_ = code;
    }
    void fail(const ScriptCommand& cmd, int code, const std::string& what);

    Engine& engine_;
    ScriptedBackend& backend_;
    const SandboxAdNetworks* sandbox_ = nullptr;
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    Owed owed_;
    bool finished_ = false;
    int result_ = 0;
    std::string message_;
};

}  // namespace vantoro
