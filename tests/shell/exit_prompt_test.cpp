// The exit prompt drawn by the shell component: its layout at several screen sizes, its three buttons,
// its tint and skin, and what a missing skin or picture does. The pictures are PNG headers of chosen
// sizes in a scratch assets folder, since layouts read only a picture's size.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/line_halves.h"
#include "common/texts.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_width.h"
#include "platform/render/camera.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"
#include "shell/exit_prompt_words.h"
#include "shell/tessera_engine.h"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr double kDt = 1.0 / 60;
const std::string kStorePage = "https://play.google.com/store/apps/details?id=vezod.iravar.vtr";

// The name serves twice: as the file's stem in the scratch folder and as the texture name that the
// rig gives the component and looks for in the drawn frame.
struct Picture {
    const char* name;
    Size size;
};
// Distinct sizes, so a picture swapped for another shows in the rectangles; a word-less picture has the
// size of the one it stands for.
constexpr std::array kPictures = {
    Picture{"backdrop", {800, 480}},    Picture{"panel", {800, 480}},     Picture{"title", {340, 70}},
    Picture{"exit", {100, 50}},         Picture{"rate", {120, 60}},       Picture{"back", {136, 56}},
    Picture{"panel_blank", {800, 480}}, Picture{"exit_blank", {100, 50}}, Picture{"rate_blank", {120, 60}},
    Picture{"back_blank", {136, 56}},
};
// Distinct, so a text written in the wrong colour shows.
constexpr exit_prompt_words::Inks kInks{.title = {1, 0, 0, 255},
                                        .thanks = {2, 0, 0, 255},
                                        .ratingHelps = {3, 0, 0, 255},
                                        .exitCaption = {4, 0, 0, 255},
                                        .rateCaption = {5, 0, 0, 255},
                                        .backCaption = {6, 0, 0, 255}};

// The interface speaks `key` for the life of the guard.
class LanguageInUse {
public:
    // The destructor goes back to English and not to the language used before, so guards must not
    // be nested. Copying is disabled because the end of a copy would switch the language back too
    // early.
    explicit LanguageInUse(std::string_view key) { texts::useLanguage(key); }
    ~LanguageInUse() { texts::useLanguage("english"); }
    LanguageInUse(const LanguageInUse&) = delete;
    LanguageInUse& operator=(const LanguageInUse&) = delete;
};

// PNG stores its integers with the highest byte first whatever the machine's order. A width of
// 800, which is 0x320, becomes the bytes 00 00 03 20.
std::string bigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Writes the signature and the header chunk, whose length of 13 is four bytes of width, four of
// height and five of format fields. The lengths 8 and 5 are given explicitly because the format
// bytes contain zeros, at which a plain C string would end. The checksum is zero and no pixel data
// follows, so the files serve only code that reads no further than the size.
void writePngHeader(const fs::path& file, Size size) {
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << bigEndian(13) << "IHDR"
        << bigEndian(static_cast<std::uint32_t>(size.w)) << bigEndian(static_cast<std::uint32_t>(size.h))
        << std::string("\x08\x06\x00\x00\x00", 5) << bigEndian(0);
}

// What the GUI looks like to a component drawn after the prompt in the same pass.
class GuiProbe : public ComponentBase<GuiProbe> {
public:
    std::string skinSeen;
    Color tintSeen;

protected:
    // Copies what it sees in each pass, so after a frame with the prompt open the fields show
    // whether the prompt put the skin and tint back.
    void onGui(Gui& gui) override {
        skinSeen = gui.skin().name;
        tintSeen = gui.color();
    }
};

// The defaults describe the design size of 800x480 with everything present. A test overrides just
// what it needs; naming a picture that has no file makes that button's picture missing.
struct RigOptions {
    Size screen{800, 480};
    float density = 1;
    bool withSkin = true;
    const char* exitPicture = "exit";
    const char* exitBlankPicture = "exit_blank";
};

