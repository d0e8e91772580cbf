/*
 * Turns a skin name into a GuiSkin read from a JSON file in the library's folder and keeps it, so
 * a later load of that name opens no file. Fields are read one by one, so a bad entry costs only
 * its own value. Pointers handed out survive later loads, since each skin has its own allocation.
 */
#include "platform/gui/skin_library.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

Color readColor(const nlohmann::json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() < 3) return fallback;
    auto channel = [&](std::size_t i, int def) {
        // A colour channel that is no integer becomes 0, a missing or non-integer alpha 255. The
        // mask wraps rather than clamps: 300 gives 44, -1 gives 255.
        return static_cast<std::uint8_t>(i < v.size() && v[i].is_number_integer() ? v[i].get<int>() & 0xFF : def);
    };
    return {channel(0, 0), channel(1, 0), channel(2, 0), channel(3, 255)};
}

float readNumber(const nlohmann::json& j, const char* key, float fallback) {
    return j.contains(key) && j.at(key).is_number() ? j.at(key).get<float>() : fallback;
}

}  // namespace

const GuiSkin* SkinLibrary::load(std::string_view name) {
    if (auto it = skins_.find(name); it != skins_.end()) return it->second.get();
    auto skin = std::make_unique<GuiSkin>();
    skin->name = std::string(name);
    const std::string path = dir_ + "/" + std::string(name) + ".json";
    std::ifstream in(path);
    if (!in) {
        spdlog::warn("GUI skin file {} is missing; the default look is used", path);
    } else {
        // With exceptions off, a syntax error yields a discarded value, which is no object either.
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) {
            spdlog::warn("GUI skin file {} is not a JSON object; the default look is used", path);
        } else {
            const GuiSkin d;
            skin->fontSize = readNumber(j, "fontSize", d.fontSize);
            skin->cornerRadius = readNumber(j, "cornerRadius", d.cornerRadius);
            skin->padding = readNumber(j, "padding", d.padding);
            skin->text = readColor(j, "text", d.text);
            skin->field = readColor(j, "field", d.field);
            skin->fieldBorder = readColor(j, "fieldBorder", d.fieldBorder);
            skin->focusBorder = readColor(j, "focusBorder", d.focusBorder);
            skin->selection = readColor(j, "selection", d.selection);
            skin->button = readColor(j, "button", d.button);
            skin->buttonPressed = readColor(j, "buttonPressed", d.buttonPressed);
            skin->buttonText = readColor(j, "buttonText", d.buttonText);
        }
    }
    // Taken before the move empties `skin`. Failed loads are stored too, so their warning is not
    // repeated.
    const GuiSkin* out = skin.get();
    skins_.emplace(std::string(name), std::move(skin));
    return out;
}

}  // namespace vantoro
