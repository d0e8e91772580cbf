// The leading commands of a frame that stayed as they were in the frame before, painted once into a texture
// of the screen's size and copied in as one picture while they stay. In a match that is the board, its
// frame, its cells and its shadow with the labels, while the pieces and the controls drawn over them change;
// in a frame repainted as it was, it is everything.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/backends/sdl/sdl_handles.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class SteadyLayer {
public:
    // Paints the commands [0, count) of a frame onto the renderer's current target, cleared first.
    using PaintLeading = std::function<void(const DrawList& frame, std::size_t count)>;

    // The renderer must outlive the layer.
    explicit SteadyLayer(SDL_Renderer* renderer);
    ~SteadyLayer();
    SteadyLayer(const SteadyLayer&) = delete;
    SteadyLayer& operator=(const SteadyLayer&) = delete;

    // Puts the picture of the frame's leading commands on the screen, the kept one or one made now, and says
    // how many commands it holds; 0 when there is none to use, and the caller paints the whole frame.
    std::size_t paintLeading(const DrawList& frame, const PaintLeading& paint);

    // How many commands of the last frame came from the picture.
    [[nodiscard]] std::size_t usedLastFrame() const { return used_; }

private:
    static int watchResets(void* self, SDL_Event* event);
    [[nodiscard]] bool keptFits(const DrawList& frame, int w, int h) const;
    bool make(const DrawList& frame, std::size_t count, int w, int h, const PaintLeading& paint);

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    int w_ = 0;
    int h_ = 0;
    Color background_;
    std::vector<DrawCommand> commands_;  // what the kept picture shows
    DrawList previous_;
    bool hasPrevious_ = false;
    std::size_t used_ = 0;
    bool targetsFailed_ = false;
    std::atomic<bool> lost_{false};  // the renderer dropped what textures it drew on held
};

}  // namespace vantoro
