#include "ads/debug/mediation_debugger_panel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/core/network_code.h"
#include "ads/debug/mediation_debugger.h"
#include "platform/engine/engine.h"
#include "platform/render/text_fit.h"

namespace vantoro {

namespace {

constexpr float kMargin = 8;
constexpr float kPadding = 12;

constexpr Color kPanel{16, 20, 28, 246};
constexpr Color kText{226, 231, 238, 255};
constexpr Color kHeading{128, 196, 255, 255};
constexpr Color kSoft{140, 150, 166, 255};
constexpr Color kReady{104, 214, 132, 255};
constexpr Color kNotReady{255, 128, 112, 255};

// Unscaled, with `x` counted from the left edge of the content area.
struct Column {
    float x;
    float w;
    Align align = Align::Start;
};

// The panel in one arrangement's design pixels. On the wide landscape screen the formats stand on the left
// and the networks on the right, with every kept event below; on a phone's narrower design, at larger text,
// the networks get a row of their own, the interstitial mode a line of its own, and the newest events that
// fit are shown.
struct Design {
    Vec2 size;
    float font;
    float titleFont;
    float row;
    bool networksBeside;
    Column formatName, order, position, code;
    Column networkName, ready;  // beside the formats: one column each; in a row: the first pair of three
    Column frame, source, name, detail;
};

constexpr Design kLandscape{
    .size = {420, 456},
    .font = 12,
    .titleFont = 14,
    .row = 15,
    .networksBeside = true,
    .formatName = {0, 88},
    .order = {88, 60},
    .position = {148, 30},
    .code = {178, 86},
    .networkName = {272, 80},
    .ready = {352, 44},
    .frame = {0, 44, Align::End},
    .source = {50, 58},
    .name = {112, 168},
    .detail = {284, 112},
};
// Clear of the full-screen ad's buttons: left of them on a compact screen, above them on a portrait one.
constexpr Design kCompact{
    .size = {392, 344},
    .font = 14,
    .titleFont = 16,
    .row = 17,
    .networksBeside = false,
    .formatName = {0, 100},
    .order = {104, 70},
    .position = {178, 36},
    .code = {218, 120},
    .networkName = {0, 76},
    .ready = {78, 36},
    .frame = {0, 48, Align::End},
    .source = {54, 66},
    .name = {126, 146},
    .detail = {278, 90},
};
constexpr Design kPortrait{
    .size = {344, 408},
    .font = 14,
    .titleFont = 16,
    .row = 17,
    .networksBeside = false,
    .formatName = {0, 92},
    .order = {94, 64},
    .position = {160, 34},
    .code = {196, 118},
    .networkName = {0, 68},
    .ready = {68, 30},
    .frame = {0, 48, Align::End},
    .source = {54, 64},
    .name = {124, 118},
    .detail = {248, 72},
};

const Design& designFor(Arrangement a) {
    switch (a) {
        case Arrangement::Compact: return kCompact;
        case Arrangement::Portrait: return kPortrait;
        case Arrangement::Landscape: break;
    }
    return kLandscape;
}

Placement placementOf(const Design& d) { return {{0, 0}, {kMargin + d.size.x / 2, kMargin + d.size.y / 2}, d.size}; }

// A code of no known network is shown as the bare number, so an unexpected reply stays visible.
std::string networkOfCode(std::int32_t code) {
    switch (code) {
        case NetworkCode::kVelox: return std::to_string(code) + " Velox";
        case NetworkCode::kAdColony: return std::to_string(code) + " AdColony";
        case NetworkCode::kAudienceNetwork: return std::to_string(code) + " Audience";
        default: return std::to_string(code);
    }
}

std::string orderText(const std::vector<std::int32_t>& order) {
    if (order.empty()) return "none";
    std::string text;
    for (const std::int32_t code : order) text += (text.empty() ? "" : " ") + std::to_string(code);
    return text;
}

// The space goes in only between two texts that are both present.
std::string detailOf(const MediationDebugger::Entry& e) {
    if (e.detail.empty()) return e.id;
    if (e.id.empty()) return e.detail;
    return e.id + " " + e.detail;
}

// Rows of text in fixed columns from the top of the panel's content area down, each cut with "…" by the
// painter where it would run out of its column.
class Rows {
public:
    Rows(DrawList& out, Rect content, float scale, const Design& design)
        : out_(out), content_(content), scale_(scale), design_(design) {}

