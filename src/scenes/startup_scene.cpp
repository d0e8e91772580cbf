#include "scenes/startup_scene.h"

#include <array>
#include <vector>

#include "ads/core/ad_engine.h"
#include "ads/networks/velox/ads_manager.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/ad_prompts.h"
#include "scenes/arrangement_shows.h"
#include "scenes/half_line.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"
#include "shell/splash_cover.h"
#include "shell/tessera_engine.h"
#include "shell/velox_analytics.h"

namespace vantoro {

namespace {

using namespace scene_builders;

// Where the splash view draws its title and pieces, so taking the splash down changes nothing beneath.
constexpr float kTitleY = -40;
constexpr float kPiecesY = 44;
constexpr float kPieceSize = 28;
constexpr float kPieceStep = 38;

// The consent text, in paragraphs: what leaves the device and what stays on it. The last line, which says
// how to agree, is chosen by the screen (pressLine).
constexpr std::array kConsentLines = {
    TextLine{"Vantoro is free to play because it shows ads.", false},
    TextLine{"To pick the ad network, it sends our server an install ID,", false},
    TextLine{"the app version, the system, device model and language.", false},
    TextLine{"The ads come from ad networks, which may use your", true},
    TextLine{"device's advertising ID to choose and measure them.", false},
    TextLine{"“Personalised ads” in Settings turns that off.", false},
    TextLine{"Usage events, such as the screens you open, stay in a", true},
    TextLine{"file on this device and are not sent anywhere.", false},
};
constexpr Vec2 kConsent{620, 400};
constexpr float kConsentFirstLineY = 88;
constexpr float kConsentLineStep = 22;
constexpr float kConsentParagraphGap = 8;
constexpr float kConsentFont = 17;
// Compact: the same lines, a little tighter, so the prompt stands above the banner strip.
constexpr Vec2 kCompactConsent{624, 304};
constexpr float kCompactConsentFirstLineY = 50;
constexpr float kCompactConsentLineStep = 20;
constexpr float kCompactConsentParagraphGap = 5;
constexpr float kCompactConsentFont = 16;
// Portrait: each line broken in two, since none fits the narrow prompt whole.
constexpr Vec2 kPortraitConsent{344, 560};
constexpr float kPortraitConsentFirstLineY = 76;
constexpr float kPortraitConsentLineStep = 21;
constexpr float kPortraitConsentParagraphGap = 8;
constexpr float kPortraitConsentFont = 16;

// How to agree: by a tap where the screen takes a finger, else by a click.
TextLine pressLine(const Engine& engine) {
    if (engine.touchScreen()) return {"Tap the button below to agree and start playing.", true};
    return {"Click the button below to agree and start playing.", true};
}

// A line of text as wide as the consent prompt's, with room for its font.
constexpr Vec2 lineBox(float fontSize) { return {560, fontSize * 1.4f}; }
constexpr Vec2 portraitLineBox(float fontSize) { return {324, fontSize * 1.4f}; }

void brandedBackdrop(Engine& engine) {
    addMainCamera(engine);

    GameObject& backdrop = engine.createObject("startup_backdrop");
    UiLabel& title = label(engine, backdrop, "startup_title", "Vantoro", 84, palette::theme().ink,
                           {{0.5f, 0.5f}, {0, kTitleY}, {600, 110}});
    inPortrait(title, {{0.5f, 0.5f}, {0, kTitleY}, {340, 110}});
    const std::array<Color, 4> pieces = {palette::theme().pieceRed, palette::theme().pieceBlue,
                                         palette::theme().pieceRed, palette::theme().pieceBlue};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * kPieceStep;
        auto& piece =
            widget<UiPanel>(engine, backdrop, "startup_piece", {{0.5f, 0.5f}, {x, kPiecesY}, {kPieceSize, kPieceSize}});
        piece.color = pieces[i];
        piece.cornerRadius = kPieceSize / 2;
    }
    UiLabel& tagline = label(engine, backdrop, "startup_tagline", "Four in a row", 26, palette::theme().softInk,
                             {{0.5f, 0.5f}, {0, 104}, lineBox(26)});
    inPortrait(tagline, {{0.5f, 0.5f}, {0, 104}, portraitLineBox(26)});
}

// The consent text: whole lines in landscape and compact, each line in two halves in portrait.
void consentText(Engine& engine, GameObject& prompt, ArrangementShows& shows) {
    const Color ink = palette::theme().softInk;
    float y = kConsentFirstLineY;
    float compactY = kCompactConsentFirstLineY;
    float portraitY = kPortraitConsentFirstLineY;
    std::vector<TextLine> lines(kConsentLines.begin(), kConsentLines.end());
    lines.push_back(pressLine(engine));
    for (const TextLine& line : lines) {
        if (line.startsParagraph) {
            y += kConsentParagraphGap;
            compactY += kCompactConsentParagraphGap;
            portraitY += kPortraitConsentParagraphGap;
        }
        UiLabel& whole = label(engine, prompt, "privacy_text", line.text, kConsentFont, ink,
                               {{0.5f, 0}, {0, y}, lineBox(kConsentFont)});
        inCompact(whole, {{0.5f, 0}, {0, compactY}, lineBox(kCompactConsentFont)}, kCompactConsentFont);
        shows.showOnlyIn(whole.gameObject(), {Arrangement::Landscape, Arrangement::Compact});

        for (const HalfLine::Half half : {HalfLine::Half::First, HalfLine::Half::Second}) {
            // Only portrait shows it; elsewhere its box is a whole line's, as its text is.
            auto& part = place(engine.createObject("privacy_text", &prompt).addComponent<HalfLine>(),
                               {{0.5f, 0}, {0, y}, lineBox(kPortraitConsentFont)});
            part.text = texts::tr(line.text);
            part.fontSize = kPortraitConsentFont;
            part.color = ink;
            part.half = half;
            inPortrait(part, {{0.5f, 0}, {0, portraitY}, portraitLineBox(kPortraitConsentFont)});
            shows.showOnlyIn(part.gameObject(), {Arrangement::Portrait});
            portraitY += kPortraitConsentLineStep;
        }
        y += kConsentLineStep;
        compactY += kCompactConsentLineStep;
    }
}

// Hidden until the start-up sequence finds consent still pending.
GameObject& consentPrompt(Engine& engine, GameObject& shell, const tessera_engine& startup) {
    GameObject& prompt = engine.createObject("privacy_policy_prompt", &shell, false);
    UiPanel& panel = promptPanel(prompt, kConsent);
    inCompact(panel, {{0.5f, 0.5f}, {0, kAboveBanner}, kCompactConsent});
    inPortrait(panel, {{0.5f, 0.5f}, {0, kAboveBanner}, kPortraitConsent});
    UiLabel& heading = label(engine, prompt, "privacy_heading", "Your privacy", 32, palette::theme().ink,
                             {{0.5f, 0}, {0, 46}, lineBox(32)});
    inCompact(heading, {{0.5f, 0}, {0, 24}, lineBox(26)}, 26);
    inPortrait(heading, {{0.5f, 0}, {0, 38}, portraitLineBox(21)}, 21);
    consentText(engine, prompt, prompt.addComponent<ArrangementShows>());
    UiButton& accept = button(engine, prompt, "accept_privacy", "Accept and continue",
                              {palette::theme().playAgain, palette::theme().buttonText, 24, 18},
                              {{0.5f, 1}, {0, -52}, {320, 60}}, bind(startup, &tessera_engine::accept_privacy));
    inCompact(accept, {{0.5f, 1}, {0, -32}, {320, 50}}, 22);
    inPortrait(accept, {{0.5f, 1}, {0, -44}, {300, 60}}, 22);
    return prompt;
}

}  // namespace

