// The leading commands of a frame that stayed as they were in the frame before, painted once into a texture
// the size of the box they cover and copied in as one picture while they stay. A command far from the rest
// ends the picture, so it does not grow mostly background. In a match that is the board, its
// frame, its cells and its shadow with the labels, while the pieces and the controls drawn over them change;
// in a frame repainted as it was, it is everything.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/backends/sdl/sdl_handles.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class SteadyLayer {
public:
    // Paints the commands [0, count) of a frame onto the renderer's current target, cleared first.
    using PaintLeading = std::function<void(const DrawList& frame, std::size_t count)>;
    // The pixels a command paints, in screen coordinates; none for one that paints nothing.
    using Extent = std::function<std::optional<SDL_Rect>(const DrawCommand& command)>;

    // The renderer must outlive the layer.
    explicit SteadyLayer(SDL_Renderer* renderer);
    ~SteadyLayer();
    SteadyLayer(const SteadyLayer&) = delete;
    SteadyLayer& operator=(const SteadyLayer&) = delete;

    // Puts the picture of the frame's leading commands on the screen, the kept one or one made now, and says
    // how many commands it holds; 0 when there is none to use, and the caller paints the whole frame.
    // The screen is cleared to the frame's background where the picture does not cover it.
    std::size_t paintLeading(const DrawList& frame, const Extent& extent, const PaintLeading& paint);

    // How many commands of the last frame came from the picture.
    [[nodiscard]] std::size_t usedLastFrame() const { return used_; }
    // Where the kept picture goes on the screen.
    [[nodiscard]] SDL_Rect box() const { return box_; }

private:
    static int watchResets(void* self, SDL_Event* event);
    [[nodiscard]] bool keptFits(const DrawList& frame, int w, int h) const;
    [[nodiscard]] std::size_t worthKeeping(const DrawList& frame, std::size_t steady, int w, int h,
                                           const Extent& extent, SDL_Rect& box) const;
    bool make(const DrawList& frame, std::size_t count, SDL_Rect box, int w, int h, const PaintLeading& paint);

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    int w_ = 0;  // the screen's size the picture was made for
    int h_ = 0;
    SDL_Rect box_{0, 0, 0, 0};
    Color background_;
    std::vector<DrawCommand> commands_;   // what the kept picture shows
    std::optional<DrawCommand> endedBy_;  // the command that was left out of it as too far from the rest
    DrawList previous_;
    bool hasPrevious_ = false;
    std::size_t used_ = 0;
    bool targetsFailed_ = false;
    std::atomic<bool> lost_{false};  // the renderer dropped what textures it drew on held
};

}  // namespace vantoro
