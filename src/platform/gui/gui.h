// Immediate-mode GUI: controls drawn and handled in the same call, once per GUI pass, in screen pixels.
// Controls may be named (`setNextControlName`) so automation can find and press them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class Input;

class Gui {
public:
    struct Control {
        std::string name;
        std::string kind;  // "button", "textField", "texture", "label", "blocker"
        Rect rect;
        std::string text;
    };

    // Null selects the default skin.
    void setSkin(const GuiSkin* skin) { skin_ = skin ? skin : &defaultSkin_; }
    [[nodiscard]] const GuiSkin& skin() const { return *skin_; }
    void setColor(Color tint) { tint_ = tint; }
    [[nodiscard]] Color color() const { return tint_; }
    void setNextControlName(std::string name) { nextName_ = std::move(name); }

    void drawTexture(Rect r, std::string_view texture);
    // In the skin's text size and colour, centred on the rectangle's height, across it as `across` says.
    void label(Rect r, std::string_view text, Align across = Align::Start);
    // True when a press that began on the button is released on it.
    bool button(Rect r, std::string_view text);
    // Returns the edited text; at most `maxLength` user-perceived characters are kept. What does not fit is
    // scrolled out of sight: the end, where the caret is, shows while the field has the focus, the start
    // otherwise. Tab moves the focus to the next field of the pass (the first when none has it).
    [[nodiscard]] std::string textField(Rect r, std::string_view text, int maxLength);
    // Selects the whole text of the field named `name` (from its next call on): drawn highlighted, replaced
    // by the next typed text or cleared by a backspace. An arrow key or a press on the field while it has
    // the focus drops the selection; the press that gives it the focus keeps it, so a tap and typing replace.
    void selectAll(std::string_view name) { selected_.emplace(name); }
    [[nodiscard]] bool isSelected(std::string_view name) const { return selected_.contains(name); }
    // Takes every press that lands in `r` and acts on none: the ground of a prompt, so that nothing drawn
    // beneath it is reached through its empty parts. Controls placed after it stand on it and still work.
    void blockPresses(Rect r);

    // The engine's side of a pass.
    void beginPass(DrawList& out, Input& input, double time);
    void endPass();
    [[nodiscard]] const std::vector<Control>& controls() const { return controls_; }
    // What takes a press at `p`, from the last pass: the topmost control or blocker there, or null.
    [[nodiscard]] const Control* controlAt(Vec2 p) const;
    [[nodiscard]] const std::string& focusedControl() const { return focused_; }

private:
    std::string takeId(std::string_view kind);
    // The edits of this frame's keys and presses on the field `id`, whose rectangle is `r`.
    void edit(const std::string& id, Rect r, std::string& value, std::size_t limit);
    void drawField(const std::string& id, Rect r, const std::string& value);
    void focusNextField();
    [[nodiscard]] Color tinted(Color c) const { return c.modulated(tint_); }

    GuiSkin defaultSkin_;
    const GuiSkin* skin_ = &defaultSkin_;
    Color tint_;
    std::string nextName_;
    DrawList* out_ = nullptr;
    Input* input_ = nullptr;
    double time_ = 0;
    int anonymous_ = 0;
    std::string hot_;                              // control a press began on
    std::string focused_;                          // text field taking keyboard input
    std::set<std::string, std::less<>> selected_;  // text fields whose whole text is selected
    bool pressSeen_ = false;
    std::vector<Control> controls_;
    std::vector<Control> building_;
};

}  // namespace vantoro
