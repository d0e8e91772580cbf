// The home page, the page the first back key shows and the pages that explain (help, tutorial, privacy
// policy) at phone, tablet and desktop sizes in every language: every layout rule, body text large enough
// to read, the wrapped lines of an upright screen inside their card, the home page reaching from the top of
// a tall screen to its banner strip, and the backdrop's discs clear of the coins, the reward button and the
// privacy control. Turning the screen swaps the landscape lines for the wrapped ones and back. The wrapping
// itself keeps every word and breaks Japanese only where a line may start.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/prompts/ad_co_video_ad_calling.h"
#include "common/preferences.h"
#include "common/text_table.h"
#include "common/texts.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/menu_style.h"
#include "scenes/scenes.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"
#include "support/screen_layout.h"

namespace vantoro::home_own_pages_test {
namespace {

using menu_style::UiLines;

constexpr double kFrame = 1.0 / 60;
constexpr float kMinBody = 14;  // logical pixels

// The home scene at a logical size and density, in a stored language, with the reward button shown.
class Home {
public:
    Home(Vec2 logical, float density, std::string_view language)
        : backend(
              {static_cast<int>(std::lround(logical.x * density)), static_cast<int>(std::lround(logical.y * density))},
              kFrame),
          engine(
              backend, settings,
              test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS})) {
        backend.setDensity(density);
        settings.setString(preferences::kLanguage, std::string(language));
        settings.setInt("isPrivacyPolicy", 1);
        registerScenes(engine);
        engine.loadScene("home");
        AdCoVideoAdCalling::is_reward_btn = true;
        step(2);
    }
    ~Home() {
        AdCoVideoAdCalling::is_reward_btn = false;
        texts::useLanguage("english");
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    [[nodiscard]] GameObject* shown(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    [[nodiscard]] Rect rectOf(std::string_view name) const {
        const GameObject* o = shown(name);
        return o ? o->getComponent<Widget>()->screenRect() : Rect{};
    }
    void tap(std::string_view name) {
        GameObject* o = shown(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        const Vec2 at = o->getComponent<Widget>()->screenRect().centre();
        backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        step(2);
    }
    void open(std::string_view control) {
        if (control != "back") return tap(control);
        backend.queue({.type = InputEventType::Back, .position = {}, .count = 0, .text = {}});
        step(2);
    }
    void turn(Vec2 logical) {
        backend.setScreenSize({static_cast<int>(logical.x), static_cast<int>(logical.y)});
        step(2);
    }

    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine;
};

struct Page {
    const char* name;
    const char* control;  // pressed on the home page to open it, "back" for the back key, or none
    const char* root;
    const char* face;  // the card everything stands on, or none
};
const Page kPages[] = {
    {"home", nullptr, "Panel_home", nullptr},           {"help", "help_btn", "Panel_help", "card"},
    {"tutorial", "play_btn", "Panel_tutorial", "card"}, {"privacy", "privacy_open", "privacy_policy_prompt", "card"},
    {"leaving", "back", "Panel_exit", "card"},
};

constexpr Vec2 kSizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932}, {480, 800},  {768, 1024}, {568, 320},
                           {640, 360}, {844, 390}, {932, 430}, {800, 480}, {1024, 768}, {1280, 720}, {1280, 800}};

std::string sizeName(Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

const GameObject* faceOf(const Home& home, const Page& page) {
    const GameObject* root = home.shown(page.root);
    return root && page.face ? root->findChild(page.face) : nullptr;
}

bool under(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The texts the page's own widgets draw, but the letter on the coin, which is part of its picture.
std::set<std::string> textsOf(const Home& home, const Page& page) {
    std::set<std::string> out;
    const GameObject* root = home.shown(page.root);
    for (const Widget* w : home.engine.widgets()) {
        if (!root || !under(w->gameObject(), *root) || w->gameObject().name() == "coin_mark") continue;
        if (const auto* l = dynamic_cast<const UiLabel*>(w)) out.insert(l->text);
        if (const auto* b = dynamic_cast<const UiButton*>(w)) out.insert(b->caption);
        if (const auto* block = dynamic_cast<const UiLines*>(w)) out.insert(block->lines.begin(), block->lines.end());
    }
    return out;
}

TEST(HomeOwnPages, KeepEveryRuleAtEverySizeInEveryLanguage) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    for (const Page& page : kPages) {
        for (const Vec2 size : kSizes) {
            for (const std::string_view language : texts::languageKeys()) {
                SCOPED_TRACE(std::string(page.name) + " " + sizeName(size) + " " + std::string(language));
                Home home(size, 1, language);
                if (page.control) home.open(page.control);
                ASSERT_NE(home.shown(page.root), nullptr);
                for (const std::string& fault : test_support::layoutFaults(home.engine, fonts)) ADD_FAILURE() << fault;

                const std::set<std::string> texts = textsOf(home, page);
                for (const DrawCommand& c : home.engine.lastFrame().commands())
                    if (c.kind == DrawKind::Text && texts.contains(c.text)) {
                        EXPECT_GE(c.param / home.engine.density(), kMinBody - 0.05f) << "\"" << c.text << "\" is small";
                    }

                // The wrapped lines stand on their card and each fits the width it was wrapped to.
                const GameObject* face = faceOf(home, page);
                for (const Widget* w : home.engine.widgets()) {
                    const auto* block = dynamic_cast<const UiLines*>(w);
                    if (!block || !face) continue;
                    const float scale = home.engine.uiScale();
                    EXPECT_TRUE(inside(block->screenRect(), face->getComponent<Widget>()->screenRect()))
                        << block->gameObject().name();
                    for (const std::string& line : block->lines)
                        EXPECT_LE(fonts.width(line, block->fontSize * scale), block->screenRect().w) << line;
                }
            }
        }
    }
}

// The page reaches from the top of the screen down to its banner strip, however tall the screen: the coins
// in the top corners, and upright the controls just above the strip.
TEST(HomeOwnPages, TheHomePageFillsATallScreenAboveTheBannerStrip) {
    for (const Vec2 size : {Vec2{320, 568}, Vec2{390, 844}, Vec2{430, 932}, Vec2{1024, 768}, Vec2{1280, 800}}) {
        SCOPED_TRACE(sizeName(size));
        Home home(size, 2, "english");
        const float d = home.engine.density();
        const float design = home.engine.uiScale();
        EXPECT_LE(home.rectOf("coin_total").y / design, 20) << "the coins at the top, in design pixels";
        EXPECT_LE(home.rectOf("AdCoButton").y / design, 20);
        if (size.x > size.y) continue;
        const float strip = 50 * home.engine.uiScale() / d;
        const Rect privacy = home.rectOf("privacy_open");
        EXPECT_GE((privacy.y + privacy.h) / d, size.y - strip - 24) << "the controls just above the banner strip";
        EXPECT_LE((privacy.y + privacy.h) / d, size.y - strip);
    }
}

// How far a disc's edge stands from a rectangle, in the same units: negative when they overlap.
float clearance(const Rect& disc, const Rect& r) {
    const Vec2 centre = disc.centre();
    const float dx = std::max({r.x - centre.x, 0.f, centre.x - (r.x + r.w)});
    const float dy = std::max({r.y - centre.y, 0.f, centre.y - (r.y + r.h)});
    return std::sqrt(dx * dx + dy * dy) - disc.w / 2;
}

TEST(HomeOwnPages, TheBackdropDiscsKeepClearOfTheCoinsTheRewardButtonAndPrivacy) {
    for (const Vec2 size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        Home home(size, 1, "english");
        for (const char* clear : {"coin_total", "AdCoButton", "privacy_open"}) {
            ASSERT_NE(home.shown(clear), nullptr) << clear;
            for (const Widget* w : home.engine.widgets())
                if (w->gameObject().name() == "backdrop_disc") {
                    EXPECT_GE(clearance(w->screenRect(), home.rectOf(clear)), 2) << clear;
                }
        }
    }
}

// Shown lines of a page's text: landscape labels or wrapped blocks.
struct ShownLines {
    int labels = 0;
    int blocks = 0;
};
ShownLines shownLines(const Home& home, const char* name) {
    ShownLines out;
    for (const Widget* w : home.engine.widgets()) {
        if (w->gameObject().name() != name) continue;
        if (dynamic_cast<const UiLabel*>(w)) ++out.labels;
        if (dynamic_cast<const UiLines*>(w)) ++out.blocks;
    }
    return out;
}

TEST(HomeOwnPages, TurningTheScreenSwapsTheLinesForWrappedOnesAndBack) {
    struct Case {
        const char* control;
        const char* lines;
        int labels;  // on a screen on its side
        int blocks;  // upright
    };
    const Case cases[] = {
        {"help_btn", "rule", 5, 5},
        {"play_btn", "tutorial_text", 6, 3},
        {"privacy_open", "privacy_text", 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Home home({800, 480}, 1, "german");
        home.tap(c.control);
        for (const Vec2 size : {Vec2{800, 480}, Vec2{390, 844}, Vec2{844, 390}, Vec2{360, 640}, Vec2{1280, 800}}) {
            SCOPED_TRACE(sizeName(size));
            home.turn(size);
            const bool upright = size.y > size.x;
            const ShownLines shown = shownLines(home, c.lines);
            EXPECT_EQ(shown.labels, upright ? 0 : c.labels);
            EXPECT_EQ(shown.blocks, upright ? c.blocks : 0);
        }
    }
}

// The tutorial's first step says how to drop a piece: by a tap or a click where the screen takes a finger,
// by a click where it does not.
TEST(HomeOwnPages, TheTutorialSaysTapOnlyOnATouchScreen) {
    const char* tapOrClick = "Tap or click above a column";
    const char* click = "Click above a column";
    struct Case {
        bool touch;
        const char* language;
    };
    for (const Case c : {Case{false, "english"}, Case{true, "english"}, Case{false, "france"}, Case{true, "korean"}}) {
        SCOPED_TRACE(std::string(c.language) + (c.touch ? " touch" : " no touch"));
        Home home({800, 480}, 1, c.language);
        home.backend.setTouchScreen(c.touch);
        home.engine.loadScene("home");
        home.step(2);
        home.tap("play_btn");
        std::vector<std::string> lines;
        for (const GameObject* o : home.engine.liveObjects())
            if (o->name() == "tutorial_text" && o->activeInHierarchy())
                lines.push_back(o->getComponent<UiLabel>()->text);
        const char* said = c.touch ? tapOrClick : click;
        const char* unsaid = c.touch ? click : tapOrClick;
        EXPECT_NE(std::find(lines.begin(), lines.end(), texts::translate(said, c.language)), lines.end());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), texts::translate(unsaid, c.language)), lines.end());
    }
}

