#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <spdlog/spdlog.h>

#include "platform/ads/unavailable_ad_networks.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/assets/folder_asset_files.h"
#include "platform/device/fixed_device_info.h"
#include "platform/http/http_client.h"
#include "platform/http/offline_http_client.h"
#include "platform/java/no_java_bridge.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/games_service.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {
// A long stall (a dragged window, a debugger) must not turn into one giant step of the game.
constexpr double kMaxDeltaTime = 0.1;
// Frames in a row with no input and an unchanged picture before the loop may wait for input.
constexpr int kSettleFrames = 3;

bool isModal(const Widget& w) {
    const auto* panel = dynamic_cast<const UiPanel*>(&w);
    return panel && panel->modal;
}

bool takesPress(const Widget& w, Vec2 p) {
    if (!w.blocksInput()) return false;
    // A modal panel's veil covers the whole screen, so the press is its own wherever it lands.
    return isModal(w) || w.covers(p);
}

// Ads asked of an engine that has none most likely mean an assembly that forgot them, so the first time
// each operation is asked for says so; after that the run goes on quietly.
UnavailableAdNetworks::Reporter reportOncePerOperation() {
    return [reported = std::set<std::string, std::less<>>()](std::string_view network,
                                                             std::string_view operation) mutable {
        if (!reported.insert(std::string(network) + ": " + std::string(operation)).second) return;
        spdlog::warn("ad networks: none handed to the engine; {}: {}: answered as unavailable", network, operation);
    };
}
}  // namespace

Engine::Engine(Backend& backend, Settings& settings, EngineOptions options)
    : backend_(backend),
      settings_(settings),
      options_(std::move(options)),
      random_(options_.seed),
      lastNow_(backend.now()),
      tasks_(&time_, &frame_),
      skins_(options_.assetsDir + "/skins"),
      textures_(options_.assetsDir + "/images") {
    screen_ = backend_.screenSize();
    density_ = backend_.density();
    services_ = options_.services;
    provideStandIn<RecordingSystemServices>(services_.system);
    provideStandIn<NoJavaBridge>(services_.java);
    provideStandIn<LocalGamesService>(services_.games);
    provideStandIn<MemoryAnalytics>(services_.analytics);
    provideStandIn<OfflineHttpClient>(services_.http);
    provideStandIn<MainThreadJobs>(services_.jobs);
    if (auto* device = provideStandIn<FixedDeviceInfo>(services_.device)) device->facts.reachable = false;
    if (!services_.assets) {
        auto assets = std::make_shared<FolderAssetFiles>(options_.assetsDir);
        services_.assets = assets.get();
        standIns_.push_back(std::move(assets));
    }
    if (!services_.ads) {
        auto ads = std::make_shared<UnavailableAdNetworks>(reportOncePerOperation());
        services_.ads = &ads->adNetworks();
        // Its failures arrive when the frame polls it, as a real network's would.
        services_.polled.push_back(ads.get());
        standIns_.push_back(std::move(ads));
    }
}

Engine::~Engine() { stop(); }

void Engine::stop() {
    tasks_.stopAll();
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_ && !objects_[i]->parent_) destroyNow(*objects_[i]);
    objects_.clear();
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::loadScene(std::string_view name) {
    pendingScene_ = std::string(name);
    // A scene that asks for the next one while it wakes finishes loading first; the request then waits
    // for the end of the first frame, as one made in a frame does.
    if (!inFrame_ && !loadingScene_) performSceneLoad();
}

void Engine::onSceneLoaded(std::function<void(const std::string&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
}

void Engine::keepAcrossLoads(GameObject& object) {
    // Only a whole tree survives a load; a child goes with its top-level object unless that is kept.
    if (object.parent_) spdlog::warn("'{}' is kept across scene loads only if its top-level object is", object.name_);
    object.keptAcrossLoads_ = true;
    std::stable_sort(widgets_.begin(), widgets_.end(), paintsBefore);
}

bool Engine::outlivesScenes(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent_)
        if (o->keptAcrossLoads_) return true;
    return false;
}

// What outlives the scenes, such as a prompt, stands above every scene, as if each were built beneath it;
// otherwise creation order, parents under their children.
bool Engine::paintsBefore(const Widget* a, const Widget* b) {
    const bool keptA = outlivesScenes(a->gameObject());
    const bool keptB = outlivesScenes(b->gameObject());
    if (keptA != keptB) return keptB;
    return a->gameObject().serial() < b->gameObject().serial();
}

