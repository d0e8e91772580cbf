// The home menu on its own scene. Its behaviour: the back key through the panels, the eleven handlers,
// the share text and the store page, the return from the exit prompt, the screen kept awake, the menu
// rebuilt after a match. Its scene as a player meets it: every page on screen above the banner strip at
// several sizes, the name captions beside their fields, the privacy page in front of everything, and
// every control doing what its caption says.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/game_scene.h"
#include "scenes/home_scene.h"
#include "scenes/palette.h"
#include "shell/activity_contract.h"
#include "shell/home.h"
#include "shell/settings_panel.h"
#include "shell/tessera_engine.h"
#include "support/sandbox_ads.h"

namespace vantoro::home_test {
namespace {

// Seconds per frame. Backend and engine both get this value, so that the time the two report moves
// in the same step of one sixtieth.
constexpr double kFrame = 1.0 / 60;

// The eight panels and the privacy page, as bits of a set.
enum Page : unsigned {
    // One bit per page, so the pages on show fit in one unsigned: Home | Privacy is 1 + 64 = 65.
    // The enum is unscoped, so | gives a plain unsigned without casts.
    Home = 1 << 0,
    Help = 1 << 1,
    Exit = 1 << 2,
    Players = 1 << 3,
    Names = 1 << 4,
    Tutorial = 1 << 5,
    Privacy = 1 << 6,
    Stats = 1 << 7,
    Settings = 1 << 8,
};
// Ties each bit to the name of its root object in the scene. describe, pages, setPages and pageOf
// all walk this table, so a page left out of it is neither switched nor noticed by the tests.
constexpr std::array<std::pair<Page, const char*>, 9> kPages = {{
    {Home, "Panel_home"},
    {Help, "Panel_help"},
    {Exit, "Panel_exit"},
    {Players, "Panel_players"},
    {Names, "Panel_enterName"},
    {Tutorial, "Panel_tutorial"},
    {Privacy, "privacy_policy_prompt"},
    {Stats, "Panel_statistics"},
    {Settings, "Panel_settings"},
}};

// Joins the names in table order, so Home | Privacy reads "Panel_home + privacy_policy_prompt" and
// 0 reads "nothing". The tests compare these strings instead of the numbers, so that a failure
// names the pages. A bit without a table row is dropped silently.
std::string describe(unsigned pages) {
    std::string out;
    for (const auto& [page, name] : kPages)
        if (pages & page) out += (out.empty() ? "" : " + ") + std::string(name);
    return out.empty() ? "nothing" : out;
}

// Runs a function once, from the next frame's update, after the menu's own update.
class OnNextUpdate : public ComponentBase<OnNextUpdate> {
public:
    explicit OnNextUpdate(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void onUpdate() override {
        // The exchange empties fn_ before the call, so later updates find nothing to run, and the
        // function stays alive in the local while it executes.
        if (auto fn = std::exchange(fn_, nullptr)) fn();
    }

private:
    std::function<void()> fn_;
};

struct MenuOptions {
    AppConfig config;
    // False leaves the activity class undefined in the bridge, which makes sharing run without a
    // receiver for the text.
    bool withActivity = true;
    // The real match instead of an empty scene "game".
    bool realGame = false;
    Size screen{800, 480};
};

// The scene "home" on a headless engine, with recorded system services and the app's activity as a host
// class that writes down every text offered for sharing.
class Menu {
public:
    // The engine works on the members passed here rather than on copies of its own: tests write to
    // settings and read system and the bridge afterwards. When the constructor returns, the menu
    // has already been through its first frame.
    explicit Menu(const MenuOptions& options = {})
        : backend(options.screen, kFrame),
          engine(backend, settings,
                 test_support::withSandboxAds(
                     ads, {.seed = 1,
                           .fixedDeltaTime = kFrame,
                           .assetsDir = VANTORO_ASSETS,
                           .services = {.system = &system, .java = &bridge, .games = nullptr, .analytics = nullptr},
                           .config = options.config})) {
        if (options.withActivity) defineActivity();
        // A static that outlives the Menu, so it is set for each one; it comes back as the id=1113
        // at the end of the shared link.
        tessera_engine::AppID = "1113";
        // Both scenes are registered before the load below, since a scene is loaded by its
        // registered name and the menu may ask for "game" at any time.
        engine.registerScene("home", buildHomeScene);
        if (options.realGame)
            engine.registerScene("game", buildGameScene);
        else
            engine.registerScene("game", [](Engine& e) { e.createObject("match"); });
        // The load is followed by a whole frame, so the tests begin with a menu that has started
        // and not with one just built.
        engine.loadScene("home");
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    // Gives the first live object of that name, or null. Hidden pages are found too, which
    // setPages needs to switch them back on; where names repeat, the later objects are out of
    // reach.
    [[nodiscard]] GameObject* object(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Looks up the object "home" without a null check, so it may be called only while the scene
    // "home" is loaded. Fetch it afresh after a scene change, as the old component goes with its
    // scene.
    [[nodiscard]] home& menu() const { return *object("home")->getComponent<home>(); }

    // Reads each page's own switch. A page whose object is gone counts as hidden, so the call also
    // works after the menu has given way to the match.
    [[nodiscard]] unsigned pages() const {
        unsigned shown = 0;
        for (const auto& [page, name] : kPages)
            if (const GameObject* o = object(name); o && o->activeSelf()) shown |= page;
        return shown;
    }
    // Sets all nine switches, so pages outside the set are hidden and the state before does not
    // matter. The objects are not checked for null: the home scene must be loaded.
    void setPages(unsigned shown) const {
        for (const auto& [page, name] : kPages) object(name)->setActive((shown & page) != 0);
    }

    // The event is queued before the step, so the menu handles it in that one frame and the result
    // can be checked on return.
    void pressBack() {
        backend.queue({.type = InputEventType::Back, .position = {}, .count = 0, .text = {}});
        step();
    }
    // Calls the handler inside a frame, as a click would, and returns the pages right after it.
    unsigned runHandler(void (home::*handler)()) {
        // Captured by reference below; that holds because step() runs the function before this
        // local goes out of scope.
        unsigned after = 0;
        engine.createObject("caller").addComponent<OnNextUpdate>([&] {
            (menu().*handler)();
            // Read inside the callback, because a handler that starts the match has replaced the
            // scene by the end of the frame and the pages could no longer be seen.
            after = pages();
        });
        step();
        return after;
    }
    // Press and release on a widget; the click lands in the second frame.
    void click(std::string_view widget) {
        // ASSERT_NE returns from click alone, not from the test that called it, and it is the
        // reason why click returns void.
        GameObject* o = object(widget);
        ASSERT_NE(o, nullptr) << widget;
        // The press goes to a place, not to the named object: whatever lies in front at the
        // widget's centre receives it. The privacy test depends on this.
        const Vec2 at = o->getComponent<Widget>()->screenRect().centre();
        // Move and press share the first frame and the release gets the second, so press and
        // release are seen in separate frames, in that order.
        backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        step();
    }
    void show(unsigned pages) {
        setPages(pages);
        // Components woken by the switch start in the next frame and draw from then on.
        step();
    }
    [[nodiscard]] Rect rectOf(std::string_view name) const {
        const GameObject* o = object(name);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // An empty rectangle then lets the caller go on to its own checks.
        EXPECT_NE(o, nullptr) << name;
        return o ? o->getComponent<Widget>()->screenRect() : Rect{};
    }
    // Name fields are controls of the gui and not widgets, so rectOf cannot find them. Null means
    // that the field was not drawn.
    [[nodiscard]] const Gui::Control* guiControl(std::string_view name) const {
        for (const auto& c : engine.gui().controls())
            if (c.name == name) return &c;
        return nullptr;
    }
    // Counts since the recording was last cleared. Tests clear it just before the action, which
    // keeps earlier sounds out of the number.
    [[nodiscard]] int buttonSounds() {
        int n = 0;
        for (const auto& play : backend.recordedAudio().plays())
            if (play.clip == "button") ++n;
        return n;
    }

    // Members are built in this order and destroyed in reverse. The engine uses the ones above it,
    // so it must stay last: built when they exist and gone before they are.
    HeadlessBackend backend;
    MemorySettings settings;
    RecordingSystemServices system;
    HostJavaBridge bridge;
    std::vector<std::string> shared;
    // How many addresses had been opened when each text was shared.
    std::vector<std::size_t> urlsBeforeShare;
    SandboxAdNetworks ads;
    Engine engine;

private:
    void defineActivity() {
        HostClass& activity = bridge.defineClass(kActivityClass);
        activity.setStaticField("ctx", bridge.newObject(kActivityClass));
        // The lambda keeps this, and the bridge keeps the lambda, so a Menu must stay at one
        // address for as long as it lives.
        activity.addMethod("ShareOption", {JavaType::String, {JavaType::String}, [this](const HostCall& call) {
                                               shared.push_back(call.string(0));
                                               // Taken at the moment of the call, which turns the
                                               // order of two separate recordings into a number: 1
                                               // means that one address had been opened before the
                                               // text was offered.
                                               urlsBeforeShare.push_back(system.requestedUrls().size());
                                               return HostValue{std::string("shared")};
                                           }});
    }
};

TEST(HomeMenu, SetUpShowsTheHomePanelOnly) {
    // Set to the opposite of the expected value first. The flag is static and would otherwise be
    // false by default, proving nothing about the menu's reset.
    home::isSinglePlayer = true;
    Menu m;
    EXPECT_EQ(describe(m.pages()), describe(Home));
    EXPECT_FALSE(home::isSinglePlayer);
    const home& menu = m.menu();
    // The eight panels found by the menu, in the same order as the names below; the two arrays are
    // matched by index, so they must be changed together.
    const std::array<GameObject*, 8> found = {menu.home_pg, menu.help_pg, menu.exit_pg,  menu.players_pg,
                                              menu.name_pg, menu.tut_pg,  menu.stats_pg, menu.settings_pg};
    const std::array<const char*, 8> names = {"Panel_home",       "Panel_help",      "Panel_exit",
                                              "Panel_players",    "Panel_enterName", "Panel_tutorial",
                                              "Panel_statistics", "Panel_settings"};
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], m.object(names[i])) << names[i];
    EXPECT_EQ(menu.privacy_policy_prompt, m.object("privacy_policy_prompt"));
}

TEST(HomeMenu, BackKeyTakesTheFirstMatchingRow) {
    struct Case {
        const char* what;
        unsigned before;
        bool promptBefore;
        unsigned after;
        bool promptAfter;
    };
    // Rows with several pages pin the order of the checks. Home | Help | Tutorial gives Exit
    // alone, so the home row wins and also hides the others. Privacy with the prompt set stays as
    // it is, while without the prompt it closes. The prompt column shows which rows touch the
    // flag: help leaves true as true.
    const Case cases[] = {
        {"home opens the exit panel and the prompt", Home, false, Exit, true},
        {"a second back closes both", Exit, true, Home, false},
        {"help returns home", Help, true, Home, true},
        {"players returns home", Players, false, Home, false},
        {"two-player name entry returns home, not to the players", Players | Names, false, Home, false},
        {"name entry alone returns to the players", Names, true, Players, true},
        {"tutorial returns home", Tutorial, false, Home, false},
        {"the privacy page closes, with no exit prompt", Home | Privacy, false, Home, false},
        {"the privacy page over a page closes alone", Help | Privacy, false, Help, false},
        {"home comes first", Home | Help | Tutorial, false, Exit, true},
        {"exit comes before players", Exit | Players, true, Home, false},
        {"help comes before name entry", Help | Names, true, Home, true},
        {"the exit prompt stands before the privacy page", Privacy, true, Privacy, true},
        {"privacy page alone", Privacy, false, 0, false},
        {"statistics returns home", Stats, false, Home, false},
        {"settings returns home", Settings, false, Home, false},
        {"no panel", 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        m.setPages(c.before);
        // Static, so without this line the value left by the case before would carry over. It is
        // set after the Menu is built, so start-up cannot change it.
        tessera_engine::is_show_prompt = c.promptBefore;
        m.backend.recordedAudio().clear();
        m.pressBack();
        EXPECT_EQ(describe(m.pages()), describe(c.after));
        EXPECT_EQ(tessera_engine::is_show_prompt, c.promptAfter);
        // Going back by key is silent, unlike the handlers that play the button sound.
        EXPECT_EQ(m.buttonSounds(), 0);
        EXPECT_EQ(m.engine.sceneName(), "home") << "the back key never leaves the menu";
    }
}

TEST(HomeMenu, EachHandlerSwitchesItsPanels) {
    struct Case {
        const char* name;
        void (home::*handler)();
        unsigned before;
        unsigned after;
        bool sound;
        // Unset: the mode of the next match is left as it was.
        std::optional<bool> singlePlayer;
        const char* scene;
    };
    // Extra pages in the before column show what a handler leaves alone. back_btn from Players |
    // Names | Exit | Tutorial gives Home | Tutorial: it hides the first three and does not touch
    // the tutorial. The same handler from Settings | Tutorial keeps the tutorial as well.
    const Case cases[] = {
        {"help_btn", &home::help_btn, Home, Help, false, {}, "home"},
        {"help_btn", &home::help_btn, Home | Tutorial | Privacy, Help | Tutorial | Privacy, false, {}, "home"},
        {"back_btn", &home::back_btn, Help, Home, false, {}, "home"},
        {"back_btn", &home::back_btn, Players | Names | Exit | Tutorial, Home | Tutorial, false, {}, "home"},
        {"play_btn", &home::play_btn, Home | Help | Privacy, Tutorial | Privacy, true, {}, "home"},
        {"tut_nxt_btn", &home::tut_nxt_btn, Tutorial | Home | Names, Players, false, {}, "home"},
        {"singlePlayer_btn", &home::singlePlayer_btn, Players | Tutorial, Players | Tutorial, true, true, "game"},
        {"multiPlayer_btn", &home::multiPlayer_btn, Players | Home | Tutorial, Players | Names, true, false, "home"},
        {"multipleNext_btn", &home::multipleNext_btn, Players | Names, Players | Names, true, false, "game"},
        {"multiPlayerBack_btn", &home::multiPlayerBack_btn, Players | Names | Help, Players, true, false, "home"},
        {"share", &home::share, Home | Exit, Home | Exit, true, {}, "home"},
        {"privacy_open", &home::privacy_open, Home, Home | Privacy, false, {}, "home"},
        {"privacy_close", &home::privacy_close, Home | Privacy, Home, false, {}, "home"},
        {"stats_btn", &home::stats_btn, Home, Stats, false, {}, "home"},
        {"settings_btn", &home::settings_btn, Home | Stats, Settings, false, {}, "home"},
        {"back_btn", &home::back_btn, Settings | Tutorial, Home | Tutorial, false, {}, "home"},
    };
    for (const Case& c : cases) {
        // Each case runs from both modes. With a single starting value, a handler that sets the
        // mode to that same value could not be told from one that leaves it alone.
        for (const bool modeBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + " from " + describe(c.before) +
                         (modeBefore ? ", one player before" : ", two players before"));
            Menu m;
            m.setPages(c.before);
            home::isSinglePlayer = modeBefore;
            // Cleared after the set-up and before the handler, so the count below belongs to the
            // handler.
            m.backend.recordedAudio().clear();
            const unsigned after = m.runHandler(c.handler);
            EXPECT_EQ(describe(after), describe(c.after));
            EXPECT_EQ(m.buttonSounds(), c.sound ? 1 : 0);
            // An unset expectation falls back to the mode before: help_btn must keep true as true
            // and false as false, while singlePlayer_btn must give true from either.
            EXPECT_EQ(home::isSinglePlayer, c.singlePlayer.value_or(modeBefore));
            EXPECT_EQ(m.engine.sceneName(), c.scene) << "by the end of the handler's frame";
        }
    }
}

TEST(HomeMenu, ShareOpensTheStorePageThenOffersTheFriendLink) {
    struct Case {
        const char* what;
        AppConfig config;
        bool withActivity;
        const char* storePage;
        std::vector<std::string> shared;
    };
    // The two hosts go to different places: storeHost into the store page and webHost into the
    // shared link. Both are changed together in the second case, so a mix-up would show. The text
    // is compared exactly, down to its leading space.
    const Case cases[] = {
        {"default hosts",
         {},
         true,
         "https://play.google.com/store/apps/details?id=vezod.iravar.vtr",
         {" check it out 'Vantoro' -http://www.vantoro.app/links/friendlink.aspx?id=1113"}},
        {"configured hosts",
         {.storeHost = "store.example.test", .webHost = "web.example.test"},
         true,
         "https://store.example.test/store/apps/details?id=vezod.iravar.vtr",
         {" check it out 'Vantoro' -http://web.example.test/links/friendlink.aspx?id=1113"}},
        {"no activity", {}, false, "https://play.google.com/store/apps/details?id=vezod.iravar.vtr", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m({.config = c.config, .withActivity = c.withActivity, .realGame = false, .screen = {800, 480}});
        m.backend.recordedAudio().clear();
        m.click("share");
        ASSERT_EQ(m.system.requestedUrls().size(), 1u);
        EXPECT_EQ(m.system.requestedUrls()[0], c.storePage);
        EXPECT_EQ(m.shared, c.shared);
        // With no activity nothing is offered and the list is empty, so there is no first entry to
        // read.
        if (!c.shared.empty()) {
            EXPECT_EQ(m.urlsBeforeShare[0], 1u) << "the store page opens first";
        }
        EXPECT_EQ(m.buttonSounds(), 1);
        // Whatever references the share call took from the bridge must be given back by the time
        // the click is over.
        EXPECT_EQ(m.bridge.liveReferences(), 0u);
        EXPECT_EQ(describe(m.pages()), describe(Home));
        // One more frame, in case leaving for the store page had asked for a scene change that
        // takes effect later.
        m.step();
        EXPECT_EQ(m.engine.sceneName(), "home");
    }
}

TEST(HomeMenu, ClosedExitPromptBringsBackTheHomePanelInTheNextFrame) {
    // The cast gives both list entries the type unsigned; Exit by itself is a Page, and the list's
    // type could not be deduced from a mix.
    for (const unsigned before : {static_cast<unsigned>(Exit), Players | Names | Privacy}) {
        SCOPED_TRACE(describe(before));
        Menu m;
        m.setPages(before);
        // What the prompt's back button leaves behind, at the end of a frame.
        tessera_engine::is_show_prompt = false;
        // The flags are set between frames, so the menu sees them in the next step. That step has
        // to show the home panel and clear the flag.
        tessera_engine::is_active_menu = true;
        m.step();
        // A privacy page that was open stays open: Players | Names | Privacy becomes Home |
        // Privacy, while Exit becomes Home alone.
        EXPECT_EQ(describe(m.pages()), describe(Home | (before & Privacy)));
        EXPECT_FALSE(tessera_engine::is_active_menu);
        EXPECT_FALSE(tessera_engine::is_show_prompt);
        // A second frame with the flag cleared must leave the pages as the first one made them.
        m.step();
        EXPECT_EQ(describe(m.pages()), describe(Home | (before & Privacy))) << "only once";
    }
}

TEST(HomeMenu, ScreenIsKeptAwakeInEveryFrame) {
    Menu m;
    for (int frame = 0; frame < 3; ++frame) {
        // Overwritten before each frame, so the value checked below can come only from a call made
        // in that frame. A single call at start-up would fail here.
        m.system.setSleepTimeout(0);
        m.step();
        EXPECT_EQ(m.system.sleepTimeout(), SystemServices::kNeverSleep) << "frame " << frame;
    }
}

TEST(HomeMenu, ReturningFromAMatchRebuildsTheMenu) {
    struct Path {
        const char* what;
        std::vector<const char*> controls;
        bool singlePlayer;
    };
    const Path paths[] = {
        {"one player", {"play_btn", "tut_nxt_btn", "singlePlayer_btn"}, true},
        {"two players", {"play_btn", "tut_nxt_btn", "multiPlayer_btn", "multipleNext_btn"}, false},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        Menu m({.config = {}, .withActivity = true, .realGame = true, .screen = {800, 480}});
        for (const char* control : p.controls) {
            m.click(control);
            // The click opens a page in its last frame. One more frame lets the components of that
            // page start before the next control on it is pressed.
            m.step();
        }
        ASSERT_EQ(m.engine.sceneName(), "game");
        // The flag is static and so survives the change of scene, which is how the choice gets to
        // the match.
        EXPECT_EQ(home::isSinglePlayer, p.singlePlayer) << "the mode reaches the match";

        m.click("main_btn");
        ASSERT_EQ(m.engine.sceneName(), "home");
        m.step();
        EXPECT_EQ(describe(m.pages()), describe(Home));
        // The rebuilt menu resets the mode, so the one-player path ends with false after having
        // had true during the match.
        EXPECT_FALSE(home::isSinglePlayer);
    }
}

bool inside(const Rect& inner, const Rect& outer) {
    // Half a pixel on each side absorbs rounding in the layout: on a screen 800 wide a right edge
    // at 800.4 passes and one at 800.6 fails.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// The page root that holds this object, or null for the camera, the backdrop and the menu itself.
const GameObject* pageOf(const GameObject& object) {
    // Climbs to the topmost parent and compares its name with the table. This relies on the pages
    // being roots of the scene: put under a common parent, they would all come out as null.
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    for (const auto& [page, name] : kPages)
        if (root->name() == name) return root;
    return nullptr;
}

constexpr std::array<Size, 4> kScreens = {{{800, 480}, {1280, 720}, {1024, 768}, {2400, 1080}}};

TEST(HomeScene, EveryPageStaysOnScreenAboveTheBannerStrip) {
    const unsigned states[] = {Home, Help, Tutorial, Players, Players | Names, Exit, Home | Privacy, Stats, Settings};
    for (const Size screen : kScreens) {
        for (const unsigned state : states) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + ", " + describe(state));
            Menu m({.config = {}, .withActivity = true, .realGame = false, .screen = screen});
            m.show(state);
            const float scale = m.engine.uiScale();
            // The strip is 50 units high and scales with the interface. At a scale of 2 it would
            // take 100 pixels, leaving 620 of a height of 720.
            const Rect usable{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h) - 50 * scale};
            int controls = 0;
            for (const Widget* w : m.engine.widgets()) {
                // Widgets outside the pages, such as the backdrop, may reach under the strip and
                // are passed over.
                if (!pageOf(w->gameObject())) continue;
                EXPECT_TRUE(inside(w->screenRect(), usable)) << w->gameObject().name() << " " << show(w->screenRect());
                if (const auto* b = dynamic_cast<const UiButton*>(w)) {
                    ++controls;
                    EXPECT_FALSE(b->caption.empty()) << b->gameObject().name();
                }
            }
            // The exit panel is excused from having a button of its own; its widgets are still
            // held to the usable area above.
            if (state != Exit) {
                EXPECT_GT(controls, 0) << "a way on or back";
            }
        }
    }
}

// Each caption stands above its field where the screen has the height for the heading over them, else
// (a low screen on its side) just left of it; the card, centred across the screen, holds both.
TEST(HomeScene, NameCaptionsStandByTheirFieldsOnACentredCard) {
    struct Case {
        Size screen;
        bool above;
    };
    // The height decides, not the shape alone: 800 by 480 and the upright 390 by 844 have room for
    // captions above, while 568 by 320 and 844 by 390 do not.
    const Case cases[] = {
        {{800, 480}, true}, {{1280, 720}, true}, {{2400, 1080}, true},
        {{390, 844}, true}, {{568, 320}, false}, {{844, 390}, false},
    };
    for (const auto& [screen, above] : cases) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        Menu m({.config = {}, .withActivity = true, .realGame = false, .screen = screen});
        m.show(Players | Names);
        // show() has run the frame in which the panel wakes; this one makes sure that the fields
        // and rectangles read below come from a panel already running.
        m.step();
        // Searched for within the panel, because object() would return the first "card" in the
        // whole scene, whichever page it belonged to.
        const Rect card = m.object("Panel_enterName")->findChild("card")->getComponent<Widget>()->screenRect();
        EXPECT_NEAR(card.centre().x, static_cast<float>(screen.w) / 2, 1);
        const std::array<std::pair<const char*, const char*>, 2> rows = {{
            {"name_field_1", "name_caption_1"},
            {"name_field_2", "name_caption_2"},
        }};
        for (const auto& [fieldName, captionName] : rows) {
            SCOPED_TRACE(fieldName);
            const Gui::Control* field = m.guiControl(fieldName);
            ASSERT_NE(field, nullptr) << "the field is drawn";
            const Rect caption = m.rectOf(captionName);
            const Align align = m.object(captionName)->getComponent<UiLabel>()->align;
            if (above) {
                // The caption's bottom edge meets the field's top edge, to within a pixel.
                EXPECT_NEAR(caption.y + caption.h, field->rect.y, 1);
                EXPECT_NEAR(caption.x, field->rect.x, 1);
                EXPECT_EQ(align, Align::Start) << "its text starts with the field";
            } else {
                const float captionRight = caption.x + caption.w;
                EXPECT_LE(captionRight, field->rect.x);
                // Together with the check before it, this keeps the gap between 0 and 20 scaled
                // units: the caption neither overlaps its field nor drifts away from it.
                EXPECT_LE(field->rect.x - captionRight, 20 * m.engine.uiScale()) << "close beside it";
                EXPECT_NEAR(caption.centre().y, field->rect.centre().y, 1);
                EXPECT_EQ(align, Align::End) << "its text ends at the field";
            }
            EXPECT_TRUE(inside(field->rect, card)) << show(field->rect) << " on " << show(card);
            EXPECT_TRUE(inside(caption, card)) << show(caption) << " on " << show(card);
        }
        EXPECT_TRUE(m.engine.lastFrame().containsText("Player 1 (red)"));
        EXPECT_TRUE(m.engine.lastFrame().containsText("Player 2 (blue)"));
    }
}

TEST(HomeScene, NameFieldsAreDrawnExactlyDuringNameEntry) {
    Menu m;
    // One Menu goes through the whole sequence, so entering and leaving twice shows that the
    // fields go away with the panel and come back with it.
    const std::pair<unsigned, bool> states[] = {
        {Home, false}, {Players, false}, {Players | Names, true}, {Players, false}, {Players | Names, true},
    };
    for (const auto& [state, drawn] : states) {
        SCOPED_TRACE(describe(state));
        m.show(state);
        m.step();
        EXPECT_EQ(m.guiControl("name_field_1") != nullptr, drawn);
        EXPECT_EQ(m.guiControl("name_field_2") != nullptr, drawn);
    }
}

TEST(HomeScene, PrivacyPageTakesEveryPressUntilClosed) {
    Menu m;
    // The handler is called directly, outside a frame; the step after it lets the opened page
    // start before presses are aimed at what lies behind.
    m.menu().privacy_open();
    m.step();
    m.backend.recordedAudio().clear();
    // These sit on the home panel, which stays switched on behind the page. click() finds their
    // centres as usual, but the privacy page must take the press.
    for (const char* behind : {"play_btn", "help_btn", "privacy_open"}) {
        m.click(behind);
        EXPECT_EQ(describe(m.pages()), describe(Home | Privacy)) << behind;
    }
    EXPECT_EQ(m.buttonSounds(), 0);
    EXPECT_TRUE(m.system.requestedUrls().empty());
    m.click("privacy_close");
    EXPECT_EQ(describe(m.pages()), describe(Home));
    // The frame that handles the release is also the last one drawn, so the page must be missing
    // from that very frame and not from the one after.
    EXPECT_FALSE(m.engine.lastFrame().containsText("Privacy policy"));
}

TEST(HomeScene, EveryControlDoesWhatItsCaptionSays) {
    struct Case {
        const char* control;
        unsigned before;
        unsigned after;  // when the scene stays
        const char* scene;
    };
    // Unlike the handler table, these cases press the real controls, which also tests their
    // wiring. Several buttons may share a handler under different names, as the back buttons do.
    const Case cases[] = {
        {"play_btn", Home, Tutorial, "home"},
        {"help_btn", Home, Help, "home"},
        {"share", Home, Home, "home"},
        {"privacy_open", Home, Home | Privacy, "home"},
        {"privacy_close", Home | Privacy, Home, "home"},
        {"back_btn", Help, Home, "home"},
        {"back_btn_tutorial", Tutorial, Home, "home"},
        {"tut_nxt_btn", Tutorial, Players, "home"},
        {"singlePlayer_btn", Players, 0, "game"},
        {"multiPlayer_btn", Players, Players | Names, "home"},
        {"back_btn_players", Players, Home, "home"},
        {"multipleNext_btn", Players | Names, 0, "game"},
        {"multiPlayerBack_btn", Players | Names, Players, "home"},
        {"level_random", Players, Players, "home"},
        {"level_easy", Players, Players, "home"},
        {"level_medium", Players, Players, "home"},
        {"level_hard", Players, Players, "home"},
        {"level_perfect", Players, Players, "home"},
        {"stats_btn", Home, Stats, "home"},
        {"settings_btn", Home, Settings, "home"},
        {"stats_back_btn", Stats, Home, "home"},
        {"settings_back_btn", Settings, Home, "home"},
        {"stats_reset_btn", Stats, Stats, "home"},
    };
    std::vector<std::string> tested;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        tested.emplace_back(c.control);
        Menu m;
        m.show(c.before);
        m.click(c.control);
        EXPECT_EQ(m.engine.sceneName(), c.scene);
        // Once the match has replaced the menu there are no pages to compare, so the 0 in those
        // rows is not checked.
        if (std::string_view(c.scene) == "home") {
            EXPECT_EQ(describe(m.pages()), describe(c.after));
        }
    }