// Every text of the interface in every language, wrapped narrow: no line wider than the room unless it is
// one word, every character kept, and no Japanese line starting with a mark that closes a phrase.
TEST(UprightText, WrapsEveryTextOfTheTableKeepingEveryWord) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    constexpr float kSize = 18;
    constexpr float kWidth = 150;
    auto withoutSpaces = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    for (const texts::TextRow& row : texts::textTable()) {
        for (const std::string_view text : row) {
            SCOPED_TRACE(std::string(text));
            const std::vector<std::string> lines = menu_style::wrapLines(text, kSize, kWidth);
            std::string joined;
            for (const std::string& line : lines) {
                joined += line;
                EXPECT_FALSE(line.empty());
                if (line.find(' ') != std::string::npos) {
                    EXPECT_LE(fonts.width(line, kSize), kWidth) << line;
                }
                for (const std::string_view mark : {"、", "。", "）", "ー", "っ"})
                    EXPECT_FALSE(line.starts_with(mark) && &line != &lines.front()) << line;
            }
            EXPECT_EQ(withoutSpaces(joined), withoutSpaces(std::string(text)));
        }
    }
}

TEST(UprightText, JoinsTwoLinesOfASentence) {
    EXPECT_EQ(menu_style::joinLines("Tap or click above a column", "to drop your piece into it."),
              "Tap or click above a column to drop your piece into it.");
    EXPECT_EQ(menu_style::joinLines("列の上をタップかクリックして", "コマを落としましょう。"),
              "列の上をタップかクリックしてコマを落としましょう。");
    EXPECT_EQ(menu_style::wrapLines("Vantoro", 18, 10), std::vector<std::string>{"Vantoro"}) << "a word stays whole";
}

}  // namespace
}  // namespace vantoro::home_own_pages_test
