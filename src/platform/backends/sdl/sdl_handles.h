// Owning handles for SDL objects, so every early return releases what was made.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace vantoro {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// One TTF_Init/TTF_Quit pair; SDL_ttf counts them, so sessions may nest.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        // A failed TTF_Init added nothing to the count, so quitting for it would take away another
        // session's share.
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

private:
    bool ok_;
};

// One SDL_InitSubSystem/SDL_QuitSubSystem pair; SDL counts them per subsystem.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystem() {
        if (!ok_) return;
        SDL_QuitSubSystem(flags_);
        // When the last subsystem has ended, SDL_Quit clears up what SDL still holds. If one
        // object holds video and another audio, the first to go leaves the other running and only
        // the second gets here.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_;
};

}  // namespace vantoro
