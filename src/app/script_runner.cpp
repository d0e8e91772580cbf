/*
 * Plays a parsed script against the engine, one frame per step. Starting a command either finishes
 * it on the spot, as expectations and dumps do, or leaves work behind: frames to play, a pointer
 * to release or a clock time to reach. continuesCommand uses up that work one frame at a time, and
 * the next command starts when none is left. A failure, a quit or the end of the list sets ended_,
 * and run then returns result_.
 */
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

// An int is compared as plain decimal text, so a stored 1 matches "1" but not "01".
std::string settingText(const SettingValue& v) {
    return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
}

// The row the hovering piece uses, one unit above the top row of a board at the origin.
constexpr float kAimRowY = 1.f;

}  // namespace

int ScriptRunner::run() {
    while (stepFrame()) backend_.waitForNextFrame(next_);
    return result_;
}

// Returns true after a frame that leaves the script running. Commands that need no frame are
// worked through in the same call, so an expectation sees the state the last frame left.
bool ScriptRunner::stepFrame() {
    while (!ended_) {
        if (continuesCommand()) {
            next_ = engine_.frame();
            // A frame that took the quit ends the script at once, without waiting out its pace.
            ended_ = engine_.quitRequested();
            return !ended_;
        }
        if (engine_.quitRequested() || nextCommand_ == commands_.size()) {
            ended_ = true;
            break;
        }
        startCommand(commands_[nextCommand_++]);
    }
    return false;
}

// True means a frame must be played now. Each call uses up part of the pending work, so it must be
// made once per frame.
bool ScriptRunner::continuesCommand() {
    // A quit overrides whatever is still pending, including a release or a wait.
    if (engine_.quitRequested()) return false;
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    // Reached once the frames of the press are used up, so the release falls in a frame of its
    // own.
    if (release_) {
        backend_.queue({InputEventType::PointerUp, *release_, 0, {}});
        release_.reset();
        return true;
    }
    if (clockUntil_ && engine_.time() < *clockUntil_ && clockGuard_ > 0) {
        --clockGuard_;
        return true;
    }
    clockUntil_.reset();
    return false;
}

// A press takes two frames: the move and the down are queued for the first, the up for the second.
// The release uses the same point even if the target has moved by then.
void ScriptRunner::press(Vec2 at) {
    backend_.queue({InputEventType::PointerMove, at, 0, {}});
    backend_.queue({InputEventType::PointerDown, at, 0, {}});
    framesLeft_ = 1;
    release_ = at;
}

// Ending the script here means later commands do not start, so the first failure is the one
// reported.
void ScriptRunner::fail(const ScriptCommand& cmd, int code, const std::string& what) {
    message_ = fileName_ + ":" + std::to_string(cmd.line) + ": " + what;
    result_ = code;
    ended_ = true;
}

void ScriptRunner::startCommand(const ScriptCommand& cmd) {
    switch (cmd.op) {
        case ScriptOp::Frames: framesLeft_ = static_cast<std::uint64_t>(cmd.x); break;
        case ScriptOp::Seconds: {
            // Frames until the game clock has advanced by S, as frame times vary on a desktop.
            clockUntil_ = engine_.time() + cmd.x - 1e-9;
            // Caps the wait in case the game clock stands still: 2 seconds allows at most 2002
            // frames. The target above lies a hair early, so a clock that is short by a rounding
            // error does not cost another frame.
            clockGuard_ = static_cast<std::uint64_t>(cmd.x * 1000) + 2;
            break;
        }
        case ScriptOp::Tap: {
            // Looked up when the command starts, so the target must already be shown; a tap does
            // not wait for it.
            const auto at = screenPointOf(engine_, cmd.name);
            if (!at) return fail(cmd, 3, "tap " + quotedFromScript(cmd.name) + ": nothing of that name is shown");
            press(*at);
            break;
        }
        case ScriptOp::TapAt: press({static_cast<float>(cmd.x), static_cast<float>(cmd.y)}); break;
        case ScriptOp::Pointer:
            backend_.queue(
                {InputEventType::PointerMove, {static_cast<float>(cmd.x), static_cast<float>(cmd.y)}, 0, {}});
            framesLeft_ = 1;
            break;
        case ScriptOp::Drop: {
            const Camera* cam = engine_.mainCamera();
            if (!cam) return fail(cmd, 3, "drop: there is no camera, so no board, in scene " + engine_.sceneName());
            // The column number is used directly as the world x, so column 3 is pressed at (3, 1,
            // 0).
            press(cam->worldToScreen({static_cast<float>(cmd.x), kAimRowY, 0}));
            break;
        }
        case ScriptOp::Key:
            // The event is only queued here; the one frame after it lets the engine take it before
            // the next command.
            if (const auto key = keyNamed(cmd.name)) backend_.queue({key->type, {}, static_cast<int>(key->key), {}});
            framesLeft_ = 1;
            break;
        case ScriptOp::Type:
            backend_.queue({InputEventType::Text, {}, 0, cmd.text});
            framesLeft_ = 1;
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
                            "expect-text " + quotedFromScript(cmd.name) + ": expected '" + quotedFromScript(cmd.text) +
                                "', found '" + *text + "'");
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
            // Bytes that are not valid UTF-8 are replaced, where the library's default would
            // throw.
            out << snapshot(engine_, sandbox_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            if (!out) return fail(cmd, 1, "dump: cannot write " + quotedFromScript(cmd.name));
            break;
        }
        case ScriptOp::Screenshot:
            // Saves the frame already drawn and plays no new one.
            if (!backend_.saveScreenshot(engine_.lastFrame(), cmd.name))
                return fail(cmd, 1, "screenshot: cannot write " + quotedFromScript(cmd.name));
            break;
        // Ends the script with result_ left as it is.
        case ScriptOp::Quit: ended_ = true; return;
    }
}

}  // namespace vantoro
