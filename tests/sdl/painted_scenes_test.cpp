// The game's screens as the painter paints them, against pictures of the same frames painted before the
// painter kept anything between frames. The frames are the game's own, taken from headless runs and kept as
// text beside the pictures. Each frame is painted three times in a row by one painter, the screens one after
// another, so a picture kept from an earlier frame or screen that no longer fits shows as a difference.
#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/painter.h"
#include "platform/backends/sdl/png_image.h"
#include "platform/backends/sdl/sdl_handles.h"
#include "sdl/frame_text.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

const std::filesystem::path kScenes = std::filesystem::path(VANTORO_ASSETS).parent_path() / "tests/sdl/painted_scenes";

// Every screen, in the order a player meets them; "wide" frames are 512x320, "tall" ones 320x512.
const std::vector<std::string> kScreens = {
    "splash-wide",     "privacy-wide",         "exit-prompt-wide", "home-wide",
    "statistics-wide", "settings-wide",        "names-wide",       "match-wide",
    "match-won-wide",  "match-won-board-wide", "leave-match-wide", "match-night-marks-ja-wide",
    "match-tall",      "match-won-tall",       "home-tall",
};
// OpenGL rounds a little differently, so it has pictures of its own: of a menu with a scaled image and of the
// board with its shapes, in one window size, as starting OpenGL is most of what the test costs.
const std::vector<std::string> kOpenGlScreens = {"exit-prompt-wide", "match-wide", "match-won-wide"};

// Antialiased edges may round a step differently; anything more is a changed picture.
constexpr int kChannelTolerance = 2;
constexpr double kShareAllowedMore = 0.001;

struct Difference {
    long over = 0;  // pixels with a channel more than the tolerance away
    int worst = 0;
    int firstX = -1;
    int firstY = -1;
};

Difference compare(SDL_Surface* painted, SDL_Surface* reference) {
    Difference d;
    for (int y = 0; y < painted->h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(painted->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * painted->pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(reference->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * reference->pitch);
        for (int x = 0; x < painted->w; ++x) {
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((a[x] >> shift) & 0xFF) -
                                               static_cast<int>((b[x] >> shift) & 0xFF)));
            if (most <= kChannelTolerance) continue;
            if (d.over++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
            d.worst = std::max(d.worst, most);
        }
    }
    return d;
}

SurfacePtr rgbSurface(Size size) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888));
}

SurfacePtr loadPicture(const std::string& name) {
    const SurfacePtr png = loadPng((kScenes / (name + ".png")).string());
    if (!png) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB888, 0));
}

// A renderer with a painter that reads back what it painted.
class Target {
public:
    virtual ~Target() = default;
    virtual SurfacePtr paint(const DrawList& frame, Size size) = 0;
};

// SDL's software renderer on a surface of the frame's size, as screenshots and the software window paint.
class SoftwareTarget : public Target {
public:
    SurfacePtr paint(const DrawList& frame, Size size) override {
        if (!surface_ || surface_->w != size.w || surface_->h != size.h) {
            painter_.reset();
            renderer_.reset();
            surface_ = rgbSurface(size);
            renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
            painter_ = std::make_unique<Painter>(renderer_.get(), VANTORO_ASSETS);
        }
        painter_->paint(frame);
        SDL_RenderFlush(renderer_.get());
        return SurfacePtr(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB888, 0));
    }

private:
    TtfSession ttf_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
};

// SDL's OpenGL renderer on a window of SDL's offscreen video driver, opened at each frame's size.
class OpenGlTarget : public Target {
public:
    OpenGlTarget() {
        const char* before = std::getenv("SDL_VIDEODRIVER");
        if (before) previousDriver_ = before;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
        if (!video_->ok()) return;
        ok_ = open({64, 64});
    }
    ~OpenGlTarget() override {
        painter_.reset();
        renderer_.reset();
        window_.reset();
        video_.reset();
        if (previousDriver_)
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    OpenGlTarget(const OpenGlTarget&) = delete;
    OpenGlTarget& operator=(const OpenGlTarget&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] static std::string why() { return SDL_GetError(); }

    SurfacePtr paint(const DrawList& frame, Size size) override {
        if ((size.w != size_.w || size.h != size_.h) && !open(size)) return nullptr;
        painter_->paint(frame);
        SurfacePtr picture = rgbSurface(size);
        if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, picture->pixels, picture->pitch) !=
            0)
            return nullptr;
        SDL_RenderPresent(renderer_.get());
        return picture;
    }

private:
    // The offscreen driver keeps a window's OpenGL surface at the size it opened with.
    bool open(Size size) {
        painter_.reset();
        renderer_.reset();
        window_.reset(SDL_CreateWindow("scenes", 0, 0, size.w, size.h, SDL_WINDOW_OPENGL));
        if (!window_) return false;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "opengl")
                renderer_.reset(SDL_CreateRenderer(window_.get(), i, 0));
        }
        if (!renderer_) return false;
        painter_ = std::make_unique<Painter>(renderer_.get(), VANTORO_ASSETS);
        size_ = size;
        return true;
    }

    std::optional<std::string> previousDriver_;
    bool ok_ = false;
    Size size_;
    std::unique_ptr<SdlSubsystem> video_;
    TtfSession ttf_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
};

void expectScreensAsBefore(Target& target, const std::vector<std::string>& screens, const std::string& renderer) {
    for (const std::string& screen : screens) {
        SCOPED_TRACE(screen);
        const auto frame = readFrameText((kScenes / (screen + ".frame")).string());
        ASSERT_TRUE(frame) << "the frame of " << screen << " does not read";
        const SurfacePtr reference = loadPicture(std::string(screen).append("-").append(renderer));
        ASSERT_TRUE(reference) << SDL_GetError();
        ASSERT_EQ(reference->w, frame->size.w);
        ASSERT_EQ(reference->h, frame->size.h);
        for (int time = 1; time <= 3; ++time) {
            const SurfacePtr painted = target.paint(frame->frame, frame->size);
            ASSERT_TRUE(painted) << SDL_GetError();
            const Difference d = compare(painted.get(), reference.get());
            const auto allowed = static_cast<long>(kShareAllowedMore * frame->size.w * frame->size.h);
            EXPECT_LE(d.over, allowed) << "painting " << time << ": " << d.over << " pixels differ by up to " << d.worst
                                       << ", the first at " << d.firstX << "," << d.firstY;
        }
    }
}

}  // namespace

TEST(PaintedScenes, EveryScreenLooksAsBeforeOnTheSoftwareRenderer) {
    SoftwareTarget target;
    expectScreensAsBefore(target, kScreens, "sw");
}

TEST(PaintedScenes, EveryScreenLooksAsBeforeOnOpenGl) {
    // The sanitized run keeps to SDL's software renderer this way, as Mesa's driver reads as leaking at exit.
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    if (asked && *asked && std::string_view(asked) != "opengl")
        GTEST_SKIP() << "SDL_RENDER_DRIVER asks for " << asked << "; the OpenGL pictures are checked where it does not";
    OpenGlTarget target;
    if (!target.ok()) GTEST_SKIP() << "no OpenGL renderer can be made here (" << OpenGlTarget::why() << ")";
    expectScreensAsBefore(target, kOpenGlScreens, "gl");
}
