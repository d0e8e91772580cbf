/*
 * Appends what one SDL event means to the engine: nothing, one input event or two. Mouse, text,
 * window and quit events are handled in the main switch, while fingers and key presses have their
 * own methods. Mouse and touch feed the same pointer, so each side drops the copies SDL makes of
 * the other. Only the finger state outlives a call, so a finger's down, motion and up must reach
 * the same translator in order.
 */
#include "platform/backends/sdl/sdl_events.h"

#include <algorithm>

namespace vantoro {

namespace {

// Each axis has its own scale: in a window 800 points wide with 1600 output pixels, x = 100 lands
// at 200. The floor of 1 keeps a window of zero size from dividing by zero.
Vec2 fromPoints(int x, int y, const PixelMapping& m) {
    const float sx = static_cast<float>(m.outputPixels.w) / static_cast<float>(std::max(m.windowPoints.w, 1));
    const float sy = static_cast<float>(m.outputPixels.h) / static_cast<float>(std::max(m.windowPoints.h, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Finger positions come normalised to the window.
Vec2 fromNormalised(float x, float y, const PixelMapping& m) {
    return {x * static_cast<float>(m.outputPixels.w), y * static_cast<float>(m.outputPixels.h)};
}

InputEvent at(InputEventType type, Vec2 p) { return {type, p, 0, {}}; }
InputEvent plain(InputEventType type) { return {type, {}, 0, {}}; }
// The key travels as a number in the same field that holds the count in a TouchCount event.
InputEvent gameKey(Key key) { return {InputEventType::Key, {}, static_cast<int>(key), {}}; }

}  // namespace

void SdlEventTranslator::translate(const SDL_Event& e, const PixelMapping& mapping, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL mirrors touches as mouse events too; the finger events already carry them.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back(at(InputEventType::PointerMove, fromPoints(e.motion.x, e.motion.y, mapping)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                out.push_back(
                    at(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                       fromPoints(e.button.x, e.button.y, mapping)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger, e.type, mapping, out); break;
        case SDL_KEYDOWN: key(e.key, out); break;
        case SDL_TEXTINPUT: out.push_back({InputEventType::Text, {}, 0, e.text.text}); break;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for a resize by the user and by the program alike. RESIZED
            // comes in addition for outside changes, so handling both would report one change
            // twice.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.push_back(plain(InputEventType::Resized));
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.push_back(plain(InputEventType::Quit)); break;
        default: break;
    }
}

void SdlEventTranslator::finger(const SDL_TouchFingerEvent& e, Uint32 type, const PixelMapping& mapping,
                                std::vector<InputEvent>& out) {
    // SDL can mirror mouse clicks as touches; the mouse events already carry them.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 p = fromNormalised(e.x, e.y, mapping);
    // Taken before the state below changes, because a lift clears hasPrimary_ and must still know
    // whose finger it was.
    const bool isPrimary = hasPrimary_ && e.fingerId == primary_;
    const auto known = std::find(fingers_.begin(), fingers_.end(), e.fingerId);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger already held is dropped, so each id is listed once and one
        // lift removes it.
        if (known != fingers_.end()) return;
        fingers_.push_back(e.fingerId);
        // The count goes out after the finger is added: a first touch gives TouchCount 1, then
        // PointerDown.
        out.push_back({InputEventType::TouchCount, {}, touchCount(), {}});
        if (!hasPrimary_) {
            primary_ = e.fingerId;
            hasPrimary_ = true;
            out.push_back(at(InputEventType::PointerDown, p));
        }
        return;
    }
    if (type == SDL_FINGERMOTION) {
        if (isPrimary) out.push_back(at(InputEventType::PointerMove, p));
        return;
    }
    if (known == fingers_.end()) return;
    fingers_.erase(known);
    if (isPrimary) {
        // Fingers still down do not inherit the pointer. With A and B down, lifting A sends
        // PointerUp and then TouchCount 1; B's motion stays silent, and the next new finger
        // becomes the pointer.
        hasPrimary_ = false;
        out.push_back(at(InputEventType::PointerUp, p));
    }
    out.push_back({InputEventType::TouchCount, {}, touchCount(), {}});
}

void SdlEventTranslator::key(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out) {
    const SDL_Keycode k = e.keysym.sym;
    // Held editing keys repeat like in any text field; the one-shot keys must not.
    if (k == SDLK_BACKSPACE) {
        out.push_back(plain(InputEventType::Backspace));
        return;
    }
    if (e.repeat) return;
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out.push_back(plain(InputEventType::Back)); break;
        case SDLK_F2: out.push_back(plain(InputEventType::DebugToggle)); break;
        case SDLK_h: out.push_back(gameKey(Key::H)); break;
        case SDLK_LEFT: out.push_back(gameKey(Key::Left)); break;
        case SDLK_RIGHT: out.push_back(gameKey(Key::Right)); break;
        case SDLK_DOWN: out.push_back(gameKey(Key::Down)); break;
        case SDLK_SPACE: out.push_back(gameKey(Key::Space)); break;
        case SDLK_TAB: out.push_back(gameKey(Key::Tab)); break;
        case SDLK_F1: out.push_back(gameKey(Key::F1)); break;
        case SDLK_z:
            // Either Ctrl key will do; a plain Z does nothing.
            if ((e.keysym.mod & KMOD_CTRL) != 0) out.push_back(gameKey(Key::Undo));
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out.push_back(plain(InputEventType::Enter)); break;
        // The offset from 1 is added to Key::Digit1, so 4 gives Digit1 + 3. This needs the seven
        // digit values in Key to stay consecutive.
        default:
            // The digit row and the keypad both name a column.
            if (k >= SDLK_1 && k <= SDLK_7)
                out.push_back(gameKey(static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_1))));
            else if (k >= SDLK_KP_1 && k <= SDLK_KP_7)
                out.push_back(gameKey(static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1))));
            break;
    }
}

}  // namespace vantoro
