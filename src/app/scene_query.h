// Finds what automation names: an active object, a widget, or a named immediate-mode control, and
// where on the screen it is and what it reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vantoro {

class Engine;
class GameObject;

[[nodiscard]] bool isShown(const Engine& engine, std::string_view name);
// Window pixel to press for NAME, or none when nothing of that name is shown.
[[nodiscard]] std::optional<Vec2> screenPointOf(Engine& engine, std::string_view name);
// The text NAME reads (world label, widget label, caption or description, GUI control), or none.
[[nodiscard]] std::optional<std::string> textOf(const Engine& engine, std::string_view name);
[[nodiscard]] std::optional<std::string> textOf(const GameObject& object);

}  // namespace vantoro