void Engine::performSceneLoad() {
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        spdlog::error("there is no scene named '{}'; staying in '{}'", name, sceneName_);
        return;
    }
    auto kept = [](const GameObject* o) { return outlivesScenes(*o); };
    loadingScene_ = true;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyed_ && !o->parent_ && !kept(o)) destroyNow(*o);
    }
    collectGarbage();

    sceneName_ = name;
    building_ = true;
    it->second(*this);
    building_ = false;
    // Every object of the new scene exists before any of them is woken. Kept objects are already awake,
    // so this only wakes what the builder attached to them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyed_ && !o->parent_ && o->activeInHierarchy()) activate(*o);
    }
    sceneLoadTime_ = time_;
    services_.analytics->sceneLoaded(sceneName_);
    for (const auto& listener : sceneLoadedListeners_) listener(sceneName_);
    loadingScene_ = false;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent, bool active) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextSerial_++);
    GameObject& o = *owned;
    o.activeSelf_ = active;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    bySerial_[o.serial_] = &o;
    objects_.push_back(std::move(owned));
    return o;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    // Components are woken only once the whole copy exists, as a copy arrives complete.
    ++deferWake_;
    CopiedObjects copies;
    std::vector<GameObject*> made;
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* under) -> GameObject& {
        GameObject& copy = createObject(src.name_, under, src.activeSelf_);
        copies.add(ObjectRef{src.serial_}, ObjectRef{copy.serial_});
        made.push_back(&copy);
        copy.layer = src.layer;
        copy.localPosition_ = src.localPosition_;
        for (const auto& c : src.components_) copy.attach(c->clone());
        for (const GameObject* child : src.children_) copyTree(*child, &copy);
        return copy;
    };
    GameObject& root = copyTree(original, parent);
    for (GameObject* copy : made)
        for (const auto& c : copy->components_) c->retarget(copies);
    root.activeSelf_ = true;
    root.setPosition(position);
    --deferWake_;
    if (!building_ && root.activeInHierarchy()) activate(root);
    return root;
}

void Engine::destroy(GameObject& object) {
    if (!object.destroyed_) pendingDestroy_.push_back(ObjectRef{object.serial_});
}

void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

void Engine::destroyNow(GameObject& object) {
    // A component that destroys its own object from its destroy step must not start this over.
    if (object.destroyed_ || object.dying_) return;
    object.dying_ = true;
    const auto children = object.children_;
    for (GameObject* c : children) destroyNow(*c);
    const bool live = object.activeInHierarchy();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (live) sleep(c);
        tasks_.stopOwnedBy(&c);
        if (c.created_ && !c.destroyed_) guarded("destroy", c, &Component::onDestroy);
        c.destroyed_ = true;
    }
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    object.destroyed_ = true;
    bySerial_.erase(object.serial_);
    garbage_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::liveObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* Engine::resolve(ObjectRef ref) const {
    auto it = bySerial_.find(ref.serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

void Engine::collectGarbage() {
    // Deferred destruction may destroy objects that destroy others in turn.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (ObjectRef ref : batch)
            if (GameObject* o = resolve(ref)) destroyNow(*o);
    }
    if (!garbage_) return;
    garbage_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---------------------------------------------------------------- lifecycle

void Engine::guarded(const char* step, Component& c, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        spdlog::error("{} step of a component on '{}' failed: {}", step, c.owner_->name_, e.what());
    }
}

void Engine::componentAttached(GameObject& object, Component& c) {
    if (building_ || deferWake_ > 0 || !object.activeInHierarchy()) return;
    wake(c);
}

void Engine::wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        guarded("create", c, &Component::onCreate);
    }
    if (c.enabled_ && !c.live_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        guarded("enable", c, &Component::onEnable);
    }
}

void Engine::sleep(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    guarded("disable", c, &Component::onDisable);
}

void Engine::activate(GameObject& object) {
    if (building_) return;  // the whole scene wakes once it is built
    for (std::size_t i = 0; i < object.components_.size(); ++i) wake(*object.components_[i]);
    const auto children = object.children_;
    for (GameObject* child : children)
        if (child->activeSelf_ && !child->destroyed_) activate(*child);
}

void Engine::deactivate(GameObject& object) {
    const auto children = object.children_;
    for (GameObject* child : children)
        if (child->activeSelf_ && !child->destroyed_) deactivate(*child);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        sleep(c);
        tasks_.stopOwnedBy(&c);
    }
}

void Engine::componentEnabledChanged(Component& c) {
    if (building_ || !c.created_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_)
        wake(c);
    else
        sleep(c);
}

// ---------------------------------------------------------------- the frame

