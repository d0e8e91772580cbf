// What the desktop's stand-in for the Android activity shows over the app: its splash view until the
// app hides it, and short notices (a share copied to the clipboard) that fade after a moment.
#pragma once

#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace vantoro {

class DesktopActivity;
class Engine;

class DesktopChrome {
public:
    DesktopChrome(Engine& engine, DesktopActivity& activity) : engine_(engine), activity_(activity) {}

    void draw(DrawList& out);

private:
    struct Notice {
        std::string text;
        double shownAt;
    };
    void drawSplash(DrawList& out) const;
    void drawNotice(DrawList& out, const Notice& notice) const;

    Engine& engine_;
    DesktopActivity& activity_;
    std::vector<Notice> notices_;
};

}  // namespace vantoro
