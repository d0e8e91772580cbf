// Plays an automation script against a running engine: a frame driver that runs frames as the commands
// say, waiting between them as the backend paces.
#pragma once

#include <cstdint>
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
    [[nodiscard]] const std::string& message() const { return message_; }

private:
    void frames(std::uint64_t n);
    void press(Vec2 at);
    int fail(const ScriptCommand& cmd, int code, const std::string& what);

    Engine& engine_;
    ScriptedBackend& backend_;
    const SandboxAdNetworks* sandbox_ = nullptr;
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::string message_;
};

}  // namespace vantoro