NextFrame Engine::frame() {
    inFrame_ = true;
    ++frame_;
    frameRequested_ = false;
    events_.clear();
    backend_.pollEvents(events_);
    input_.beginFrame(events_);
    // A settings write that found the store locked or full is tried again once a frame, never waited for.
    settings_.poll();
    // Answers of the games service and of web requests arrive here, on the main thread, never inside the
    // call that asked; a task waiting on a request resumes in this frame's task phase.
    services_.games->poll();
    // On a fixed clock what was sent a frame earlier completes now, however slow the machine or the server;
    // the live clock never waits.
    if (options_.fixedDeltaTime) services_.http->finishInFlight();
    services_.http->poll();
    // Likewise a job a frame submitted is done by the next frame on a fixed clock; where there are no
    // threads, queued jobs run here.
    if (options_.fixedDeltaTime) services_.jobs->finishAll();
    services_.jobs->poll();
    if (input_.quitRequested()) quitRequested_ = true;
    screen_ = backend_.screenSize();
    density_ = backend_.density();
    double dt = 0;
    if (options_.fixedDeltaTime) {
        dt = *options_.fixedDeltaTime;
    } else {
        const double now = backend_.now();
        dt = std::clamp(now - lastNow_, 0.0, std::max(kMaxDeltaTime, maxDeltaTime_));
        lastNow_ = now;
    }
    deltaTime_ = static_cast<float>(dt);
    // Summed in double: a float step such as 0.02 falls short of whole seconds and timed waits would
    // overrun by a frame.
    time_ += dt;
    // The polled services (the ad networks) answer here, on game time, so a run on a fixed clock replays the
    // same answers.
    for (PolledService* service : services_.polled) service->poll(time_, frame_);

    runStarts();
    dispatchWidgetClicks();
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_ && c.started_) guarded("update", c, &Component::onUpdate);
        }
    }
    tasks_.resumeDue();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_ && c.started_) guarded("late update", c, &Component::onLateUpdate);
        }
    }
    draw();
    collectGarbage();
    if (pendingScene_) performSceneLoad();
    inFrame_ = false;
    backend_.present(frame_list_);
    return options_.fixedDeltaTime ? NextFrame{} : scheduleNextFrame();
}

FrameDemand Engine::nextFrameDue() const {
    FrameDemand demand(time_);
    demand.needIf(quietFrames_ < kSettleFrames || pendingScene_.has_value() || frameRequested_);
    demand.needIf(services_.http->busy() || services_.games->needsFrames() || settings_.needsFrames() ||
                  services_.jobs->needsFrames());
    for (const PolledService* service : services_.polled) demand.needAt(service->frameNeededAt(time_));
    demand.needAt(tasks_.nextWake());
    // A focused text field on screen blinks its caret on each half second.
    const std::string& focused = gui_.focusedControl();
    if (!focused.empty() && std::any_of(gui_.controls().begin(), gui_.controls().end(),
                                        [&](const Gui::Control& c) { return c.name == focused; }))
        demand.needAt((std::floor(time_ * 2) + 1) / 2);
    return demand;
}

NextFrame Engine::scheduleNextFrame() {
    // What input or a change on screen sets off may show only a frame or two later (a flag read by the next
    // frame's update), so a few frames follow before the loop may wait.
    const bool quiet = events_.empty() && frame_list_ == previous_list_;
    quietFrames_ = quiet ? std::min(quietFrames_ + 1, kSettleFrames) : 0;
    const FrameDemand demand = nextFrameDue();
    // A wait the loop chose must not be cut short by the stall guard, or a timed wait would overrun.
    maxDeltaTime_ = demand.immediate() ? 0 : demand.delay();
    NextFrame next;
    // From this frame's clock reading, which the next frame's step is measured from, and a microsecond
    // late: woken a hair early, a timed wait would find itself not yet over.
    next.at = demand.immediate() ? 0 : lastNow_ + demand.delay() + 1e-6;
    if (services_.http->busy()) next.http = services_.http;
    return next;
}

void Engine::runStarts() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.live_ && !c.started_) {
                c.started_ = true;
                guarded("start", c, &Component::onStart);
            }
        }
    }
}

Widget* Engine::widgetTakingPress(Vec2 p, bool overlay) const {
    const auto top = std::find_if(widgets_.rbegin(), widgets_.rend(),
                                  [&](const Widget* w) { return w->inOverlay() == overlay && takesPress(*w, p); });
    return top == widgets_.rend() ? nullptr : *top;
}

bool Engine::overlayHoldsScreen() const {
    return std::any_of(widgets_.begin(), widgets_.end(), [](const Widget* w) { return isModal(*w) && w->inOverlay(); });
}

