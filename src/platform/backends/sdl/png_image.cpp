#include "platform/backends/sdl/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantoro {

namespace {

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    SDL_SetError("%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

Uint8* row(SDL_Surface* surface, png_uint_32 y) {
    return static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// libpng reports errors by longjmp: nothing in these two functions owns a C++ object, so the jump skips
// no destructor, and what is set after setjmp is volatile.
SDL_Surface* readPng(std::FILE* file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    SDL_Surface* volatile surface = nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SDL_OutOfMemory();
        return nullptr;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Every picture becomes 8-bit RGBA: palette and grey expanded, a transparent colour made alpha, 16 bits cut
    // to 8, an opaque alpha added where there is none. No gamma is applied: the pixels are the file's.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    // SDL has said why; straight to the clean-up.
    if (!surface) png_longjmp(png, 1);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row(surface, y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

// `packed` is RGB24 or RGBA32, as `alpha` says.
bool writePng(std::FILE* file, SDL_Surface* packed, bool alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SDL_OutOfMemory();
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(packed->w), static_cast<png_uint_32>(packed->h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < static_cast<png_uint_32>(packed->h); ++y) png_write_row(png, row(packed, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SurfacePtr loadPng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        SDL_SetError("%s", std::strerror(errno));
        return nullptr;
    }
    SurfacePtr surface(readPng(file));
    std::fclose(file);
    return surface;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    const bool alpha = surface->format->Amask != 0;
    const SurfacePtr packed(
        SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!packed) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        SDL_SetError("%s", std::strerror(errno));
        return false;
    }
    const bool written = writePng(file, packed.get(), alpha);
    if (std::fclose(file) != 0 && written) {
        SDL_SetError("%s", std::strerror(errno));
        return false;
    }
    return written;
}

}  // namespace vantoro
