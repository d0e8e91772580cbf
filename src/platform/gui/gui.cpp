/*
 * Immediate-mode controls: each call draws a control, answers the current input and records the
 * control, all between beginPass and endPass. What must last from one pass to the next, the
 * pressed button and the focused field, is remembered by id. The finished record replaces the
 * previous one in endPass, and controlAt searches it.
 */
#include "platform/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/input.h"
#include "platform/text/utf8.h"

namespace vantoro {

// A name that was set serves one control only. Unnamed controls share one counter across kinds, so
// a label and then a button become "label#0" and "button#1". Since the counter restarts each pass,
// ids match between passes only while the unnamed controls come in the same order; an extra one
// shifts those after it.
std::string Gui::takeId(std::string_view kind) {
    if (!nextName_.empty()) return std::exchange(nextName_, {});
    return std::string(kind) + "#" + std::to_string(anonymous_++);
}

void Gui::beginPass(DrawList& out, Input& input, double time) {
    out_ = &out;
    input_ = &input;
    time_ = time;
    anonymous_ = 0;
    pressSeen_ = false;
    building_.clear();
    skin_ = &defaultSkin_;
    tint_ = Color{};
}

void Gui::endPass() {
    // A press on no control takes the keyboard focus away, as on any form.
    if (input_ && input_->pressedRaw() && !pressSeen_) focused_.clear();
    // Without a pointer held no press is under way, also when its release went to something above the app.
    if (input_ && !input_->held()) hot_.clear();
    // Until this swap, controlAt still answers from the previous pass.
    controls_.swap(building_);
    out_ = nullptr;
    input_ = nullptr;
}

const Gui::Control* Gui::controlAt(Vec2 p) const {
    // Searched backwards, because a control recorded later is painted over earlier ones. Labels
    // and textures let the point through; a blocker does not.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (it->kind != "label" && it->kind != "texture" && it->rect.contains(p)) return &*it;
    return nullptr;
}

void Gui::drawTexture(Rect r, std::string_view texture) {
    const std::string id = takeId("texture");
    if (out_) out_->image(texture, r, tint_);
    building_.push_back({id, "texture", r, std::string(texture)});
}

void Gui::label(Rect r, std::string_view text) {
    const std::string id = takeId("label");
    if (out_) out_->text(text, r, skin_->fontSize, tinted(skin_->text), Align::Start, Align::Centre);
    building_.push_back({id, "label", r, std::string(text)});
}

bool Gui::button(Rect r, std::string_view text) {
    const std::string id = takeId("button");
    building_.push_back({id, "button", r, std::string(text)});
    bool clicked = false;
    if (input_) {
        const Vec2 p = input_->pointerPosition();
        if (input_->pressedRaw() && r.contains(p)) {
            hot_ = id;
            pressSeen_ = true;
        }
        // A click needs the press and the release on the same button. The press is handled first,
        // so both arriving in one pass still count, and hot_ survives until endPass.
        if (input_->released() && hot_ == id && r.contains(p)) clicked = true;
    }
    if (out_) {
        const bool down = hot_ == id && input_ && input_->held();
        out_->shape(Shape::RoundedRect, r, tinted(down ? skin_->buttonPressed : skin_->button), skin_->cornerRadius);
        out_->text(text, r, skin_->fontSize, tinted(skin_->buttonText));
    }
    return clicked;
}

// Draws nothing and works only through the record, where controlAt finds it ahead of earlier
// controls.
void Gui::blockPresses(Rect r) { building_.push_back({takeId("blocker"), "blocker", r, {}}); }

// The field keeps no text of its own: the caller passes the returned value back in on the next
// pass, or the edit is lost. A negative maxLength counts as 0.
std::string Gui::textField(Rect r, std::string_view text, int maxLength) {
    const std::string id = takeId("textField");
    const std::size_t limit = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    std::string value(utf8::prefix(text, limit));
    if (input_) {
        if (input_->pressedRaw() && r.contains(input_->pointerPosition())) {
            focused_ = id;
            pressSeen_ = true;
        }
        if (focused_ == id) {
            for (int i = 0; i < input_->backspaces(); ++i) utf8::popBack(value);
            const std::string& typed = input_->typedText();
            // Backspaces apply before typing. With limit 5, "abcde", one backspace and "xy" typed,
            // "abcd" leaves room for 1 and gives "abcdx". The min keeps the unsigned subtraction
            // from wrapping.
            std::size_t room = limit - std::min(limit, utf8::length(value));
            value += utf8::prefix(typed, room);
            input_->consumeText();
        }
    }
    building_.push_back({id, "textField", r, value});
    if (out_) {
        const bool focus = focused_ == id;
        const float border = 2;
        out_->shape(Shape::RoundedRect, r, tinted(focus ? skin_->focusBorder : skin_->fieldBorder),
                    skin_->cornerRadius);
        // Painted over the larger shape, this leaves a 2-pixel rim visible as the border.
        out_->shape(Shape::RoundedRect, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border},
                    tinted(skin_->field), std::max(0.f, skin_->cornerRadius - border));
        const Rect inner{r.x + skin_->padding, r.y, r.w - 2 * skin_->padding, r.h};
        // The caret blinks twice a second; a field without focus draws none, so an idle form stays still.
        const bool caret = focus && std::fmod(time_, 1.0) < 0.5;
        out_->text(caret ? value + "|" : value, inner, skin_->fontSize, tinted(skin_->text), Align::Start);
    }
    return value;
}

}  // namespace vantoro
