// Skins by name, read once from the assets folder; a missing or broken file logs one line and the
// default look is used.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/gui_skin.h"

namespace vantoro {

class SkinLibrary {
public:
    explicit SkinLibrary(std::string dir) : dir_(std::move(dir)) {}
    // Never null: an unreadable skin is the default skin under that name.
    [[nodiscard]] const GuiSkin* load(std::string_view name);

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<GuiSkin>, std::less<>> skins_;
};

}  // namespace vantoro
