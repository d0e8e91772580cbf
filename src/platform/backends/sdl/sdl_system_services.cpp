#include "platform/backends/sdl/sdl_system_services.h"

#include <SDL.h>

#include <string>

namespace vantoro {

bool SdlSystemServices::openUrl(std::string_view url) {
    // Browsers that were started earlier and have handed over to a running one are collected here.
    opener_.reapFinished();
    return opener_.open(url);
}

void SdlSystemServices::setSleepTimeout(int timeout) {
    // The menu asks every frame; only a change reaches the system.
    if (timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    if (timeout == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlSystemServices::setClipboardText(std::string_view text) {
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

std::string SdlSystemServices::clipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace vantoro