    // The reward offer's own controls are the reward offer tests' business, and the reset question's and the
    // settings' controls the pages' tests'.
    for (const char* elsewhere : {"AdCoButton", "videoOkyBtn", "stats_reset_yes", "stats_reset_no"})
        tested.emplace_back(elsewhere);
    // Goes the other way, from the scene to the table: a button added to the menu fails here until
    // it has a case above or a place in the list of exceptions. Buttons on hidden pages are
    // included, as live objects cover them.
    Menu m;
    for (const GameObject* o : m.engine.liveObjects()) {
        // The controls of the settings page are recognised by their component, so new ones need no
        // entry in the list of exceptions.
        if (!o->getComponent<UiButton>() || o->getComponent<SettingControl>()) continue;
        EXPECT_NE(std::find(tested.begin(), tested.end(), o->name()), tested.end()) << o->name() << " is untested";
    }
}

// The row of levels: a press stores the level, exactly the stored one is marked, with its bar just under
// it in every arrangement, and a menu built again (the next launch) marks what was stored; a value the
// game does not know marks the random device.
TEST(HomeScene, LevelRowStoresAndMarksTheChosenLevel) {
    // Recognises the mark by the button's colour and returns all the names that have it, so that
    // no mark or two marks fail as surely as the wrong one.
    auto marked = [](const Menu& m) {
        std::vector<std::string> chosen;
        for (const char* name : {"level_random", "level_easy", "level_medium", "level_hard", "level_perfect"}) {
            const auto* button = m.object(name)->getComponent<UiButton>();
            if (button->color == palette::theme().playAgain) chosen.emplace_back(name);
        }
        return chosen;
    };
    // Finds the button the bar belongs to: the bar's centre lies between the button's sides, and
    // its top starts less than half a button height below. For a button at y 100 with height 40,
    // the bar's top must be at 140 or more and below 160. An empty string means that no button
    // fits.
    auto markUnder = [](const Menu& m) {
        const Rect mark = m.object("level_mark")->getComponent<Widget>()->screenRect();
        for (const char* name : {"level_random", "level_easy", "level_medium", "level_hard", "level_perfect"}) {
            const Rect r = m.object(name)->getComponent<Widget>()->screenRect();
            const float below = mark.y - (r.y + r.h);
            if (mark.centre().x > r.x && mark.centre().x < r.x + r.w && below >= 0 && below < r.h / 2)
                return std::string(name);
        }
        return std::string();
    };

    // One wide, one upright and one low screen, so that the bar is checked in different
    // arrangements of the row.
    for (const Size screen : {Size{800, 480}, Size{390, 844}, Size{568, 320}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        Menu m({.config = {}, .withActivity = true, .realGame = false, .screen = screen});
        m.show(Players);
        EXPECT_EQ(marked(m), std::vector<std::string>{"level_random"}) << "nothing stored: the random device";
        EXPECT_EQ(markUnder(m), "level_random");
        // The presses follow one another on the same menu, so each also shows that the previous
        // mark is taken away.
        for (const char* name : {"level_hard", "level_easy", "level_perfect"}) {
            SCOPED_TRACE(name);
            m.click(name);
            // The stored value is the control's name without its first six characters, "level_":
            // level_hard is stored as "hard".
            EXPECT_EQ(m.settings.getString("ai_level"), std::string(name).substr(6));
            EXPECT_EQ(marked(m), std::vector<std::string>{name});
            EXPECT_EQ(markUnder(m), name);
        }
    }

    const std::pair<const char*, const char*> stored[] = {{"perfect", "level_perfect"},
                                                          {"grandmaster", "level_random"}};
    for (const auto& [value, shown] : stored) {
        SCOPED_TRACE(value);
        Menu again;
        again.settings.setString("ai_level", value);
        // The constructor has already built the menu once with nothing stored. Loading the scene
        // again after the setting is written makes the new menu read it, as a later launch would.
        again.engine.loadScene("home");
        again.step();
        again.show(Players);
        EXPECT_EQ(marked(again), std::vector<std::string>{shown});
    }
}

}  // namespace
}  // namespace vantoro::home_test
