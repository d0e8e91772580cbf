// The engine: owns the scene objects and runs the frame loop. A frame, in this order:
//   poll input -> start steps due -> widget clicks -> update steps (scene order) -> tasks whose wait is
//   over (in the order they began waiting) -> late updates -> draw world, widgets, immediate-mode GUI,
//   overlay widgets -> deferred destruction -> a requested scene load -> present -> on a real clock, when
//   the next frame is needed (see nextFrameDue), answered to the loop that drives the frames.
// The platform owns that loop (a FrameDriver): the engine runs one frame per call and never waits.
// While a modal overlay panel is up (a full-screen ad), the input is captured after the widget clicks.
// Services are handed in by the caller; nothing here is global.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/engine/app_config.h"
#include "platform/engine/frame_demand.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/polled_service.h"
#include "platform/engine/random.h"
#include "platform/engine/task_scheduler.h"
#include "platform/gui/gui.h"
#include "platform/gui/skin_library.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_library.h"
#include "platform/settings/settings.h"
#include "platform/ui/arrangement.h"

namespace vantoro {

class AdNetworks;
class AnalyticsService;
class AssetFiles;
class Camera;
class DeviceInfo;
class HttpClient;
class GamesService;
class JavaBridge;
class Jobs;
class Renderer;
class SystemServices;
class Widget;

// The services beyond rendering, input and sound that components reach through the engine. One left
// null is replaced by a stand-in that records what it is asked (system, analytics), signs in locally
// (games), has no classes (Java), fails every request (HTTP), describes an offline machine (device) or
// has ad networks that never initialise and fail every load at the next frame (ads, each operation
// logged once as a warning), runs its jobs on the main thread at the start of the next frame (jobs) or
// reads the files under the options' assets folder (assets), so a test that passes nothing never touches
// the network and starts no thread. Ad networks handed in come
// from a backend, with the services behind them to poll.
struct PlatformServices {
    SystemServices* system = nullptr;
    JavaBridge* java = nullptr;
    GamesService* games = nullptr;
    AnalyticsService* analytics = nullptr;
    HttpClient* http = nullptr;
    DeviceInfo* device = nullptr;
    AdNetworks* ads = nullptr;
    Jobs* jobs = nullptr;
    const AssetFiles* assets = nullptr;
    // Polled once a frame, in this order, after the frame's time is taken and before the start steps.
    std::vector<PolledService*> polled;
};

struct EngineOptions {
    std::uint64_t seed = 0;
    std::optional<double> fixedDeltaTime;  // headless runs step a fixed clock
    std::string assetsDir = "assets";
    PlatformServices services;
    AppConfig config;
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine(Backend& backend, Settings& settings, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes
    void registerScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool hasScene(std::string_view name) const;
    // Takes effect at the end of the current frame; outside a frame at once, unless a load is under way.
    void loadScene(std::string_view name);
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
    void onSceneLoaded(std::function<void(const std::string&)> listener);
    void keepAcrossLoads(GameObject& object);

    // Objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr, bool active = true);
    // Copies `original` and its children, active, at `position` (world), under `parent` if given. What the
    // copy's components refer to inside the copied tree is the copy's own (see `Component::retarget`).
    GameObject& instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);
    void destroy(GameObject& object);           // at the end of the frame
    void destroyImmediate(GameObject& object);  // now; the memory goes at the end of the frame
    // First active object of that name, in creation order.
    [[nodiscard]] GameObject* find(std::string_view name) const;
    [[nodiscard]] std::vector<GameObject*> liveObjects() const;
    [[nodiscard]] GameObject* resolve(ObjectRef ref) const;

    // The frame loop. Runs one frame and answers when the next is needed: on a fixed clock at once, at the
    // usual pace; on a real clock as nextFrameDue says, for the driver to wait until then.
    [[nodiscard]] NextFrame frame();
    // One frame, for a caller that does not wait between them (tests and tools on a fixed clock).
    void step() { static_cast<void>(frame()); }
    // Ends the run: every task stopped and every object destroyed, each with its destroy step, as the
    // destructor does. For a driver whose loop outlives the code that built the engine (a browser's).
    void stop();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    // For a component that polls work done elsewhere (a search on the jobs service) and shows nothing while
    // it waits: asks for the next frame at the usual pace. Called each frame the wait goes on.
    void requestFrame() { frameRequested_ = true; }
    // When the next frame is needed, after the frame just run. At once while the picture or the input
    // changed within the last few frames, a task waits on a frame or a condition, a scene load is pending,
    // a frame was requested, or a web request, the games service, a settings write or a job queued for the
    // main thread has work; otherwise at the earliest of the polled services' times, the timed waits and the
    // caret's next blink; otherwise (FrameDemand::kNever) only when input arrives.
    [[nodiscard]] FrameDemand nextFrameDue() const;
    void requestQuit() { quitRequested_ = true; }