void Engine::dispatchWidgetClicks() {
    const Vec2 p = input_.pointerPosition();
    const bool held = overlayHoldsScreen();
    // A press that began on the app before the overlay came up ends there without a click.
    if (held && pressedWidget_ && !pressedWidget_->inOverlay()) std::exchange(pressedWidget_, nullptr)->setHeld(false);
    if (input_.pressedRaw()) {
        auto hold = [this](Widget* w) {
            pressedWidget_ = w;
            w->setHeld(true);
        };
        // Overlays stand above the immediate-mode GUI, which is drawn over the widgets of the app. A modal
        // overlay takes every press, so nothing under it is asked.
        if (Widget* overlay = widgetTakingPress(p, true)) {
            input_.claimPress();
            hold(overlay);
        } else if (gui_.controlAt(p)) {
            input_.consumePress();
        } else if (Widget* app = widgetTakingPress(p, false)) {
            input_.consumePress();
            hold(app);
        }
    }
    releasePressedWidget(p);
    if (held) input_.capture();
}

void Engine::releasePressedWidget(Vec2 p) {
    if (!input_.released() || !pressedWidget_) return;
    Widget* w = std::exchange(pressedWidget_, nullptr);
    w->setHeld(false);
    if (!w->covers(p)) return;
    try {
        w->click();
    } catch (const std::exception& e) {
        spdlog::error("click on '{}' failed: {}", w->gameObject().name(), e.what());
    }
}

void Engine::draw() {
    std::swap(frame_list_, previous_list_);
    Camera* cam = mainCamera();
    frame_list_.clear(cam ? cam->background : Color{0, 0, 0, 255});
    if (cam) {
        // Far first; equal depths keep creation order. Insertion sort: the order rarely changes.
        auto before = [](const Renderer* a, const Renderer* b) {
            const float za = a->gameObject().position().z;
            const float zb = b->gameObject().position().z;
            return za != zb ? za > zb : a->gameObject().serial() < b->gameObject().serial();
        };
        for (std::size_t i = 1; i < renderers_.size(); ++i)
            for (std::size_t j = i; j > 0 && before(renderers_[j], renderers_[j - 1]); --j)
                std::swap(renderers_[j], renderers_[j - 1]);
        for (const Renderer* r : renderers_) r->render(frame_list_, *cam);
    }
    const float scale = uiScale();
    for (const Widget* w : widgets_)
        if (!w->inOverlay()) w->render(frame_list_, scale);

    gui_.beginPass(frame_list_, input_, time_);
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (!c.live_ || !c.started_) continue;
            try {
                c.onGui(gui_);
            } catch (const std::exception& e) {
                spdlog::error("GUI step of a component on '{}' failed: {}", o.name_, e.what());
            }
        }
    }
    gui_.endPass();
    reportTextInputArea();
    for (const Widget* w : widgets_)
        if (w->inOverlay()) w->render(frame_list_, scale);
    if (overlay_) overlay_(frame_list_);
}

void Engine::reportTextInputArea() {
    std::optional<Rect> area;
    const std::string& focused = gui_.focusedControl();
    const auto& controls = gui_.controls();
    if (const auto it = std::find_if(controls.begin(), controls.end(),
                                     [&](const Gui::Control& c) { return !focused.empty() && c.name == focused; });
        it != controls.end())
        area = it->rect;
    if (area == textInputArea_) return;
    textInputArea_ = area;
    backend_.setTextInputArea(area);
}

// ---------------------------------------------------------------- services

Camera* Engine::mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

Vec2 Engine::logicalSize() const {
    return {static_cast<float>(screen_.w) / density_, static_cast<float>(screen_.h) / density_};
}

float Engine::uiScale() const { return std::max(designToLogical(logicalSize()) * density_, 0.01f); }

void Engine::addRenderer(Renderer* r) { renderers_.push_back(r); }

void Engine::removeRenderer(Renderer* r) { std::erase(renderers_, r); }

void Engine::addWidget(Widget* w) {
    widgets_.insert(std::upper_bound(widgets_.begin(), widgets_.end(), w, paintsBefore), w);
}

void Engine::removeWidget(Widget* w) {
    std::erase(widgets_, w);
    if (pressedWidget_ != w) return;
    w->setHeld(false);
    pressedWidget_ = nullptr;
}

void Engine::addCamera(Camera* c) { cameras_.push_back(c); }

void Engine::removeCamera(Camera* c) { std::erase(cameras_, c); }

}  // namespace vantoro