    void cell(const Column& c, std::string_view text, Color color) const { cell(c, text, color, design_.font); }
    void cell(const Column& c, std::string_view text, Color color, float font) const {
        const Rect box{content_.x + c.x * scale_, y_, c.w * scale_, design_.row * scale_};
        out_.text(text, box, font * scale_, color, c.align, Align::Centre, fitWithin(text, box.w));
    }
    void next() { next(design_.row); }
    void next(float height) { y_ += height * scale_; }
    // Rows still free above the panel's bottom edge.
    [[nodiscard]] std::size_t rowsLeft() const {
        const float room = (content_.y + content_.h - y_) / scale_;
        return room > 0 ? static_cast<std::size_t>(room / design_.row + 0.01f) : 0;
    }
    [[nodiscard]] const Design& design() const { return design_; }

private:
    DrawList& out_;
    Rect content_;
    float scale_;
    const Design& design_;
    // Members are initialised in the order they are declared, so this must stay below content_.
    float y_ = content_.y;
};

void drawNetworks(Rows& rows, const MediationDebugger::Readiness& ready, std::size_t i) {
    const Design& d = rows.design();
    const std::pair<const char*, bool> networks[] = {
        {"Velox", ready.velox}, {"AdColony", ready.adcolony}, {"Audience", ready.audience}};
    // Beside the formats, network `i` on its row; else all three across one row.
    const std::size_t first = d.networksBeside ? i : 0;
    const std::size_t last = d.networksBeside ? i + 1 : 3;
    const float pairWidth = d.ready.x + d.ready.w + 8;
    for (std::size_t n = first; n < last; ++n) {
        const float shift = d.networksBeside ? 0 : static_cast<float>(n) * pairWidth;
        rows.cell({d.networkName.x + shift, d.networkName.w}, networks[n].first, kText);
        rows.cell({d.ready.x + shift, d.ready.w}, networks[n].second ? "yes" : "no",
                  networks[n].second ? kReady : kNotReady);
    }
}

void drawFormats(Rows& rows, const MediationDebugger& debugger) {
    const Design& d = rows.design();
    rows.cell(d.formatName, "FORMAT", kHeading);
    rows.cell(d.order, "ORDER", kHeading);
    rows.cell(d.position, "POS", kHeading);
    rows.cell(d.code, "CODE", kHeading);
    if (d.networksBeside) {
        rows.cell(d.networkName, "NETWORK", kHeading);
        rows.cell(d.ready, "READY", kHeading);
    }
    rows.next();
    const auto formats = debugger.formats();
    const auto ready = debugger.readiness();
    for (std::size_t i = 0; i < 3; ++i) {
        if (formats) {
            const auto& f = (*formats)[i];
            rows.cell(d.formatName, formatName(f.format), kText);
            rows.cell(d.order, orderText(f.order), kText);
            rows.cell(d.position, std::to_string(f.position), kText);
            rows.cell(d.code, networkOfCode(f.code), kText);
        } else if (i == 0) {
            rows.cell({d.formatName.x, d.code.x + d.code.w}, "No ad engine in this run", kSoft);
        }
        if (d.networksBeside) drawNetworks(rows, ready, i);
        rows.next();
    }
    if (d.networksBeside) return;
    rows.cell({0, d.size.x - 2 * kPadding}, "NETWORKS READY", kHeading);
    rows.next();
    drawNetworks(rows, ready, 0);
    rows.next();
}

void drawEvents(Rows& rows, const MediationDebugger& debugger) {
    const Design& d = rows.design();
    // The heading and the column names take two rows; the newest events fill what is left.
    const std::size_t room = rows.rowsLeft() > 2 ? rows.rowsLeft() - 2 : 0;
    const std::size_t shown = std::min(room, MediationDebugger::kKeptEntries);
    rows.cell({0, d.size.x - 2 * kPadding}, "LAST " + std::to_string(shown) + " EVENTS, NEWEST LAST", kHeading);
    rows.next();
    rows.cell(d.frame, "FRAME", kSoft);
    rows.cell(d.source, "SOURCE", kSoft);
    rows.cell(d.name, "EVENT OR CALLBACK", kSoft);
    rows.cell(d.detail, "ID, DETAIL", kSoft);
    rows.next();
    const auto& entries = debugger.entries();
    if (entries.empty()) rows.cell(d.source, "Nothing yet", kSoft);
    for (std::size_t i = entries.size() > shown ? entries.size() - shown : 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        rows.cell(d.frame, std::to_string(e.frame), kText);
        rows.cell(d.source, e.network ? networkName(*e.network) : "engine", e.network ? kText : kHeading);
        rows.cell(d.name, e.name, kText);
        rows.cell(d.detail, detailOf(e), kSoft);
        rows.next();
    }
}

}  // namespace

MediationDebuggerPanel::MediationDebuggerPanel() {
    overlay = true;
    color = kPanel;
    cornerRadius = 10;
    const Placement landscape = placementOf(kLandscape);
    anchor = landscape.anchor;
    offset = landscape.offset;
    size = landscape.size;
    portrait = placementOf(kPortrait);
    compact = placementOf(kCompact);
}

void MediationDebuggerPanel::render(DrawList& out, float scale) const {
    UiPanel::render(out, scale);
    if (!debugger) return;
    const Design& d = designFor(engine().arrangement());
    const Rect r = screenRect();
    const Rect content{r.x + kPadding * scale, r.y + (kPadding - 2) * scale, r.w - 2 * kPadding * scale,
                       r.h - (2 * kPadding - 2) * scale};
    Rows rows(out, content, scale, d);
    const float width = d.size.x - 2 * kPadding;
    constexpr float kTitleWidth = 170;
    rows.cell({0, kTitleWidth}, "Mediation debugger", kText, d.titleFont);
    const auto mode = debugger->interstitialMode();
    const std::string modeText = mode ? "interstitial mode " + std::to_string(*mode) : std::string();
    if (d.networksBeside) {
        rows.cell({kTitleWidth, width - kTitleWidth, Align::End},
                  (mode ? modeText + " · " : std::string()) + "F2 closes", kSoft);
        rows.next(18);
    } else {
        rows.cell({kTitleWidth, width - kTitleWidth, Align::End}, "F2 closes", kSoft);
        rows.next(20);
        if (mode) rows.cell({0, width}, modeText, kSoft);
        rows.next();
    }
    // A line of its own: a renderer's reason can be as long as a graphics card's name.
    if (!debugger->renderer.empty()) rows.cell({0, width}, "renderer " + debugger->renderer, kSoft);
    rows.next(d.row + 4);
    drawFormats(rows, *debugger);
    rows.next(6);
    drawEvents(rows, *debugger);
}

}  // namespace vantoro
