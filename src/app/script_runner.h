// Plays an automation script against a running engine: a frame driver that runs frames as the commands
// say, waiting between them as the backend paces. A platform that calls back for each frame (a browser)
// steps it one frame at a time instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/backend.h"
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

    // Steps the script to its end, waiting after each frame as the backend paces; then result().
    [[nodiscard]] int run() override;
    // Runs the commands up to and including the next engine frame, or to the end of the script. True when
    // it ran a frame and the script goes on; false once the script has ended (its last line, a quit, a
    // failure), after which result() and message() tell how. A command of several frames (frames, seconds,
    // a tap's press and release) goes on in the next call.
    [[nodiscard]] bool stepFrame();
    // 0 when the script ran to its end or quit, 3 on a failed expectation, 1 on a failed file write;
    // the message names the line.
    [[nodiscard]] int result() const { return result_; }
    [[nodiscard]] const std::string& message() const { return message_; }

private:
    // Whether the command under way takes another frame; queues the input that frame brings.
    [[nodiscard]] bool continuesCommand();
    // Runs `cmd`, or starts it when it takes frames.
    void startCommand(const ScriptCommand& cmd);
    // A press and a release take a frame each, as a finger would.
    void press(Vec2 at);
    void fail(const ScriptCommand& cmd, int code, const std::string& what);

    Engine& engine_;
    ScriptedBackend& backend_;
    const SandboxAdNetworks* sandbox_ = nullptr;
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::size_t nextCommand_ = 0;
    bool ended_ = false;
    int result_ = 0;
    std::string message_;
    // What the command under way still takes: plain frames, a press's release, the game clock reaching a time.
    std::uint64_t framesLeft_ = 0;
    std::optional<Vec2> release_;
    std::optional<double> clockUntil_;
    std::uint64_t clockGuard_ = 0;
    NextFrame next_;  // what the last frame asked of the wait before the next
};

}  // namespace vantoro