    // Time and chance
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] float timeSinceSceneLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }
    [[nodiscard]] Random& random() { return random_; }

    // Services
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] const Input& input() const { return input_; }
    [[nodiscard]] Physics& physics() { return physics_; }
    [[nodiscard]] Gui& gui() { return gui_; }
    [[nodiscard]] const Gui& gui() const { return gui_; }
    [[nodiscard]] SkinLibrary& skins() { return skins_; }
    [[nodiscard]] TextureLibrary& textures() { return textures_; }
    [[nodiscard]] Settings& settings() { return settings_; }
    [[nodiscard]] AudioDevice& audio() { return backend_.audio(); }
    [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
    [[nodiscard]] SystemServices& system() { return *services_.system; }
    [[nodiscard]] JavaBridge& java() { return *services_.java; }
    [[nodiscard]] GamesService& games() { return *services_.games; }
    [[nodiscard]] AnalyticsService& analytics() { return *services_.analytics; }
    [[nodiscard]] const AnalyticsService& analytics() const { return *services_.analytics; }
    [[nodiscard]] HttpClient& http() { return *services_.http; }
    [[nodiscard]] DeviceInfo& device() { return *services_.device; }
    [[nodiscard]] AdNetworks& ads() { return *services_.ads; }
    [[nodiscard]] Jobs& jobs() { return *services_.jobs; }
    // The game's files for a job to read, on any thread.
    [[nodiscard]] const AssetFiles& assets() const { return *services_.assets; }
    // In the screen's own pixels.
    [[nodiscard]] Size screenSize() const { return screen_; }
    // Screen pixels per logical pixel, the unit every layout is written in.
    [[nodiscard]] float density() const { return density_; }
    // Whether the screen takes a finger's touch, for texts that tell the player what to press.
    [[nodiscard]] bool touchScreen() const { return backend_.touchScreen(); }
    // The screen in logical pixels, and the arrangement its shape picks.
    [[nodiscard]] Vec2 logicalSize() const;
    [[nodiscard]] Arrangement arrangement() const { return arrangementFor(logicalSize()); }
    [[nodiscard]] Camera* mainCamera() const;
    [[nodiscard]] const DrawList& lastFrame() const { return frame_list_; }
    // Drawn over everything else, last in each frame: what the platform shows above the app.
    void setOverlay(std::function<void(DrawList&)> overlay) { overlay_ = std::move(overlay); }
    [[nodiscard]] const std::string& assetsDir() const { return options_.assetsDir; }
    // Headless runs step a fixed clock: work a frame waits for is waited for, so replays are exact.
    [[nodiscard]] bool fixedClock() const { return options_.fixedDeltaTime.has_value(); }
    [[nodiscard]] const AppConfig& config() const { return options_.config; }
    // Screen pixels per design pixel: the arrangement's design space fitted into the screen, at its density.
    [[nodiscard]] float uiScale() const;

    // Registration by the components that draw or are hit by rays.
    void addRenderer(Renderer* r);
    void removeRenderer(Renderer* r);
    void addWidget(Widget* w);
    void removeWidget(Widget* w);
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    [[nodiscard]] const std::vector<Widget*>& widgets() const { return widgets_; }

private:
    friend class GameObject;
    friend class Component;

    void componentAttached(GameObject& object, Component& c);
    void activate(GameObject& object);    // object became active in the hierarchy
    void deactivate(GameObject& object);  // object stopped being active in the hierarchy
    void wake(Component& c);
    void sleep(Component& c);
    void componentEnabledChanged(Component& c);
    void destroyNow(GameObject& object);
    [[nodiscard]] static bool outlivesScenes(const GameObject& object);
    [[nodiscard]] static bool paintsBefore(const Widget* a, const Widget* b);
    void runStarts();
    void dispatchWidgetClicks();
    void releasePressedWidget(Vec2 p);
    // The topmost widget of the overlays, or of the app, that takes a press at `p`.
    [[nodiscard]] Widget* widgetTakingPress(Vec2 p, bool overlay) const;
    // A modal overlay panel is up, so the app under it hears none of the frame's input.
    [[nodiscard]] bool overlayHoldsScreen() const;
    void draw();
    // Tells the backend when the focused text field appears, moves or goes.
    void reportTextInputArea();
    // On a real clock: counts the frames of calm and answers when the next frame is needed.
    [[nodiscard]] NextFrame scheduleNextFrame();
    void collectGarbage();
    void performSceneLoad();
    void guarded(const char* step, Component& c, void (Component::*fn)());
    // The stand-in made, or null when the caller supplied the service.
    template <class T, class Slot>
    T* provideStandIn(Slot*& slot) {
        if (slot) return nullptr;
        auto standIn = std::make_shared<T>();
        T* made = standIn.get();
        slot = made;
        standIns_.push_back(std::move(standIn));
        return made;
    }

    Backend& backend_;
    Settings& settings_;
    EngineOptions options_;
    PlatformServices services_;
    std::vector<std::shared_ptr<void>> standIns_;
    Input input_;
    Random random_;
    double time_ = 0;
    double sceneLoadTime_ = 0;
    double lastNow_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextSerial_ = 1;
    TaskScheduler tasks_;
    Physics physics_;
    SkinLibrary skins_;
    TextureLibrary textures_;
    Gui gui_;
    std::optional<Rect> textInputArea_;  // as last told to the backend
    Size screen_;
    float density_ = 1;
    std::vector<InputEvent> events_;
    DrawList frame_list_;
    DrawList previous_list_;  // the frame before, to tell a still picture from a moving one
    // Frames in a row with no input and the same picture as the frame before.
    int quietFrames_ = 0;
    bool frameRequested_ = false;
    // How far the clock may jump in the next frame: longer than a stall when the loop chose to wait.
    double maxDeltaTime_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    bool building_ = false;
    bool loadingScene_ = false;
    bool inFrame_ = false;
    int deferWake_ = 0;
    bool quitRequested_ = false;
    std::vector<std::function<void(const std::string&)>> sceneLoadedListeners_;
    std::function<void(DrawList&)> overlay_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::unordered_map<std::uint64_t, GameObject*> bySerial_;
    std::vector<ObjectRef> pendingDestroy_;
    bool garbage_ = false;
    std::vector<Renderer*> renderers_;
    std::vector<Widget*> widgets_;
    std::vector<Camera*> cameras_;
    Widget* pressedWidget_ = nullptr;
};

}  // namespace vantoro
