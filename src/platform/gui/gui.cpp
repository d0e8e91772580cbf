#include "platform/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/gui/text_width.h"
#include "platform/input/input.h"
#include "platform/text/grapheme.h"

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
    if (input_ && input_->keyPressed(Key::Tab)) focusNextField();
    // Without a pointer held no press is under way, also when its release went to something above the app.
    if (input_ && !input_->held()) hot_.clear();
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

void Gui::label(Rect r, std::string_view text, Align across) {
    const std::string id = takeId("label");
    if (out_) out_->text(text, r, skin_->fontSize, tinted(skin_->text), across, Align::Centre);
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

std::string Gui::textField(Rect r, std::string_view text, int maxLength) {
    const std::string id = takeId("textField");
    const std::size_t limit = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    std::string value(grapheme::prefix(text, limit));
    if (input_) edit(id, r, value, limit);
    building_.push_back({id, "textField", r, value});
    if (out_) drawField(id, r, value);
    return value;
}

void Gui::edit(const std::string& id, Rect r, std::string& value, std::size_t limit) {
    if (input_->pressedRaw() && r.contains(input_->pointerPosition())) {
        // A press on the focused field places the caret, which stands at the end of the text.
        if (focused_ == id) selected_.erase(id);
        focused_ = id;
        pressSeen_ = true;
    }
    if (focused_ != id) return;
    if (input_->keyPressed(Key::Left) || input_->keyPressed(Key::Right)) selected_.erase(id);
    int backspaces = input_->backspaces();
    const std::string& typed = input_->typedText();
    if ((backspaces > 0 || !typed.empty()) && selected_.erase(id) > 0) {
        value.clear();
        // The backspace that clears the selection deletes nothing more.
        if (backspaces > 0) --backspaces;
    }
    // Counted as the player counts: an accented letter or a family emoji is one character.
    for (int i = 0; i < backspaces; ++i) grapheme::popBack(value);
    const std::size_t room = limit - std::min(limit, grapheme::count(value));
    value += grapheme::prefix(typed, room);
    input_->consumeText();
}

void Gui::drawField(const std::string& id, Rect r, const std::string& value) {
    const bool focus = focused_ == id;
    const float border = 2;
    out_->shape(Shape::RoundedRect, r, tinted(focus ? skin_->focusBorder : skin_->fieldBorder), skin_->cornerRadius);
    out_->shape(Shape::RoundedRect, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border},
                tinted(skin_->field), std::max(0.f, skin_->cornerRadius - border));
    const float size = skin_->fontSize;
    const Rect inner{r.x + skin_->padding, r.y, std::max(0.f, r.w - 2 * skin_->padding), r.h};
    // Room for the caret is kept while the field has the focus, so the text does not shift as it blinks.
    const float caretWidth = focus ? text_width::bound("|", size) : 0;
    const std::string shown(focus ? text_width::tailWithin(value, size, inner.w - caretWidth)
                                  : text_width::headWithin(value, size, inner.w));
    if (selected_.contains(id) && !shown.empty()) {
        const float height = std::clamp(r.h - 2 * border, 0.f, size * 1.3f);
        out_->shape(Shape::Rect,
                    {inner.x, r.y + (r.h - height) / 2, std::min(inner.w, text_width::bound(shown, size)), height},
                    tinted(skin_->selection));
    }
    // The caret blinks twice a second; a field without focus draws none, so an idle form stays still.
    const bool caret = focus && std::fmod(time_, 1.0) < 0.5;
    out_->text(caret ? shown + "|" : shown, inner, size, tinted(skin_->text), Align::Start);
}

void Gui::focusNextField() {
    std::vector<const std::string*> fields;
    for (const Control& c : building_)
        if (c.kind == "textField") fields.push_back(&c.name);
    if (fields.empty()) return;
    const auto at = std::find_if(fields.begin(), fields.end(), [this](const std::string* f) { return *f == focused_; });
    focused_ = at == fields.end() || std::next(at) == fields.end() ? *fields.front() : **std::next(at);
}

}  // namespace vantoro
