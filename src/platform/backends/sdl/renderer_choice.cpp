/*
 * Turns a renderer request and what is known of the machine into a renderer kind plus a readable
 * reason. An open request can be settled in two steps: first from the graphics facts alone, then,
 * if that gives nothing, from the GL_RENDERER string. The functions share no state.
 */
#include "platform/backends/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace vantoro {

namespace {

// Only `text` is lowered, so `word` must be given in lower case or it never matches.
bool containsIgnoringCase(std::string_view text, std::string_view word) {
    // Iterators, not ranges: clang 14's ranges cannot take a subrange from libstdc++ 12.
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) != text.end();
}

}  // namespace

std::string RendererDecision::description() const { return std::string(rendererKindName(kind)) + " (" + reason + ")"; }

std::optional<RendererRequest> rendererRequestFromName(std::string_view name) {
    if (name == "auto") return RendererRequest::Auto;
    if (name == "gl") return RendererRequest::Gl;
    if (name == "software") return RendererRequest::Software;
    return std::nullopt;
}

std::string_view rendererKindName(RendererKind kind) { return kind == RendererKind::Gl ? "gl" : "software"; }

// The result views a string literal, not the argument, so it stays valid after `glRenderer` is
// gone.
std::string_view softwareRasteriserIn(std::string_view glRenderer) {
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (containsIgnoringCase(glRenderer, rasteriser)) return rasteriser;
    return {};
}

std::optional<RendererDecision> decideBeforeOpenGl(RendererRequest asked, const GraphicsFacts& facts) {
    // An explicit request gets no answer here, even for software; decideRenderer settles it as
    // "asked".
    if (asked != RendererRequest::Auto) return std::nullopt;
    if (facts.softwareForced) return RendererDecision{RendererKind::Software, "OpenGL is told to be software"};
    if (!facts.hasDevice) return RendererDecision{RendererKind::Software, "no graphics device"};
    return std::nullopt;
}

RendererDecision decideRenderer(RendererRequest asked, std::string_view glRenderer) {
    switch (asked) {
        case RendererRequest::Gl: return {RendererKind::Gl, "asked"};
        case RendererRequest::Software: return {RendererKind::Software, "asked"};
        case RendererRequest::Auto: break;
    }
    // Without OpenGL, SDL on this desktop has only its software renderer left.
    if (glRenderer.empty()) return {RendererKind::Software, "no OpenGL"};
    // For example, "LLVMpipe (LLVM 15)" gives Software with the reason "OpenGL is llvmpipe", in
    // the list's spelling.
    if (const auto rasteriser = softwareRasteriserIn(glRenderer); !rasteriser.empty())
        return {RendererKind::Software, "OpenGL is " + std::string(rasteriser)};
    return {RendererKind::Gl, "OpenGL is " + std::string(glRenderer)};
}

}  // namespace vantoro
