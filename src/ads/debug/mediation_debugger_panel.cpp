#include "ads/debug/mediation_debugger_panel.h"

#include <string>
#include <string_view>

#include "ads/core/network_code.h"
#include "ads/debug/mediation_debugger.h"
#include "platform/text/utf8.h"

namespace vantoro {

namespace {

constexpr Vec2 kPanelSize{420, 426};
constexpr float kMargin = 8;
constexpr float kPadding = 12;
constexpr float kRow = 14;
constexpr float kFont = 11;
constexpr float kTitleFont = 14;
// As wide as the UI font's digits, which ids are full of, so a cut text stays in its column.
constexpr float kCharWidth = 0.64f;

constexpr Color kPanel{16, 20, 28, 246};
constexpr Color kText{226, 231, 238, 255};
constexpr Color kHeading{128, 196, 255, 255};
constexpr Color kSoft{140, 150, 166, 255};
constexpr Color kReady{104, 214, 132, 255};
constexpr Color kNotReady{255, 128, 112, 255};

struct Column {
    float x;
    float w;
    Align align = Align::Start;
};

// The formats on the left, the networks on the right, the events below across the whole width.
constexpr Column kFormatName{0, 88};
constexpr Column kOrder{88, 60};
constexpr Column kPosition{148, 30};
constexpr Column kCode{178, 86};
constexpr Column kNetworkName{272, 80};
constexpr Column kReadyColumn{352, 44};
constexpr Column kFrame{0, 40, Align::End};
constexpr Column kSource{46, 62};
constexpr Column kName{108, 170};
constexpr Column kDetail{282, 114};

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

std::string detailOf(const MediationDebugger::Entry& e) {
    if (e.detail.empty()) return e.id;
    if (e.id.empty()) return e.detail;
    return e.id + " " + e.detail;
}

// Rows of text in fixed columns from the top of the panel's content area down.
class Rows {
public:
    Rows(DrawList& out, Rect content, float scale) : out_(out), content_(content), scale_(scale) {}

    void cell(const Column& c, std::string_view text, Color color, float font = kFont) const {
        const Rect box{content_.x + c.x * scale_, y_, c.w * scale_, kRow * scale_};
        out_.text(fitted(text, c.w, font), box, font * scale_, color, c.align);
    }
    void next(float height = kRow) { y_ += height * scale_; }

private:
    // Cut to the column with an ellipsis, since the painter does not clip.
    static std::string fitted(std::string_view text, float width, float font) {
        const auto room = static_cast<std::size_t>(width / (font * kCharWidth));
        if (utf8::length(text) <= room) return std::string(text);
        return std::string(utf8::prefix(text, room > 0 ? room - 1 : 0)) + "…";
    }

    DrawList& out_;
    Rect content_;
    float scale_;
    float y_ = content_.y;
};

void drawFormats(Rows& rows, const MediationDebugger& d) {
    rows.cell(kFormatName, "FORMAT", kHeading);
    rows.cell(kOrder, "ORDER", kHeading);
    rows.cell(kPosition, "POS", kHeading);
    rows.cell(kCode, "CODE", kHeading);
    rows.cell(kNetworkName, "NETWORK", kHeading);
    rows.cell(kReadyColumn, "READY", kHeading);
    rows.next();
    const auto formats = d.formats();
    const auto ready = d.readiness();
    const std::pair<const char*, bool> networks[] = {
        {"Velox", ready.velox}, {"AdColony", ready.adcolony}, {"Audience", ready.audience}};
    for (std::size_t i = 0; i < 3; ++i) {
        if (formats) {
            const auto& f = (*formats)[i];
            rows.cell(kFormatName, formatName(f.format), kText);
            rows.cell(kOrder, orderText(f.order), kText);
            rows.cell(kPosition, std::to_string(f.position), kText);
            rows.cell(kCode, networkOfCode(f.code), kText);
        } else if (i == 0) {
            rows.cell({kFormatName.x, kCode.x + kCode.w}, "No ad engine in this run", kSoft);
        }
        rows.cell(kNetworkName, networks[i].first, kText);
        rows.cell(kReadyColumn, networks[i].second ? "yes" : "no", networks[i].second ? kReady : kNotReady);
        rows.next();
    }
}

void drawEvents(Rows& rows, const MediationDebugger& d) {
    rows.cell({0, kPanelSize.x - 2 * kPadding},
              "LAST " + std::to_string(MediationDebugger::kKeptEntries) + " EVENTS, NEWEST LAST", kHeading);
    rows.next();
    rows.cell(kFrame, "FRAME", kSoft);
    rows.cell(kSource, "SOURCE", kSoft);
    rows.cell(kName, "EVENT OR CALLBACK", kSoft);
    rows.cell(kDetail, "ID, DETAIL", kSoft);
    rows.next();
    if (d.entries().empty()) rows.cell(kSource, "Nothing yet", kSoft);
    for (const auto& e : d.entries()) {
        rows.cell(kFrame, std::to_string(e.frame), kText);
        rows.cell(kSource, e.network ? networkName(*e.network) : "engine", e.network ? kText : kHeading);
        rows.cell(kName, e.name, kText);
        rows.cell(kDetail, detailOf(e), kSoft);
        rows.next();
    }
}

}  // namespace

MediationDebuggerPanel::MediationDebuggerPanel() {
    overlay = true;
    color = kPanel;
    cornerRadius = 10;
    size = kPanelSize;
    anchor = {0, 0};
    offset = {kMargin + kPanelSize.x / 2, kMargin + kPanelSize.y / 2};
}

void MediationDebuggerPanel::render(DrawList& out, float scale) const {
    UiPanel::render(out, scale);
    if (!debugger) return;
    const Rect r = screenRect();
    const Rect content{r.x + kPadding * scale, r.y + (kPadding - 2) * scale, r.w - 2 * kPadding * scale, r.h};
    Rows rows(out, content, scale);
    constexpr float kTitleWidth = 170;
    rows.cell({0, kTitleWidth}, "Mediation debugger", kText, kTitleFont);
    const auto mode = debugger->interstitialMode();
    rows.cell({kTitleWidth, kPanelSize.x - 2 * kPadding - kTitleWidth, Align::End},
              (mode ? "interstitial mode " + std::to_string(*mode) + " · " : std::string()) + "F2 closes", kSoft);
    rows.next(18);
    // A line of its own: a renderer's reason can be as long as a graphics card's name.
    if (!debugger->renderer.empty())
        rows.cell({0, kPanelSize.x - 2 * kPadding}, "renderer " + debugger->renderer, kSoft);
    rows.next(kRow + 4);
    drawFormats(rows, *debugger);
    rows.next(6);
    drawEvents(rows, *debugger);
}

}  // namespace vantoro
