#include "platform/backends/sdl/sdl_renderer_maker.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, so no GL header is needed for one query

RendererKind kindOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return RendererKind::Gl;
    return std::string_view(info.name) == "software" ? RendererKind::Software : RendererKind::Gl;
}

// SDL's OpenGL renderers leave their context current, so the string comes without a context of our own.
std::string glRendererString(SDL_Renderer* renderer) {
    if (kindOf(renderer) != RendererKind::Gl || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// SDL's index of the driver for `kind`: by index, so SDL_RENDER_DRIVER cannot turn an explicit choice.
int driverIndex(RendererKind kind) {
    int fallback = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        const std::string_view name = info.name;
        if (kind == RendererKind::Software && name == "software") return i;
        if (kind == RendererKind::Gl && name == "opengl") return i;
        if (kind == RendererKind::Gl && fallback < 0 && name.starts_with("opengl")) fallback = i;
    }
    return fallback;
}

RendererPtr create(SDL_Window* window, RendererKind kind) {
    const int index = driverIndex(kind);
    if (index < 0) {
        SDL_SetError("SDL has no such renderer");
        return nullptr;
    }
    // Otherwise SDL gives the software renderer's window surface an OpenGL texture, and OpenGL's costs with it.
    if (kind == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, index, 0));
}

RendererKind other(RendererKind kind) { return kind == RendererKind::Gl ? RendererKind::Software : RendererKind::Gl; }

// Mesa reads LIBGL_ALWAYS_SOFTWARE as a switch; Linux lists its graphics devices under /dev. Elsewhere only
// OpenGL's own answer tells.
GraphicsFacts graphicsFacts() {
    GraphicsFacts facts;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    facts.softwareForced = forced && *forced && std::string_view(forced) != "0";
#ifdef __linux__
    std::error_code error;
    facts.hasDevice = std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
#endif
    return facts;
}

}  // namespace

MadeRenderer makeRenderer(SDL_Window* window, RendererRequest asked) {
    RendererDecision decision = decideRenderer(asked, {});
    if (const auto early = decideBeforeOpenGl(asked, graphicsFacts())) {
        decision = *early;
    } else if (asked == RendererRequest::Auto) {
        RendererPtr byDefault(SDL_CreateRenderer(window, -1, 0));
        decision = decideRenderer(asked, byDefault ? glRendererString(byDefault.get()) : std::string());
        if (byDefault && kindOf(byDefault.get()) == decision.kind)
            return {std::move(byDefault), decision.description()};
    }
    if (RendererPtr chosen = create(window, decision.kind)) return {std::move(chosen), decision.description()};
    const RendererKind instead = other(decision.kind);
    spdlog::warn("the {} renderer could not be made ({}); using the {} renderer", rendererKindName(decision.kind),
                 SDL_GetError(), rendererKindName(instead));
    return {
        create(window, instead),
        RendererDecision{instead, std::string(rendererKindName(decision.kind)) + " could not be made"}.description()};
}

}  // namespace vantoro
