// Which of SDL's renderers paints the window. OpenGL that is a software rasteriser costs several times the
// CPU and memory of SDL's own software renderer for the same picture, so an open choice avoids it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantoro {

enum class RendererRequest : std::uint8_t { Auto, Gl, Software };

enum class RendererKind : std::uint8_t { Gl, Software };

struct RendererDecision {
    RendererKind kind = RendererKind::Gl;
    std::string reason;  // "asked", "OpenGL is llvmpipe", ...

    // "software (OpenGL is llvmpipe)"
    [[nodiscard]] std::string description() const;
    bool operator==(const RendererDecision&) const = default;
};

// "auto", "gl" or "software": the values --renderer and VANTORO_RENDERER take.
[[nodiscard]] std::optional<RendererRequest> rendererRequestFromName(std::string_view name);
[[nodiscard]] std::string_view rendererKindName(RendererKind kind);

// The rasteriser a GL_RENDERER string names ("llvmpipe", "softpipe", "swrast"), whatever its case; empty
// for a graphics card.
[[nodiscard]] std::string_view softwareRasteriserIn(std::string_view glRenderer);

// What the machine tells before any OpenGL is opened, which costs tens of milliseconds and megabytes even
// when it is then put away.
struct GraphicsFacts {
    bool softwareForced = false;  // the GL driver is told to rasterise in software (LIBGL_ALWAYS_SOFTWARE)
    bool hasDevice = true;        // a graphics device to draw with (a DRM node, an NVIDIA device)
};

// The choice an open request can make without opening OpenGL: where OpenGL can only be a software
// rasteriser. None when only the GL_RENDERER string can tell.
[[nodiscard]] std::optional<RendererDecision> decideBeforeOpenGl(RendererRequest asked, const GraphicsFacts& facts);

// `glRenderer` is the GL_RENDERER string of the renderer SDL made by default, empty when it is no OpenGL one.
[[nodiscard]] RendererDecision decideRenderer(RendererRequest asked, std::string_view glRenderer);

}  // namespace vantoro
