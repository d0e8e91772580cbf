#include "platform/backends/sdl/steady_layer.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

// Below this many commands a copy of their picture saves little over painting them.
constexpr std::size_t kFewestWorthKeeping = 8;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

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

// The commands are taken while the box of the picture grows by no more than what each paints, so a label
// across the screen from the board is painted each frame rather than widening the picture to reach it.
std::size_t SteadyLayer::worthKeeping(const DrawList& frame, std::size_t steady, int w, int h, const Extent& extent,
                                      SDL_Rect& box) const {
    const SDL_Rect screen{0, 0, w, h};
    SDL_Rect united{0, 0, 0, 0};
    std::size_t taken = 0;
    for (; taken < steady; ++taken) {
        const std::optional<SDL_Rect> painted = extent(frame.commands()[taken]);
        SDL_Rect seen;
        if (!painted || !SDL_IntersectRect(&*painted, &screen, &seen)) continue;
        if (SDL_RectEmpty(&united)) {
            united = seen;
            continue;
        }
        SDL_Rect grown;
        SDL_UnionRect(&united, &seen, &grown);
        if (area(grown) - area(united) > area(seen)) break;
        united = grown;
    }
    box = united;
    return SDL_RectEmpty(&united) ? 0 : taken;
}

bool SteadyLayer::make(const DrawList& frame, std::size_t count, SDL_Rect box, int w, int h,
                       const PaintLeading& paint) {
    if (targetsFailed_) return false;
    if (!texture_ || box.w != box_.w || box.h != box_.h) {
        texture_.reset(SDL_CreateTexture(renderer_, screenFormat(renderer_), SDL_TEXTUREACCESS_TARGET, box.w, box.h));
        if (!texture_) {
            spdlog::debug("no steady layer ({}); every frame is painted whole", SDL_GetError());
            targetsFailed_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        spdlog::debug("the steady layer cannot be drawn on ({}); every frame is painted whole", SDL_GetError());
        texture_.reset();
        targetsFailed_ = true;
        return false;
    }
    // The commands keep their screen coordinates; the viewport moves the box onto the texture.
    const SDL_Rect shifted{-box.x, -box.y, w, h};
    SDL_RenderSetViewport(renderer_, &shifted);
    paint(frame, count);
    // Going back to the screen brings back its own viewport.
    SDL_SetRenderTarget(renderer_, nullptr);
    w_ = w;
    h_ = h;
    box_ = box;
    commands_.assign(frame.commands().begin(), frame.commands().begin() + static_cast<std::ptrdiff_t>(count));
    background_ = frame.background();
    return true;
}

std::size_t SteadyLayer::paintLeading(const DrawList& frame, const Extent& extent, const PaintLeading& paint) {
    if (lost_.exchange(false)) texture_.reset();
    int w = 0;
    int h = 0;
    std::size_t count = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        const auto& commands = frame.commands();
        const std::size_t steady = hasPrevious_ && previous_.background() == frame.background()
                                       ? sameLeading(previous_.commands(), commands)
                                       : 0;
        const bool fits = keptFits(frame, w, h);
        // What stays has grown past the kept picture, unless only by what was left out of it before.
        const bool grown = steady > commands_.size() && !(fits && endedBy_ && commands[commands_.size()] == *endedBy_);
        if (steady >= kFewestWorthKeeping && (!fits || grown)) {
            SDL_Rect box;
            const std::size_t take = worthKeeping(frame, steady, w, h, extent, box);
            if (take >= kFewestWorthKeeping && (!fits || take > commands_.size()) &&
                make(frame, take, box, w, h, paint))
                count = take;
            else if (fits)
                count = commands_.size();
            if (count > 0) endedBy_ = count < steady ? std::optional(commands[count]) : std::nullopt;
        } else if (fits) {
            count = commands_.size();
        }
        if (count > 0) {
            if (box_.x > 0 || box_.y > 0 || box_.w < w || box_.h < h) {
                SDL_SetRenderDrawColor(renderer_, frame.background().r, frame.background().g, frame.background().b,
                                       255);
                SDL_RenderClear(renderer_);
            }
            SDL_RenderCopy(renderer_, texture_.get(), nullptr, &box_);
        }
    }
    previous_ = frame;
    hasPrevious_ = true;
    used_ = count;
    return count;
}

}  // namespace vantoro
