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

// `glRenderer` is the GL_RENDERER string of the renderer SDL made by default, empty when it is no OpenGL one.
[[nodiscard]] RendererDecision decideRenderer(RendererRequest asked, std::string_view glRenderer);

}  // namespace vantoro
