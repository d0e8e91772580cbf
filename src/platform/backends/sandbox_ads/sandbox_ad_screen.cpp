#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"

#include <nlohmann/json.hpp>

#include "platform/backends/sandbox_ads/sandbox_ad_texts.h"
#include "platform/backends/sandbox_ads/sandbox_clock.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {

// The card, in design pixels, centred on the window.
constexpr Vec2 kCardSize{480, 290};
constexpr float kCardRadius = 18;
constexpr float kHeaderHeight = 56;
constexpr float kInset = 20;
constexpr Vec2 kButtonSize{120, 44};

constexpr Color kVeil{8, 10, 16, 232};
constexpr Color kCard{250, 250, 252, 255};
constexpr Color kInk{30, 34, 44, 255};
constexpr Color kSoftInk{96, 104, 120, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kTag{255, 193, 7, 255};
constexpr Color kSkipFace{222, 226, 232, 255};

// Each network's test screens come in its own colour, so a glance tells which one is showing.
Color brandOf(AdNetworkKind network) {
    switch (network) {
        case AdNetworkKind::AdColony: return {214, 104, 36, 255};
        case AdNetworkKind::Audience: return {82, 84, 196, 255};
        case AdNetworkKind::Velox: break;
    }
    return {18, 132, 118, 255};
}

UiLabel& addLabel(GameObject& object, float fontSize, Color color, Align align = Align::Centre) {
    auto& l = object.addComponent<UiLabel>();
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return l;
}

// A line of the card's body centred `y` design pixels below the card's top edge.
UiLabel& bodyLine(Engine& engine, GameObject& card, const char* name, float y, float fontSize, Color color,
                  Align align = Align::Start) {
    auto& l = addLabel(engine.createObject(name, &card), fontSize, color, align);
    l.anchor = {0.5f, 0};
    l.offset = {0, y};
    l.size = {kCardSize.x - 2 * kInset, fontSize * 1.5f};
    return l;
}

GameObject& cardButton(Engine& engine, GameObject& card, const char* name, HandlerBinding handler, const char* caption,
                       float x, Color face, Color text) {
    GameObject& object = engine.createObject(name, &card, false);
    auto& b = object.addComponent<UiButton>();
    b.caption = caption;
    b.fontSize = 20;
    b.color = face;
    b.textColor = text;
    b.cornerRadius = 12;
    b.size = kButtonSize;
    b.anchor = {0.5f, 1};
    b.offset = {x, -(kInset + kButtonSize.y / 2)};
    b.onClick = {handler};
    return object;
}

void buildHeader(Engine& engine, GameObject& card, SandboxAdScreen& screen) {
    GameObject& header = engine.createObject("sandbox_ad_header", &card);
    screen.header = &header.addComponent<UiPanel>();
    screen.header->cornerRadius = kCardRadius;
    screen.header->size = {kCardSize.x, kHeaderHeight};
    screen.header->anchor = {0.5f, 0};
    screen.header->offset = {0, kHeaderHeight / 2};
    // Squares off the header's lower corners where it meets the body.
    screen.headerFoot = &engine.createObject("sandbox_ad_header_foot", &header).addComponent<UiPanel>();
    screen.headerFoot->cornerRadius = 0;
    screen.headerFoot->size = {kCardSize.x, kCardRadius};
    screen.headerFoot->anchor = {0.5f, 1};
    screen.headerFoot->offset = {0, -kCardRadius / 2};

    screen.network = &addLabel(engine.createObject("sandbox_ad_network", &header), 26, kWhite, Align::Start);
    screen.network->anchor = {0, 0.5f};
    screen.network->size = {300, kHeaderHeight};
    screen.network->offset = {kInset + 150, 0};

    GameObject& tag = engine.createObject("sandbox_ad_tag", &header);
    auto& pill = tag.addComponent<UiPanel>();
    pill.color = kTag;
    pill.size = {96, 28};
    pill.cornerRadius = 14;
    pill.anchor = {1, 0.5f};
    pill.offset = {-(kInset + 48), 0};
    addLabel(engine.createObject("sandbox_ad_tag_text", &tag), 16, kInk).text = "Test ad";
}

}  // namespace