void buildStartupScene(Engine& engine) {
    brandedBackdrop(engine);

    GameObject& shell = engine.createObject("tessera_engine");
    auto& startup = shell.addComponent<tessera_engine>();
    startup.game_bg = "exit_backdrop";
    startup.txt_bg = "exit_panel";
    startup.txt_exit_text = "exit_title";
    startup.txt_exit = "exit_button_exit";
    startup._txt_rateus = "exit_button_rate";
    startup.txt_back = "exit_button_back";
    startup.txt_bg_blank = "exit_panel_blank";
    startup.txt_exit_blank = "exit_button_exit_blank";
    startup.txt_rateus_blank = "exit_button_rate_blank";
    startup.txt_back_blank = "exit_button_back_blank";
    // The pictures are painted in the classic look whatever the theme, and so are the words written over them.
    const palette::Theme& painted = palette::themes().front();
    startup.words_ink = {.title = painted.ink,
                         .thanks = painted.ink,
                         .ratingHelps = painted.softInk,
                         .exitCaption = painted.buttonText,
                         .rateCaption = painted.mainMenuText,
                         .backCaption = painted.buttonText};
    shell.addComponent<Velox_Analytics>();
    // The Velox network is set up before the ad engine first asks it to initialise.
    const AdAccounts& accounts = engine.config().adAccounts;
    shell.addComponent<VeloxAds::AdsManager>(accounts.veloxAndroidGameId, accounts.veloxIosGameId);
    shell.addComponent<AdEngine>().url = AdEngine::startupTestUrl(engine.config());
    // Under the persistent object, so the start-up component's reference to it stays good in every scene.
    startup.privacy_policy_prompt = &consentPrompt(engine, shell, startup);
    // Over "home" too when that loads at once, since the splash stands over whatever is beneath it.
    GameObject& cover = engine.createObject("splashCover", &shell);
    cover.addComponent<SplashCover>();
    startup.splashCover = &cover;
    buildAdLoading(engine);
}

}  // namespace vantoro
