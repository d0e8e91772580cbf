#include "platform/backends/sdl/steady_layer.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

// Below this many commands a copy of the whole screen saves little over painting them.
constexpr std::size_t kFewestWorthKeeping = 8;

std::size_t sameLeading(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ai - a.begin());
}

// The screen's own format, so the copy is a plain one; a surface's renderer has no window and paints RGB.
Uint32 screenFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGB888} : format;
}

}  // namespace

SteadyLayer::SteadyLayer(SDL_Renderer* renderer) : renderer_(renderer) { SDL_AddEventWatch(&watchResets, this); }

SteadyLayer::~SteadyLayer() { SDL_DelEventWatch(&watchResets, this); }

int SteadyLayer::watchResets(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SteadyLayer*>(self)->lost_ = true;
    return 0;
}

bool SteadyLayer::keptFits(const DrawList& frame, int w, int h) const {
    return texture_ && w == w_ && h == h_ && frame.background() == background_ &&
           frame.commands().size() >= commands_.size() &&
           std::equal(commands_.begin(), commands_.end(), frame.commands().begin());
}

bool SteadyLayer::make(const DrawList& frame, std::size_t count, int w, int h, const PaintLeading& paint) {
    if (targetsFailed_) return false;
    if (!texture_ || w != w_ || h != h_) {
        texture_.reset(SDL_CreateTexture(renderer_, screenFormat(renderer_), SDL_TEXTUREACCESS_TARGET, w, h));
        if (!texture_) {
            spdlog::debug("no steady layer ({}); every frame is painted whole", SDL_GetError());
            targetsFailed_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        w_ = w;
        h_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        spdlog::debug("the steady layer cannot be drawn on ({}); every frame is painted whole", SDL_GetError());
        texture_.reset();
        targetsFailed_ = true;
        return false;
    }
    paint(frame, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    commands_.assign(frame.commands().begin(), frame.commands().begin() + static_cast<std::ptrdiff_t>(count));
    background_ = frame.background();
    return true;
}

std::size_t SteadyLayer::paintLeading(const DrawList& frame, const PaintLeading& paint) {
    if (lost_.exchange(false)) texture_.reset();
    int w = 0;
    int h = 0;
    std::size_t count = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        const std::size_t steady = hasPrevious_ && previous_.background() == frame.background()
                                       ? sameLeading(previous_.commands(), frame.commands())
                                       : 0;
        const bool fits = keptFits(frame, w, h);
        // Remade when what stays has grown past the kept picture, or no longer starts with it.
        if (steady >= kFewestWorthKeeping && (!fits || steady > commands_.size()) && make(frame, steady, w, h, paint))
            count = steady;
        else if (fits && texture_)
            count = commands_.size();
        if (count > 0) SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
    }
    previous_ = frame;
    hasPrevious_ = true;
    used_ = count;
    return count;
}

}  // namespace vantoro
