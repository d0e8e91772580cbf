#include "scenes/startup_scene.h"

#include <array>

#include "ads/core/ad_engine.h"
#include "ads/networks/velox/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"
#include "scenes/ad_prompts.h"
#include "scenes/palette.h"
#include "shell/splash_cover.h"
#include "shell/tessera_engine.h"
#include "shell/velox_analytics.h"

namespace vantoro {

namespace {

// Where the splash view draws its title and pieces, so taking the splash down changes nothing beneath.
constexpr float kTitleY = -40;
constexpr float kPiecesY = 44;
constexpr float kPieceSize = 28;
constexpr float kPieceStep = 38;

// Paragraphs, each a list of lines: the widget toolkit draws one line per label.
struct ConsentLine {
    const char* text;
    bool startsParagraph;
};
constexpr std::array kConsentLines = {
    ConsentLine{"Vantoro is free to play because it shows ads.", false},
    ConsentLine{"The ads come from ad networks, which may use your", false},
    ConsentLine{"device's advertising ID to choose and measure them.", false},
    ConsentLine{"You can reset or limit that ID in your device settings.", false},
    ConsentLine{"We also send anonymous usage events, such as the", true},
    ConsentLine{"screens you open, to keep the game working well.", false},
    ConsentLine{"Tap the button below to agree and start playing.", true},
};
constexpr float kConsentFirstLineY = 92;
constexpr float kConsentLineStep = 23;
constexpr float kConsentParagraphGap = 9;

UiLabel& label(Engine& engine, GameObject* parent, const char* name, const char* text, float fontSize, Color color) {
    auto& l = engine.createObject(name, parent).addComponent<UiLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.size = {560, fontSize * 1.4f};
    return l;
}

void brandedBackdrop(Engine& engine) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographic = true;
    camera.background = palette::kBackground;

    GameObject& backdrop = engine.createObject("startup_backdrop");
    auto& title = label(engine, &backdrop, "startup_title", "Vantoro", 84, palette::kInk);
    title.size = {600, 110};
    title.offset = {0, kTitleY};
    const std::array<Color, 4> pieces = {palette::kPieceRed, palette::kPieceBlue, palette::kPieceRed,
                                         palette::kPieceBlue};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto& piece = engine.createObject("startup_piece", &backdrop).addComponent<UiPanel>();
        piece.color = pieces[i];
        piece.size = {kPieceSize, kPieceSize};
        piece.cornerRadius = kPieceSize / 2;
        piece.offset = {(static_cast<float>(i) - 1.5f) * kPieceStep, kPiecesY};
    }
    label(engine, &backdrop, "startup_tagline", "Four in a row", 26, palette::kSoftInk).offset = {0, 104};
}

// Hidden until the start-up sequence finds consent still pending.
GameObject& consentPrompt(Engine& engine, GameObject& shell, const tessera_engine& handlers) {
    GameObject& prompt = engine.createObject("privacy_policy_prompt", &shell, false);
    auto& panel = prompt.addComponent<UiPanel>();
    panel.modal = true;
    panel.color = palette::kPromptPanel;
    panel.cornerRadius = 22;
    panel.size = {620, 370};
    // Centred in the space above the banner strip.
    panel.offset = {0, -25};

    auto& heading = label(engine, &prompt, "privacy_heading", "Your privacy", 32, palette::kInk);
    heading.anchor = {0.5f, 0};
    heading.offset = {0, 46};
    float y = kConsentFirstLineY;
    for (const ConsentLine& text : kConsentLines) {
        if (text.startsParagraph) y += kConsentParagraphGap;
        auto& line = label(engine, &prompt, "privacy_text", text.text, 17, palette::kSoftInk);
        line.anchor = {0.5f, 0};
        line.offset = {0, y};
        y += kConsentLineStep;
    }

    auto& accept = engine.createObject("accept_privacy", &prompt).addComponent<UiButton>();
    accept.caption = "Accept and continue";
    accept.fontSize = 24;
    accept.color = palette::kPlayAgain;
    accept.textColor = palette::kButtonText;
    accept.cornerRadius = 18;
    accept.size = {320, 60};
    accept.anchor = {0.5f, 1};
    accept.offset = {0, -52};
    accept.onClick = {bind(handlers, &tessera_engine::accept_privacy)};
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