SandboxClock& SandboxAdScreen::clock() const { return *clock_; }

void SandboxAdScreen::closeAd() { clock().closeScreenAd(); }

void SandboxAdScreen::skipAd() {
    // Only a rewarded video offers skip; an interstitial runs its length.
    const auto& shown = clock().screenAd();
    if (shown && shown->format == AdFormat::Rewarded) clock().skipScreenAd(shown->serial);
}

void SandboxAdScreen::onLateUpdate() {
    if (!card) return;
    const auto& shown = clock().screenAd();
    if (!shown) {
        card->gameObject().setActive(false);
        return;
    }
    if (shown->serial != shown_) showAd(*shown);
    const bool offered = clock().closeOffered();
    countdown->text = countdownText(shown->format, clock().remaining());
    close->setActive(offered);
    skip->setActive(shown->format == AdFormat::Rewarded && !offered);
    card->gameObject().setActive(true);
}

void SandboxAdScreen::showAd(const ScreenAd& shown) {
    shown_ = shown.serial;
    card->description = screenAdLabel(shown);
    header->color = headerFoot->color = brandOf(shown.network);
    network->text = displayName(shown.network);
    format->text = displayName(shown.format);
    id->text = std::string(networkIdKey(shown.network)) + " " + shown.id;
    note->text = screenAdNote(shown.format);
}

SandboxAdScreen& installSandboxAdScreen(Engine& engine, SandboxClock& clock) {
    GameObject& root = engine.createObject("sandbox_ads");
    engine.keepAcrossLoads(root);
    auto& screen = root.addComponent<SandboxAdScreen>(clock);

    GameObject& ad = engine.createObject("sandbox_ad", &root, false);
    screen.card = &ad.addComponent<UiPanel>();
    screen.card->overlay = true;
    screen.card->modal = true;
    screen.card->veil = kVeil;
    screen.card->color = kCard;
    screen.card->cornerRadius = kCardRadius;
    screen.card->size = kCardSize;

    buildHeader(engine, ad, screen);
    screen.format = &bodyLine(engine, ad, "sandbox_ad_format", kHeaderHeight + 28, 22, kInk);
    screen.id = &bodyLine(engine, ad, "sandbox_ad_id", kHeaderHeight + 56, 15, kSoftInk);
    screen.note = &bodyLine(engine, ad, "sandbox_ad_note", kHeaderHeight + 80, 14, kSoftInk);
    screen.countdown = &bodyLine(engine, ad, "sandbox_ad_countdown", kHeaderHeight + 124, 30, kInk, Align::Centre);
    const float buttonX = kCardSize.x / 2 - kInset - kButtonSize.x / 2;
    screen.skip = &cardButton(engine, ad, SandboxAdScreen::kSkipControl, bind(screen, &SandboxAdScreen::skipAd), "Skip",
                              -buttonX, kSkipFace, kInk);
    screen.close = &cardButton(engine, ad, SandboxAdScreen::kCloseControl, bind(screen, &SandboxAdScreen::closeAd),
                               "Close", buttonX, kInk, kWhite);
    return screen;
}

nlohmann::json screenAdJson(const SandboxClock& clock) {
    const auto& shown = clock.screenAd();
    if (!shown) return nullptr;
    return {{"network", networkName(shown->network)},
            {"format", formatName(shown->format)},
            {networkIdKey(shown->network), shown->id},
            {"label", screenAdLabel(*shown)},
            {"startedAt", shown->startedAt},
            {"length", shown->length},
            {"remaining", clock.remaining()},
            {"closeOffered", clock.closeOffered()},
            {"skipOffered", shown->format == AdFormat::Rewarded && !clock.closeOffered()}};
}

}  // namespace vantoro
