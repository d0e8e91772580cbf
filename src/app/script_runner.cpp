#include "app/script_runner.h"

#include <cmath>
#include <fstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/scene_query.h"
#include "app/scripted_backend.h"
#include "app/snapshot.h"
#include "platform/engine/engine.h"
#include "platform/input/key_names.h"
#include "platform/render/camera.h"

namespace vantoro {

namespace {

std::string settingText(const SettingValue& v) {
    return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
}

// The row the hovering piece uses, one unit above the top row of a board at the origin.
constexpr float kAimRowY = 1.f;

}  // namespace

void ScriptRunner::frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !engine_.quitRequested(); ++i) {
        const NextFrame next = engine_.frame();
        if (!engine_.quitRequested()) backend_.waitForNextFrame(next);
    }
}

// A press and a release take a frame each, as a finger would.
void ScriptRunner::press(Vec2 at) {
    backend_.queue({InputEventType::PointerMove, at, 0, {}});
    backend_.queue({InputEventType::PointerDown, at, 0, {}});
    frames(1);
    backend_.queue({InputEventType::PointerUp, at, 0, {}});
    frames(1);
}

int ScriptRunner::fail(const ScriptCommand& cmd, int code, const std::string& what) {
    message_ = fileName_ + ":" + std::to_string(cmd.line) + ": " + what;
    return code;
}

int ScriptRunner::run() {
    for (const auto& cmd : commands_) {
        if (engine_.quitRequested()) return 0;
        switch (cmd.op) {
            case ScriptOp::Frames: frames(static_cast<std::uint64_t>(cmd.x)); break;
            case ScriptOp::Seconds: {
                // Frames until the game clock has advanced by S, as frame times vary on a desktop.
                const double until = engine_.time() + cmd.x - 1e-9;
                std::uint64_t guard = static_cast<std::uint64_t>(cmd.x * 1000) + 2;
                while (engine_.time() < until && guard-- > 0 && !engine_.quitRequested()) frames(1);
                break;
            }
            case ScriptOp::Tap: {
                const auto at = screenPointOf(engine_, cmd.name);
                if (!at) return fail(cmd, 3, "tap " + quotedFromScript(cmd.name) + ": nothing of that name is shown");
                press(*at);
                break;
            }
            case ScriptOp::TapAt: press({static_cast<float>(cmd.x), static_cast<float>(cmd.y)}); break;
            case ScriptOp::Pointer:
                backend_.queue(
                    {InputEventType::PointerMove, {static_cast<float>(cmd.x), static_cast<float>(cmd.y)}, 0, {}});
                frames(1);
                break;
            case ScriptOp::Drop: {
                const Camera* cam = engine_.mainCamera();
                if (!cam) return fail(cmd, 3, "drop: there is no camera, so no board, in scene " + engine_.sceneName());
                press(cam->worldToScreen({static_cast<float>(cmd.x), kAimRowY, 0}));
                break;
            }
            case ScriptOp::Key:
                if (const auto key = keyNamed(cmd.name))
                    backend_.queue({key->type, {}, static_cast<int>(key->key), {}});
                frames(1);
                break;
            case ScriptOp::Type:
                backend_.queue({InputEventType::Text, {}, 0, cmd.text});
                frames(1);
                break;
            case ScriptOp::ExpectScene:
                if (engine_.sceneName() != cmd.name)
                    return fail(cmd, 3,
                                "expect-scene " + quotedFromScript(cmd.name) + ": the scene is " + engine_.sceneName());
                break;
            case ScriptOp::ExpectActive:
                if (!isShown(engine_, cmd.name))
                    return fail(cmd, 3, "expect-active " + quotedFromScript(cmd.name) + ": not shown");
                break;
            case ScriptOp::ExpectInactive:
                if (isShown(engine_, cmd.name))
                    return fail(cmd, 3, "expect-inactive " + quotedFromScript(cmd.name) + ": it is shown");
                break;
            case ScriptOp::ExpectText: {
                const auto text = textOf(engine_, cmd.name);
                if (!text)
                    return fail(
                        cmd, 3,
                        "expect-text " + quotedFromScript(cmd.name) + ": nothing of that name with a text is shown");
                if (*text != cmd.text)
                    return fail(cmd, 3,
                                "expect-text " + quotedFromScript(cmd.name) + ": expected '" +
                                    quotedFromScript(cmd.text) + "', found '" + *text + "'");
                break;
            }
            case ScriptOp::ExpectSetting: {
                const auto v = engine_.settings().get(cmd.name);
                if (!v) return fail(cmd, 3, "expect-setting " + quotedFromScript(cmd.name) + ": not stored");
                if (settingText(*v) != cmd.text)
                    return fail(cmd, 3,
                                "expect-setting " + quotedFromScript(cmd.name) + ": expected '" +
                                    quotedFromScript(cmd.text) + "', found '" + settingText(*v) + "'");
                break;
            }
            case ScriptOp::Dump: {
                std::ofstream out(cmd.name, std::ios::trunc);
                out << snapshot(engine_, sandbox_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                    << '\n';
                if (!out) return fail(cmd, 1, "dump: cannot write " + quotedFromScript(cmd.name));
                break;
            }
            case ScriptOp::Screenshot:
                if (!backend_.saveScreenshot(engine_.lastFrame(), cmd.name))
                    return fail(cmd, 1, "screenshot: cannot write " + quotedFromScript(cmd.name));
                break;
            case ScriptOp::Quit: return 0;
        }
    }
    return 0;
}

}  // namespace vantoro
