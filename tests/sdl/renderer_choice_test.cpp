// An open choice of renderer turns away from OpenGL only when OpenGL is a software rasteriser; an asked one
// is kept whatever OpenGL is.
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/sdl/renderer_choice.h"

namespace vantoro {
namespace {

TEST(RendererChoice, SoftwareRasterisersGiveWayToSdlsSoftwareRenderer) {
    struct Case {
        RendererRequest asked;
        const char* glRenderer;  // "": SDL's default renderer is no OpenGL one
        std::string description;
    };
    const Case cases[] = {
        {RendererRequest::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", "software (OpenGL is llvmpipe)"},
        {RendererRequest::Auto, "LLVMPIPE", "software (OpenGL is llvmpipe)"},
        {RendererRequest::Auto, "Gallium 0.4 on softpipe", "software (OpenGL is softpipe)"},
        {RendererRequest::Auto, "Software Rasterizer (swrast)", "software (OpenGL is swrast)"},
        {RendererRequest::Auto, "Mesa DRI SWRast", "software (OpenGL is swrast)"},
        {RendererRequest::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
         "gl (OpenGL is Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
        {RendererRequest::Auto, "NVIDIA GeForce RTX 3070/PCIe/SSE2",
         "gl (OpenGL is NVIDIA GeForce RTX 3070/PCIe/SSE2)"},
        {RendererRequest::Auto, "AMD Radeon", "gl (OpenGL is AMD Radeon)"},
        {RendererRequest::Auto, "", "software (no OpenGL)"},
        {RendererRequest::Gl, "llvmpipe (LLVM 15.0.6, 256 bits)", "gl (asked)"},
        {RendererRequest::Software, "NVIDIA GeForce RTX 3070/PCIe/SSE2", "software (asked)"},
        {RendererRequest::Gl, "", "gl (asked)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(decideRenderer(c.asked, c.glRenderer).description(), c.description);
    }
}

// Where OpenGL can only be software, an open choice is made without opening it; otherwise OpenGL's answer
// decides, and an asked renderer is never second-guessed.
TEST(RendererChoice, NoGraphicsDeviceOrForcedSoftwareDecidesBeforeOpenGl) {
    struct Case {
        RendererRequest asked;
        GraphicsFacts facts;
        const char* description;  // "": OpenGL must be asked
    };
    const Case cases[] = {
        {RendererRequest::Auto, {.softwareForced = false, .hasDevice = false}, "software (no graphics device)"},
        {RendererRequest::Auto,
         {.softwareForced = true, .hasDevice = true},
         "software (OpenGL is told to be software)"},
        {RendererRequest::Auto, {.softwareForced = false, .hasDevice = true}, ""},
        {RendererRequest::Gl, {.softwareForced = true, .hasDevice = false}, ""},
        {RendererRequest::Software, {.softwareForced = false, .hasDevice = true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto early = decideBeforeOpenGl(c.asked, c.facts);
        EXPECT_EQ(early ? early->description() : std::string(), c.description);
    }
}

TEST(RendererChoice, OnlyTheThreeNamesAreRequests) {
    EXPECT_EQ(rendererRequestFromName("auto"), RendererRequest::Auto);
    EXPECT_EQ(rendererRequestFromName("gl"), RendererRequest::Gl);
    EXPECT_EQ(rendererRequestFromName("software"), RendererRequest::Software);
    for (const char* name : {"", "GL", "opengl", "Software", "vulkan"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rendererRequestFromName(name));
    }
}

}  // namespace
}  // namespace vantoro
