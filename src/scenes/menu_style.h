// The home menu's looks, shared by its pages: the four kinds of control, a control whose corners round by a
// third of its height, and a page's heading.
#pragma once

#include "scenes/palette.h"
#include "scenes/scene_builders.h"

namespace vantoro::menu_style {

using scene_builders::ButtonLook;
using scene_builders::Place;

inline ButtonLook primaryLook() { return {palette::theme().playAgain, palette::theme().buttonText, 28}; }
inline ButtonLook actionLook() { return {palette::theme().button, palette::theme().buttonText, 22}; }
inline ButtonLook choiceLook() { return {palette::theme().button, palette::theme().buttonText, 27}; }
inline ButtonLook quietLook() { return {palette::theme().quietButton, palette::theme().ink, 22}; }

template <class Target, class Class>
UiButton& menuButton(Engine& engine, GameObject& parent, const Target& target, const char* name,
                     void (Class::*handler)(), const char* caption, ButtonLook look, const Place& at) {
    look.cornerRadius = at.size.y / 3;
    return scene_builders::button(engine, parent, name, caption, look, at, bind(target, handler));
}

inline UiLabel& heading(Engine& engine, GameObject& card, const char* name, const char* text) {
    return scene_builders::label(engine, card, name, text, 32, palette::theme().ink, {{0.5f, 0}, {0, 44}, {560, 44}});
}

}  // namespace vantoro::menu_style