// The shell component alone in a start-up scene, with consent given so that it goes on to "home".
class PromptRig {
public:
    explicit PromptRig(RigOptions options = {})
        : assets_(fs::temp_directory_path() /
                  ("vantoro-exit-prompt-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++))),
          backend(options.screen) {
        // These are class-wide and survive the previous rig, so they are reset before the engine
        // exists. Otherwise a prompt left open by one test would be open at the start of the next.
        tessera_engine::is_show_prompt = false;
        tessera_engine::is_active_menu = false;
        tessera_engine::ads_skin = nullptr;
        fs::create_directories(assets_ / "images");
        fs::create_directories(assets_ / "skins");
        for (const Picture& p : kPictures) writePngHeader(assets_ / "images" / (std::string(p.name) + ".png"), p.size);
        // Without the copy the skins folder exists but is empty, which is how a test gets a
        // missing skin.
        if (options.withSkin)
            fs::copy_file(fs::path(VANTORO_ASSETS) / "skins" / "New GUISkin.json",
                          assets_ / "skins" / "New GUISkin.json");
        settings.setInt("isPrivacyPolicy", 0);
        backend.setDensity(options.density);

        EngineOptions engineOptions;
        engineOptions.seed = 1;
        engineOptions.fixedDeltaTime = kDt;
        engineOptions.assetsDir = assets_.string();
        engineOptions.services.system = &system;
        ads.provideTo(engineOptions.services);
        engine = std::make_unique<Engine>(backend, settings, engineOptions);
        // The builder is stored by the engine and runs later, so it captures its own strings and
        // does not lean on the constructor's parameter, which is gone once construction ends.
        engine->registerScene("startup", [exitPicture = std::string(options.exitPicture),
                                          exitBlankPicture = std::string(options.exitBlankPicture)](Engine& e) {
            GameObject& shell = e.createObject("tessera_engine");
            auto& c = shell.addComponent<tessera_engine>();
            c.game_bg = "backdrop";
            c.txt_bg = "panel";
            c.txt_exit_text = "title";
            c.txt_exit = exitPicture;
            c._txt_rateus = "rate";
            c.txt_back = "back";
            c.txt_bg_blank = "panel_blank";
            c.txt_exit_blank = exitBlankPicture;
            c.txt_rateus_blank = "rate_blank";
            c.txt_back_blank = "back_blank";
            c.words_ink = kInks;
            c.privacy_policy_prompt = &e.createObject("privacy_policy_prompt", &shell, false);
        });
        engine->registerScene("home", [](Engine& e) { e.createObject("home_standin").addComponent<GuiProbe>(); });
        engine->registerScene("game", [](Engine& e) {
            e.createObject("Main Camera").addComponent<Camera>();
            e.createObject("game_board").addComponent<UiPanel>();
        });
        engine->loadScene("startup");
        engine->step();
        engine->step();
    }
    ~PromptRig() {
        // The engine goes first, so nothing is using the scratch folder when it is deleted. The
        // overload with an error code keeps a failed deletion from throwing out of a destructor.
        engine.reset();
        std::error_code ignored;
        fs::remove_all(assets_, ignored);
    }
    PromptRig(const PromptRig&) = delete;
    PromptRig& operator=(const PromptRig&) = delete;

    // The flag alone changes nothing on screen; the step runs the frame in which the prompt is
    // drawn, and that fills the controls and draw commands the tests read.
    void openPrompt() {
        tessera_engine::is_show_prompt = true;
        engine->step();
    }
    // The pointer goes into the GUI's own list, which reflects the latest frame, so look the
    // control up again after a step instead of keeping the pointer. It is null when the frame had
    // no such control.
    [[nodiscard]] const Gui::Control* control(std::string_view name) const {
        for (const auto& c : engine->gui().controls())
            if (c.name == name) return &c;
        return nullptr;
    }
    // Finds a picture by its texture name, which the GUI records as the control's text. Buttons
    // are skipped because their kind differs, so a button and the picture beneath it are looked up
    // separately.
    [[nodiscard]] const Gui::Control* picture(std::string_view texture) const {
        for (const auto& c : engine->gui().controls())
            if (c.kind == "texture" && c.text == texture) return &c;
        return nullptr;
    }
    // Press and release go into two separate frames, as a real tap would.
    void click(std::string_view name) {
        const Gui::Control* c = control(name);
        ASSERT_NE(c, nullptr) << name;
        // The point is copied before the first step, because the control behind the pointer may
        // not outlast that frame.
        const Vec2 at = c->rect.centre();
        backend.queue({InputEventType::PointerDown, at, 0, {}});
        engine->step();
        backend.queue({InputEventType::PointerUp, at, 0, {}});
        engine->step();
    }
    // Matches the rectangle exactly, without a tolerance, so pass a rectangle taken from a
    // recorded control or one made of whole numbers. The first match in drawing order wins.
    [[nodiscard]] const DrawCommand* drawnAt(DrawKind kind, Rect r) const {
        for (const auto& c : engine->lastFrame().commands())
            if (c.kind == kind && c.rect == r) return &c;
        return nullptr;
    }

private:
    // Together with the process id this gives each rig its own folder, so rigs in one process and
    // test processes running side by side do not share files.
    static inline int serial_ = 0;
    fs::path assets_;

public:
    HeadlessBackend backend;
    MemorySettings settings;
    RecordingSystemServices system;
    SandboxAdNetworks ads;
    std::unique_ptr<Engine> engine;
};

// The tolerance absorbs rounding in the scaled sizes, which are products of fractions such as
// 1.15.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

TEST(ExitPrompt, ButtonsKeepTheirPicturesAspectWhileTheTitleAndBackdropsStretch) {
    struct Case {
        Size screen;
        Rect title, exit, rate, back;
    };
    const Case cases[] = {
        {{800, 480}, {230, 20, 340, 70}, {5, 255, 115, 57.5f}, {300, 260, 138, 69}, {640, 260, 156.4f, 64.4f}},
        {{1600, 960}, {460, 40, 680, 140}, {10, 510, 230, 115}, {600, 520, 276, 138}, {1280, 520, 312.8f, 128.8f}},
        {{1280, 720},
         {368, 30, 544, 105},
         {8, 382.5f, 184, 92},
         {480, 390, 220.8f, 110.4f},
         {1024, 390, 250.24f, 103.04f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        PromptRig rig({.screen = c.screen, .withSkin = true, .exitPicture = "exit"});
        rig.openPrompt();
        const Rect whole{0, 0, static_cast<float>(c.screen.w), static_cast<float>(c.screen.h)};
        ASSERT_NE(rig.picture("backdrop"), nullptr);
        ASSERT_NE(rig.picture("panel"), nullptr);
        ASSERT_NE(rig.picture("title"), nullptr);
        expectRect(rig.picture("backdrop")->rect, whole, "backdrop");
        expectRect(rig.picture("panel")->rect, whole, "panel");
        expectRect(rig.picture("title")->rect, c.title, "title");
        const std::array<std::pair<const char*, Rect>, 3> buttons = {
            {{"exit_prompt_exit", c.exit}, {"exit_prompt_rate", c.rate}, {"exit_prompt_back", c.back}}};
        for (const auto& [name, rect] : buttons) {
            ASSERT_NE(rig.control(name), nullptr) << name;
            EXPECT_EQ(rig.control(name)->kind, "button");
            EXPECT_EQ(rig.control(name)->text, "");
            expectRect(rig.control(name)->rect, rect, name);
        }
        expectRect(rig.picture("exit")->rect, c.exit, "exit picture under its button");
    }
}

TEST(ExitPrompt, DrawsBackdropPanelTitleThenEachPictureUnderItsButtonAndLeavesTheGuiAsItFoundIt) {
    PromptRig rig;
    rig.openPrompt();
    std::vector<std::string> order;
    for (const auto& c : rig.engine->gui().controls())
        if (c.rect.w > 0 && (c.kind == "texture" || c.kind == "button"))
            order.push_back(c.kind == "button" ? c.name : c.text);
    // Each picture comes directly before its button, so the button's face is drawn over it. That
    // works because the skin makes the face clear.
    EXPECT_THAT(order, ::testing::ElementsAre("backdrop", "panel", "title", "exit", "exit_prompt_exit", "rate",
                                              "exit_prompt_rate", "back", "exit_prompt_back"));

    // Both tint alphas are on the 0-to-1 scale and saturate: nothing is drawn see-through by the tint.
    const Rect whole{0, 0, 800, 480};
    std::vector<int> imageAlphas;
    for (const auto& c : rig.engine->lastFrame().commands())
        if (c.kind == DrawKind::Image) imageAlphas.push_back(c.color.a);
    EXPECT_THAT(imageAlphas, ::testing::Each(255));
    ASSERT_NE(rig.drawnAt(DrawKind::Image, whole), nullptr);

    // The skin's button face is clear, so the picture under each button shows.
    const DrawCommand* face = rig.drawnAt(DrawKind::Shape, rig.control("exit_prompt_rate")->rect);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color.a, 0);

    // The probe is drawn after the prompt in the same pass. Seeing the default skin and an opaque
    // tint there proves that the prompt restored both and does not affect other components.
    const auto* probe = rig.engine->find("home_standin")->getComponent<GuiProbe>();
    EXPECT_EQ(probe->skinSeen, "default");
    EXPECT_EQ(probe->tintSeen.a, 255);
}

// In English the prompt is its pictures alone: their words are painted in.
TEST(ExitPrompt, InEnglishDrawsThePaintedPicturesAndWritesNothing) {
    PromptRig rig;
    rig.openPrompt();
    // Shapes are left out because they are the button faces. The empty text entries in the
    // expected list are the buttons' own captions, which stay blank while the words are in the
    // pictures.
    std::vector<std::string> drawn;
    for (const auto& c : rig.engine->lastFrame().commands())
        if (c.kind != DrawKind::Shape) drawn.push_back((c.kind == DrawKind::Image ? "image " : "text ") + c.text);
    EXPECT_THAT(drawn, ::testing::ElementsAre("image backdrop", "image panel", "image title", "image exit", "text ",
                                              "image rate", "text ", "image back", "text "));
}

// The text commands that write `text`: one with the whole line, or two with its halves, upper first.
std::vector<const DrawCommand*> written(const std::vector<DrawCommand>& commands, const std::string& text) {
    // A whole line is looked for first; the halves are tried only if there is none.
    for (const auto& d : commands)
        if (d.kind == DrawKind::Text && d.text == text) return {&d};
    const std::string first(line_halves::part(text, line_halves::Half::First));
    const std::string second(line_halves::part(text, line_halves::Half::Second));
    std::vector<const DrawCommand*> halves;
    for (const auto& d : commands)
        if (d.kind == DrawKind::Text && (d.text == first || d.text == second)) halves.push_back(&d);
    // Anything but exactly two halves with the upper one first counts as not found, and the caller
    // then fails on the empty result.
    if (halves.size() != 2 || halves[0]->text != first) return {};
    return halves;
}

float centreX(const Rect& r) { return r.x + r.w / 2; }

// Elsewhere the word-less pictures, and each text where its English words are painted, in the painted
// colour, no wider than its room by the GUI's own width bound. A text keeps the painted size, scaled as
// the pictures are, unless that falls under its least readable size, which it then takes as far as its
// room allows: a title may take the screen's width, the lines under it two lines of their box.
TEST(ExitPrompt, InAnotherLanguageWritesTheTranslationsOverWordlessPictures) {
    struct Case {
        const char* language;
        Size screen;
    };
    const Case cases[] = {
        {"japenese", {800, 480}}, {"japenese", {480, 800}}, {"german", {800, 480}}, {"german", {480, 800}},
        {"german", {1600, 960}},  {"russian", {320, 568}},  {"german", {320, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        // The language is set before the rig is built and returns to English after the rig is
        // gone, since locals are destroyed in reverse order.
        const LanguageInUse speaking(c.language);
        PromptRig rig({.screen = c.screen, .withSkin = true, .exitPicture = "exit"});
        rig.openPrompt();
        const auto& commands = rig.engine->lastFrame().commands();

        std::vector<std::string> images;
        for (const auto& d : commands)
            if (d.kind == DrawKind::Image) images.push_back(d.text);
        EXPECT_THAT(images,
                    ::testing::ElementsAre("backdrop", "panel_blank", "exit_blank", "rate_blank", "back_blank"));

        // The layout is designed for 800x480. At 480x800 this gives sx = 0.6 and sy = 1.67, so
        // places spread out vertically while sizes follow the smaller scale.
        const float sx = static_cast<float>(c.screen.w) / 800;
        const float sy = static_cast<float>(c.screen.h) / 480;
        const float buttonScale = 1.15f * sx;
        const Rect title{230 * sx, 20 * sy, 340 * sx, 70 * sy};
        const Rect screen{0, 0, static_cast<float>(c.screen.w), static_cast<float>(c.screen.h)};
        struct Words {
            const char* english;
            Rect room;
            float nominalPx;
            float leastPx;
            Color ink;
        };
        // A button's caption is centred on its face, the top 56 of its picture's 60 rows, and sized as the
        // picture is scaled (the rig's pictures are not all the real one's 136x60).
        const auto face = [&](const char* control) {
            // Taken from the button as it was laid out, so the expected room follows the sizes of
            // the rig's pictures.
            const Rect b = rig.control(control)->rect;
            return Rect{b.x, b.y, b.w, b.h * 56 / 60};
        };
        const auto captionPx = [&](const char* control) {
            const Rect b = rig.control(control)->rect;
            // The caption is 24 px on a 136x60 picture, scaled by whichever side is tighter. The
            // exit button at 800x480 is 115x57.5, so the scales are 0.846 and 0.958 and the
            // caption is about 20.3 px.
            return 24 * std::min(b.w / 136, b.h / 60);
        };
        // Each row gives the English key, the room its painted words take, the scaled size, the
        // least readable size and the colour. On 320x568 the title's scaled size is 30 * 0.4 = 12
        // px, under its least size of 20, so there it may grow past the scaled size and beyond its
        // painted room.
        const Words words[] = {
            {"Do you want to exit?", title, 30 * std::min(sx, sy), 20, kInks.title},
            {"Thanks for playing Vantoro!", {0, 128 * sy, screen.w, 36 * sy}, 26 * std::min(sx, sy), 16, kInks.thanks},
            {"If you enjoyed it, a rating helps us a lot.",
             {0, 170 * sy, screen.w, 30 * sy},
             20 * std::min(sx, sy),
             14,
             kInks.ratingHelps},
            {"Exit", face("exit_prompt_exit"), captionPx("exit_prompt_exit"), 12, kInks.exitCaption},
            {"Rate us", face("exit_prompt_rate"), captionPx("exit_prompt_rate"), 12, kInks.rateCaption},
            {"Back", face("exit_prompt_back"), captionPx("exit_prompt_back"), 12, kInks.backCaption},
        };
        for (const Words& w : words) {
            const std::string text = texts::tr(w.english);
            SCOPED_TRACE(text);
            // A translation equal to its key would make the search below pass on English words, so
            // this stops the case first.
            ASSERT_NE(text, w.english) << "the table has the row";
            const auto lines = written(commands, text);
            ASSERT_FALSE(lines.empty());
            for (const DrawCommand* line : lines) {
                SCOPED_TRACE(line->text);
                EXPECT_EQ(line->hAlign, Align::Centre);
                EXPECT_EQ(line->color, w.ink);
                EXPECT_NEAR(centreX(line->rect), centreX(w.room), 1e-3) << "centred where its words are painted";
                // The larger of the two sizes is the ceiling. For the title on 320x568, scaled to
                // 12 px with a least size of 20, the text may reach 20 px and must stay at 6 px or
                // more by the next check.
                EXPECT_LE(line->param, std::max(w.nominalPx, w.leastPx) + 1e-3f);
                EXPECT_GE(line->param, std::min(w.nominalPx, w.leastPx) * 0.5f) << "shrunk no further than it must";
                EXPECT_LE(text_width::bound(line->text, line->param), line->rect.w) << "inside its room";
                EXPECT_TRUE(line->rect.x >= -1e-3f && line->rect.x + line->rect.w <= screen.w + 1e-3f);
            }
            // One line at a readable scaled size has no reason to leave the painted place, so its
            // rectangle must be the room itself. Below the least size the title may spread over
            // the screen's width, and the check does not apply.
            if (lines.size() == 1 && w.nominalPx >= w.leastPx) {
                expectRect(lines[0]->rect, w.room, "where the English words are painted");
            }
            // Two lines share the room's height equally, so the second starts halfway down.
            if (lines.size() == 2) {
                EXPECT_NEAR(lines[0]->rect.y, w.room.y, 1e-3) << "the upper half of the room";
                EXPECT_NEAR(lines[1]->rect.y, w.room.y + w.room.h / 2, 1e-3) << "the lower half";
            }
        }
        // Short enough to keep the painted size.
        const std::string caption = texts::tr("Back");
        // The exact size is checked only where nothing forces a change: the text fits the face
        // with a scaled margin of 20 to spare, and the scaled size is at least 12. On 320x568 the
        // back caption scales to about 10.3 px, so that screen is skipped here.
        if (text_width::bound(caption, captionPx("exit_prompt_back")) < face("exit_prompt_back").w - 20 * buttonScale &&
            captionPx("exit_prompt_back") >= 12) {
            const auto back = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& d) {
                return d.kind == DrawKind::Text && d.text == caption;
            });
            EXPECT_NEAR(back->param, captionPx("exit_prompt_back"), 1e-3);
        }

        // The texts are not controls: each button still takes its own press.
        rig.click("exit_prompt_back");
        // A text that took presses itself would lie over the button and keep the prompt open.
        EXPECT_FALSE(tessera_engine::is_show_prompt);
    }
}

// The painted words keep their shape on screens about as wide for their height as the design; on one
// that would squeeze them, English too is written over the word-less pictures.
TEST(ExitPrompt, EnglishIsWrittenWhereThePaintedWordsWouldBeSqueezed) {
    struct Case {
        Size screen;
        bool painted;
    };
    // The design's ratio of width to height is about 1.67. The painted rows run from there up to
    // 2.22, and the written ones from 0.56 to 0.75, so the change falls somewhere between 0.75 and
    // 1.67.
    for (const Case c :
         {Case{{800, 480}, true}, Case{{844, 390}, true}, Case{{568, 320}, true}, Case{{2400, 1080}, true},
          Case{{480, 800}, false}, Case{{320, 568}, false}, Case{{768, 1024}, false}}) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        PromptRig rig({.screen = c.screen, .withSkin = true, .exitPicture = "exit"});
        rig.openPrompt();
        std::vector<std::string> images;
        std::vector<std::string> texts;
        for (const auto& d : rig.engine->lastFrame().commands()) {
            if (d.kind == DrawKind::Image) images.push_back(d.text);
            // Empty texts are the blank captions of the buttons, which are present even when the
            // prompt writes nothing.
            if (d.kind == DrawKind::Text && !d.text.empty()) texts.push_back(d.text);
        }
        if (c.painted) {
            EXPECT_THAT(images, ::testing::ElementsAre("backdrop", "panel", "title", "exit", "rate", "back"));
            EXPECT_THAT(texts, ::testing::IsEmpty());
            continue;
        }
        EXPECT_THAT(images,
                    ::testing::ElementsAre("backdrop", "panel_blank", "exit_blank", "rate_blank", "back_blank"));
        for (const char* english : {"Do you want to exit?", "Exit", "Rate us", "Back"})
            EXPECT_THAT(texts, ::testing::Contains(english));
    }
}

// On the smallest phone held upright, at twice the density: the title and the lines under it are body
// text or larger in logical pixels, and on the screen. (The captions are as large as the buttons allow,
// whose size the prompt's layout fixes.)
TEST(ExitPrompt, OnTheSmallestUprightPhoneItsWordsStayReadable) {
    for (const char* language : {"english", "german", "japenese", "portuguese", "russian"}) {
        SCOPED_TRACE(language);
        const LanguageInUse speaking(language);
        // 640x1136 real pixels at density 2 are 320x568 logical ones. Text sizes are recorded in
        // real pixels, so a line needs at least 28 of them to reach 14 logical pixels.
        constexpr float kDensity = 2;
        const Rect screen{0, 0, 640, 1136};
        PromptRig rig({.screen = {640, 1136}, .density = kDensity, .withSkin = true, .exitPicture = "exit"});
        rig.openPrompt();
        // Captions are recognised by place, not by wording, so the same test works in all the
        // languages listed.
        const auto onAButton = [&](const Rect& r) {
            return std::any_of(
                rig.engine->gui().controls().begin(), rig.engine->gui().controls().end(),
                [&](const Gui::Control& c) { return c.kind == "button" && c.rect.contains(r.centre()); });
        };
        int lines = 0;
        for (const auto& d : rig.engine->lastFrame().commands()) {
            if (d.kind != DrawKind::Text || d.text.empty() || onAButton(d.rect)) continue;
            SCOPED_TRACE(d.text);
            ++lines;
            EXPECT_GE(d.param / kDensity, 14 - 1e-3f);
            EXPECT_TRUE(d.rect.x >= screen.x && d.rect.x + d.rect.w <= screen.w && d.rect.y >= screen.y &&
                        d.rect.y + d.rect.h <= screen.h);
            EXPECT_LE(text_width::bound(d.text, d.param), d.rect.w);
        }
        // At least three and not exactly three, because a long translation may be split into two
        // lines.
        EXPECT_GE(lines, 3) << "the title, the thanks and the plea";
    }
}

// Rating leaves the prompt open and the menu inactive, so the player can still choose. Back and
// exit both close it and make the menu active again, but only exit asks the system to quit.
TEST(ExitPrompt, RateOpensTheStorePageAndStaysBackClosesExitQuits) {
    struct Case {
        const char* control;
        bool openAfter;
        bool activeMenuAfter;
        int quits;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {"exit_prompt_rate", true, false, 0, {kStorePage}},
        {"exit_prompt_back", false, true, 0, {}},
        {"exit_prompt_exit", false, true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        PromptRig rig;
        rig.openPrompt();
        rig.click(c.control);
        EXPECT_EQ(tessera_engine::is_show_prompt, c.openAfter);
        EXPECT_EQ(tessera_engine::is_active_menu, c.activeMenuAfter);
        EXPECT_EQ(rig.system.quitRequests(), c.quits);
        EXPECT_EQ(rig.system.requestedUrls(), c.urls);
        // The extra frame is drawn wholly after the click was handled, so its controls show the
        // new state.
        rig.engine->step();
        EXPECT_EQ(rig.control("exit_prompt_back") != nullptr, c.openAfter) << "drawn only while open";
    }
}

// The page under the prompt is one button over the whole screen: a press anywhere beside the prompt's
// three buttons would land on it.
TEST(ExitPrompt, APressBesideItsButtonsReachesNothingUnderIt) {
    PromptRig rig;
    rig.engine->registerScene("page", [](Engine& e) {
        const auto& presses = e.createObject("page_presses").addComponent<ClickCounter>();
        auto& button = e.createObject("page_btn").addComponent<UiButton>();
        button.size = {800, 480};
        button.onClick = {bind(presses, &ClickCounter::click)};
    });
    rig.engine->loadScene("page");
    rig.engine->step();
    // A reference to the live counter, so each later check reads the current count without another
    // lookup. The page must stay loaded while it is used.
    const int& presses = rig.engine->find("page_presses")->getComponent<ClickCounter>()->count;
    const auto tapAt = [&](Vec2 at) {
        rig.backend.queue({InputEventType::PointerDown, at, 0, {}});
        rig.engine->step();
        rig.backend.queue({InputEventType::PointerUp, at, 0, {}});
        rig.engine->step();
    };

    rig.openPrompt();
    // All three points miss the buttons at 800x480: the first lies below the title, which ends at
    // y = 90; the second is below the back button, which ends near y = 324; the third falls
    // between the exit button, ending at x = 120, and the rate button, starting at x = 300.
    for (const Vec2 at : {Vec2{400, 150}, Vec2{780, 460}, Vec2{250, 300}}) tapAt(at);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(tessera_engine::is_show_prompt);
    rig.click("exit_prompt_back");
    EXPECT_FALSE(tessera_engine::is_show_prompt);
    EXPECT_EQ(presses, 0) << "its own button took the press";

    // One frame without the prompt comes first, so the tap below meets a screen on which nothing
    // covers the page.
    rig.engine->step();
    // The same point as the first tap above, which shows that the open prompt was what held that
    // press back and not a gap in the page's button.
    tapAt({400, 150});
    EXPECT_EQ(presses, 1) << "closed, it holds nothing back";
}

TEST(ExitPrompt, IsDrawnOverWhateverSceneIsShowing) {
    PromptRig rig;
    // Loading another scene after start-up shows that the shell component survives the change; the
    // prompt would have nobody to draw it otherwise.
    rig.engine->loadScene("game");
    rig.engine->step();
    rig.openPrompt();
    ASSERT_EQ(rig.engine->sceneName(), "game");
    ASSERT_NE(rig.control("exit_prompt_exit"), nullptr);
    const auto& commands = rig.engine->lastFrame().commands();
    // The scene's panel is the first shape in the list and the prompt's backdrop is the first
    // image, since this scene has no pictures of its own. Commands are painted in order, so a
    // lower index lies underneath.
    const auto board =
        std::find_if(commands.begin(), commands.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Shape; });
    const auto backdrop =
        std::find_if(commands.begin(), commands.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Image; });
    ASSERT_NE(board, commands.end());
    ASSERT_NE(backdrop, commands.end());
    EXPECT_LT(board - commands.begin(), backdrop - commands.begin()) << "the scene is under the prompt";
}

TEST(ExitPrompt, WithoutItsSkinTheButtonsTakeTheDefaultLook) {
    // Created before the rig, because the missing skin is reported while the rig is being built.
    LogCapture log;
    PromptRig rig({.screen = {800, 480}, .withSkin = false, .exitPicture = "exit"});
    EXPECT_EQ(tessera_engine::ads_skin, nullptr);
    EXPECT_THAT(log.text(), HasSubstr("New GUISkin"));
    rig.openPrompt();
    const DrawCommand* face = rig.drawnAt(DrawKind::Shape, rig.control("exit_prompt_back")->rect);
    ASSERT_NE(face, nullptr);
    // Compared with a freshly made skin, so the test follows the default colour if that changes.
    EXPECT_EQ(face->color, GuiSkin{}.button);
}

// A missing picture is logged once, and its button is still one: a plain face the size the picture is
// painted at (enlarged as the pictures are), its caption on it in the player's language, taking presses.
TEST(ExitPrompt, AButtonWhosePictureIsMissingIsAPlainButtonWithItsCaption) {
    struct Case {
        const char* language;
        Size screen;
        Rect exit;
    };
    // With no picture to measure, the button takes the real picture's 136x60 and not the rig's
    // 100x50. At 800x480 that is 136 * 1.15 = 156.4 by 60 * 1.15 = 69; at 480x800 the scale is
    // 1.15 * 0.6 = 0.69, giving 93.84x41.4 at (3, 425).
    for (const Case c :
         {Case{"english", {800, 480}, {5, 255, 156.4f, 69}}, Case{"english", {480, 800}, {3, 425, 93.84f, 41.4f}},
          Case{"german", {800, 480}, {5, 255, 156.4f, 69}}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.screen.w));
        const LanguageInUse language(c.language);
        LogCapture log;
        // Both the painted and the word-less name lead nowhere, so the picture is missing
        // whichever of the two the language and screen shape select.
        PromptRig rig({.screen = c.screen,
                       .withSkin = true,
                       .exitPicture = "no_such_picture",
                       .exitBlankPicture = "no_such_picture"});
        rig.openPrompt();
        // A second frame with the prompt open: a message logged at each drawing would be counted
        // twice below.
        rig.engine->step();
        std::size_t mentions = 0;
        for (const auto& line : log.lines())
            if (line.find("no_such_picture") != std::string::npos) ++mentions;
        EXPECT_EQ(mentions, 1u);
        const Gui::Control* exit = rig.control("exit_prompt_exit");
        ASSERT_NE(exit, nullptr);
        expectRect(exit->rect, c.exit, "the painted size");
        EXPECT_EQ(exit->text, texts::tr("Exit"));
        const DrawCommand* face = rig.drawnAt(DrawKind::Shape, exit->rect);
        ASSERT_NE(face, nullptr);
        // An opaque default face is needed here, because the skin's clear one would leave the
        // button invisible without a picture under it.
        EXPECT_EQ(face->color, GuiSkin{}.button);
        rig.click("exit_prompt_exit");
        EXPECT_EQ(rig.system.quitRequests(), 1);
        EXPECT_FALSE(tessera_engine::is_show_prompt);
    }
}

}  // namespace
}  // namespace vantoro::testing
