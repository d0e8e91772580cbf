#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/backends/sandbox_ads/sandbox_ad_texts.h"
#include "platform/backends/sandbox_ads/sandbox_clock.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {

// The card, in design pixels, centred on the window: in the landscape design, and in the portrait and
// compact ones, where its buttons are larger, since a design pixel is smaller there, and its note goes
// over two lines.
constexpr Vec2 kCardSize{480, 290};
constexpr Vec2 kCardPortrait{328, 356};
constexpr Vec2 kCardCompact{480, 300};
constexpr float kCardRadius = 18;
constexpr float kHeaderHeight = 56;
constexpr float kInset = 20;
constexpr float kInsetPortrait = 16;
constexpr Vec2 kButtonSize{120, 44};
constexpr Vec2 kButtonPortrait{136, 56};
constexpr Vec2 kButtonCompact{130, 52};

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

// The widget's places on a portrait and a compact screen.
void placeOthers(Widget& w, const Placement& portrait, const Placement& compact) {
    w.portrait = portrait;
    w.compact = compact;
}

// The note's first sentence, and the rest: its two lines where it does not fit one.
std::pair<std::string, std::string> noteLines(std::string_view note) {
    const std::size_t end = note.find(". ");
    if (end == std::string_view::npos) return {std::string(note), {}};
    return {std::string(note.substr(0, end + 1)), std::string(note.substr(end + 2))};
}

UiLabel& addLabel(GameObject& object, float fontSize, Color color, Align align = Align::Centre) {
    auto& l = object.addComponent<UiLabel>();
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return l;
}

// Where a line of the card's body stands in one design: its middle `y` design pixels below the card's top
// edge, at a text size.
struct Line {
    float y;
    float fontSize;
};

// A line of the card's body in the landscape, portrait and compact designs.
UiLabel& bodyLine(Engine& engine, GameObject& card, const char* name, Color color, Line landscape, Line portrait,
                  Line compact, Align align = Align::Start) {
    auto& l = addLabel(engine.createObject(name, &card), landscape.fontSize, color, align);
    l.anchor = {0.5f, 0};
    l.offset = {0, landscape.y};
    l.size = {kCardSize.x - 2 * kInset, landscape.fontSize * 1.5f};
    placeOthers(l,
                {{0.5f, 0},
                 {0, portrait.y},
                 {kCardPortrait.x - 2 * kInsetPortrait, portrait.fontSize * 1.5f},
                 portrait.fontSize},
                {{0.5f, 0}, {0, compact.y}, {kCardCompact.x - 2 * kInset, compact.fontSize * 1.5f}, compact.fontSize});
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
    // Each at its end of the bottom row, as in the landscape design.
    const float side = x < 0 ? -1.f : 1.f;
    placeOthers(b,
                {{0.5f, 1},
                 {side * (kCardPortrait.x / 2 - kInsetPortrait - kButtonPortrait.x / 2),
                  -(kInsetPortrait + kButtonPortrait.y / 2)},
                 kButtonPortrait},
                {{0.5f, 1},
                 {side * (kCardCompact.x / 2 - kInset - kButtonCompact.x / 2), -(kInset + kButtonCompact.y / 2)},
                 kButtonCompact});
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
    placeOthers(*screen.header, {{0.5f, 0}, {0, kHeaderHeight / 2}, {kCardPortrait.x, kHeaderHeight}},
                {{0.5f, 0}, {0, kHeaderHeight / 2}, {kCardCompact.x, kHeaderHeight}});
    // Squares off the header's lower corners where it meets the body.
    screen.headerFoot = &engine.createObject("sandbox_ad_header_foot", &header).addComponent<UiPanel>();
    screen.headerFoot->cornerRadius = 0;
    screen.headerFoot->size = {kCardSize.x, kCardRadius};
    screen.headerFoot->anchor = {0.5f, 1};
    screen.headerFoot->offset = {0, -kCardRadius / 2};
    placeOthers(*screen.headerFoot, {{0.5f, 1}, {0, -kCardRadius / 2}, {kCardPortrait.x, kCardRadius}},
                {{0.5f, 1}, {0, -kCardRadius / 2}, {kCardCompact.x, kCardRadius}});

    screen.network = &addLabel(engine.createObject("sandbox_ad_network", &header), 26, kWhite, Align::Start);
    screen.network->anchor = {0, 0.5f};
    screen.network->size = {300, kHeaderHeight};
    screen.network->offset = {kInset + 150, 0};
    // Beside the tag on the narrow card: "Audience Network" is the longest name.
    constexpr Vec2 kNameBox{196, kHeaderHeight};
    placeOthers(*screen.network, {{0, 0.5f}, {kInsetPortrait + kNameBox.x / 2, 0}, kNameBox, 20},
                {{0, 0.5f}, {kInset + 150, 0}, {300, kHeaderHeight}});

    GameObject& tag = engine.createObject("sandbox_ad_tag", &header);
    auto& pill = tag.addComponent<UiPanel>();
    pill.color = kTag;
    pill.size = {96, 28};
    pill.cornerRadius = 14;
    pill.anchor = {1, 0.5f};
    pill.offset = {-(kInset + 48), 0};
    placeOthers(pill, {{1, 0.5f}, {-(kInsetPortrait + 44), 0}, {88, 28}}, {{1, 0.5f}, {-(kInset + 48), 0}, {96, 28}});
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
    fitLines();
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
    shownNote_ = screenAdNote(shown.format);
}

void SandboxAdScreen::fitLines() {
    // Each line cut to its room in the arrangement in force.
    for (UiLabel* line : {network, format, id, note, noteMore}) line->maxWidth = line->placed().size.x;
    // The note on one line where the card is wide enough for it, its two sentences on two lines elsewhere.
    if (engine().arrangement() == Arrangement::Landscape) {
        note->text = shownNote_;
        noteMore->text.clear();
        return;
    }
    std::tie(note->text, noteMore->text) = noteLines(shownNote_);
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
    placeOthers(*screen.card, {{0.5f, 0.5f}, {}, kCardPortrait}, {{0.5f, 0.5f}, {}, kCardCompact});

    buildHeader(engine, ad, screen);
    constexpr float h = kHeaderHeight;
    screen.format = &bodyLine(engine, ad, "sandbox_ad_format", kInk, {h + 28, 22}, {h + 30, 20}, {h + 28, 22});
    screen.id = &bodyLine(engine, ad, "sandbox_ad_id", kSoftInk, {h + 56, 15}, {h + 58, 15}, {h + 56, 15});
    screen.note = &bodyLine(engine, ad, "sandbox_ad_note", kSoftInk, {h + 80, 14}, {h + 90, 15}, {h + 82, 16});
    screen.noteMore =
        &bodyLine(engine, ad, "sandbox_ad_note_more", kSoftInk, {h + 80, 14}, {h + 112, 15}, {h + 104, 16});
    screen.countdown =
        &bodyLine(engine, ad, "sandbox_ad_countdown", kInk, {h + 124, 30}, {h + 162, 26}, {h + 144, 28}, Align::Centre);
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
