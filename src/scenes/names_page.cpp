// The names page of a two-player match: the two name fields with their captions and pieces on a card.
#include <algorithm>
#include <array>

#include "game/multiple_players.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/home_pages.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "shell/home.h"

namespace vantoro::home_pages {

using namespace scene_builders;
using namespace menu_style;

namespace {

// Builds the card around the two name fields, which stand where the screen's proportions put them: each
// caption above its field and the piece left of it where the screen has the height for the heading above
// them, else (a low screen on its side) the caption left of its field and the piece right of it. The
// fields keep one size in logical pixels, so their rows do too, shrinking only with the design on the
// smallest screens. The card is centred across the screen and as large as what it holds; the hint under
// the fields shows where it leaves the buttons above the banner strip. Sizes below are design pixels, those
// of the rows' parts taken at the rows' scale.
class NamesCardLayout : public ComponentBase<NamesCardLayout> {
public:
    struct Row {
        UiLabel* caption = nullptr;
        UiSprite* piece = nullptr;
    };
    std::array<Row, 2> rows;
    UiPanel* shadow = nullptr;
    UiPanel* face = nullptr;
    UiLabel* heading = nullptr;
    UiLabel* versus = nullptr;
    std::array<UiSprite*, 2> dividers{};  // either side of "vs"
    UiLabel* hint = nullptr;
    UiButton* back = nullptr;
    UiButton* start = nullptr;

    // The rows' parts.
    static constexpr float kGap = 14;  // between a field and its caption or piece
    static constexpr Vec2 kCaption{170, 28};
    static constexpr float kCaptionFont = 20;
    static constexpr float kPiece = 28;
    static constexpr float kVersusFont = 22;
    static constexpr float kVersusWidth = 90;  // the line's gap for "vs"
    static constexpr float kHintFont = 17;
    static constexpr float kHintDrop = 28;  // from the lower row to the hint's middle
    // The card's parts.
    static constexpr float kMinWidth = 380;  // room for the heading and the buttons
    static constexpr float kButtonFont = 24;
    static constexpr float kButtonEms = 6.4f;  // the widest caption ("Commencer") is 6.1 ems
    static constexpr float kPadding = 22;      // inside the card's edges
    static constexpr float kHeadingDrop = 36;  // from the card's top to the heading's middle
    static constexpr float kHeadingToRow = 44;
    static constexpr float kButtonGap = 18;
    static constexpr float kButtonHeight = 52;
    static constexpr float kBanner = 50;

protected:
    void onEnable() override { place(); }
    void onLateUpdate() override { place(); }

private:
    // Screen pixels per design pixel for the card (`card`) and for the rows (`row`), and the fields.
    struct Frame {
        float card;
        float row;
        Rect fields[2];
        bool above;
    };
    // Where the card and its parts across the rows stand, in screen pixels.
    struct Plan {
        Rect card;
        float headingMiddle;
        float hintMiddle;
        bool showHint;
        float buttonsTop;
    };
    // Places a widget of the card's face on the screen rectangle `r`.
    struct Placer {
        Vec2 corner;
        float scale;
        void operator()(Widget& w, const Rect& r) const {
            w.anchor = {0, 0};
            w.offset = {(r.centre().x - corner.x) / scale, (r.centre().y - corner.y) / scale};
            w.size = {r.w / scale, r.h / scale};
        }
    };

    void place() {
        const Frame f = frame();
        const Plan p = plan(f);
        placeCard(p.card, f.card);
        const Placer at{{p.card.x, p.card.y}, f.card};
        placeRows(f, at);
        placeVersus(f, p, at);
        placeRest(f, p, at);
    }

    [[nodiscard]] Frame frame() const {
        const float density = engine().density();
        Frame f{engine().uiScale(), 0, {}, false};
        f.row = std::min(f.card, density);
        for (int i = 0; i < 2; ++i) f.fields[i] = multiplePlayers::fieldRect(engine().logicalSize(), density, i);
        const float headingTop = f.fields[0].y - kCaption.y * f.row - (kHeadingToRow + kHeadingDrop) * f.card;
        f.above = headingTop >= kGap * f.card;
        return f;
    }

    [[nodiscard]] Plan plan(const Frame& f) const {
        const float s = f.card;
        const Rect& upper = f.fields[0];
        const Rect& lower = f.fields[1];
        Plan p{};
        p.headingMiddle = std::min(upper.y, captionRect(f, 0).y) - kHeadingToRow * s;

        // Below the rows: the hint where there is room for it, then the buttons.
        const float rowsBottom = std::max(lower.y + lower.h, pieceRect(f, 1).y + pieceRect(f, 1).h);
        p.hintMiddle = rowsBottom + kHintDrop * f.row;
        const float bannerTop = static_cast<float>(engine().screenSize().h) - kBanner * s;
        const float buttonsTopWithHint = p.hintMiddle + kHintFont * f.row / 2 + kButtonGap * s;
        p.showHint = buttonsTopWithHint + (kButtonHeight + kButtonGap) * s <= bannerTop;
        p.buttonsTop = p.showHint ? buttonsTopWithHint : rowsBottom + kButtonGap * s;

        // Across: centred on the screen, as wide as the rows on their wider side.
        float left = upper.x;
        float right = upper.x + upper.w;
        for (int i = 0; i < 2; ++i) {
            const Rect caption = captionRect(f, i);
            const Rect piece = pieceRect(f, i);
            left = std::min({left, caption.x, piece.x});
            right = std::max({right, caption.x + caption.w, piece.x + piece.w});
        }
        const float centreX = static_cast<float>(engine().screenSize().w) / 2;
        const float widest = std::min(kMinWidth * s, 2 * (centreX - kGap * s));
        const float half = std::max({centreX - left + kPadding * s, right - centreX + kPadding * s, widest / 2});
        const float top = p.headingMiddle - kHeadingDrop * s;
        p.card = {centreX - half, top, 2 * half, p.buttonsTop + (kButtonHeight + kButtonGap) * s - top};
        return p;
    }

    void placeRows(const Frame& f, const Placer& at) const {
        for (int i = 0; i < 2; ++i) {
            UiLabel& caption = *rows[i].caption;
            at(caption, captionRect(f, i));
            caption.align = f.above ? Align::Start : Align::End;
            caption.fontSize = kCaptionFont * f.row / f.card;
            at(*rows[i].piece, pieceRect(f, i));
        }
    }

    // The "vs" between the rows: on a line across the card where the captions stand above the fields, else
    // under the upper field, as there is only a field's height between them.
    void placeVersus(const Frame& f, const Plan& p, const Placer& at) const {
        const Rect& upper = f.fields[0];
        const float top = upper.y + upper.h;
        const float bottom = std::min(f.fields[1].y, captionRect(f, 1).y);
        const float x = f.above ? p.card.centre().x : upper.centre().x;
        const Rect vs = centredAt({x, (top + bottom) / 2}, {kVersusWidth * f.row, kVersusFont * f.row});
        at(*versus, vs);
        versus->fontSize = kVersusFont * f.row / f.card;
        const float inset = kPadding * f.card;
        const float lineWidth = vs.x - p.card.x - inset;
        const float lineY = vs.centre().y - f.row / 2;
        at(*dividers[0], {p.card.x + inset, lineY, lineWidth, f.row});
        at(*dividers[1], {vs.x + vs.w, lineY, lineWidth, f.row});
        for (UiSprite* line : dividers) showIf(*line, f.above);
    }

    // The heading over the rows, the hint and the two buttons under them.
    void placeRest(const Frame& f, const Plan& p, const Placer& at) const {
        const float s = f.card;
        const float centreX = p.card.centre().x;
        const float inner = p.card.w - 2 * kPadding * s;
        at(*heading, centredAt({centreX, p.headingMiddle}, {inner, 44 * s}));
        showIf(*hint, p.showHint);
        at(*hint, centredAt({centreX, p.hintMiddle}, {inner, kHintFont * f.row}));
        hint->fontSize = kHintFont * f.row / s;

        const float buttonWidth = (inner - kGap * s) / 2;
        const float middle = p.buttonsTop + kButtonHeight * s / 2;
        const Vec2 size{buttonWidth, kButtonHeight * s};
        const float apart = (buttonWidth + kGap * s) / 2;
        at(*back, centredAt({centreX - apart, middle}, size));
        at(*start, centredAt({centreX + apart, middle}, size));
        // On the narrowest screens the captions shrink a little to stay inside their buttons.
        const float font = std::min(kButtonFont, buttonWidth / s / kButtonEms);
        back->fontSize = font;
        start->fontSize = font;
    }

    [[nodiscard]] static Rect captionRect(const Frame& f, int i) {
        const Rect& field = f.fields[i];
        const Vec2 size{kCaption.x * f.row, kCaption.y * f.row};
        if (f.above) return {field.x, field.y - size.y, size.x, size.y};
        return {field.x - kGap * f.row - size.x, field.centre().y - size.y / 2, size.x, size.y};
    }

    [[nodiscard]] static Rect pieceRect(const Frame& f, int i) {
        const Rect& field = f.fields[i];
        const float d = kPiece * f.row;
        const float x = f.above ? field.x - kGap * f.row - d : field.x + field.w + kGap * f.row;
        return {x, field.centre().y - d / 2, d, d};
    }

    static void showIf(Widget& w, bool shown) {
        if (w.gameObject().activeSelf() != shown) w.gameObject().setActive(shown);
    }

    static Rect centredAt(Vec2 c, Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}; }

    // The shadow stands on the screen, the face on the shadow, a little higher.
    void placeCard(const Rect& card, float s) const {
        const Vec2 size{card.w / s, card.h / s};
        shadow->anchor = {0, 0};
        shadow->offset = {card.centre().x / s - face->offset.x, card.centre().y / s - face->offset.y};
        shadow->size = size;
        face->size = size;
    }
};

}  // namespace

void nameEntryPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_enterName", {460, 380});
    auto& layout = page.face.addComponent<NamesCardLayout>();
    layout.shadow = page.root.getComponent<UiPanel>();
    layout.face = page.face.getComponent<UiPanel>();
    layout.heading = &heading(engine, page.face, "names_title", "Who is playing?");

    // Not a widget: it draws the fields in the GUI pass, on the card.
    GameObject& names = engine.createObject("multiplePlayers", &page.face);
    names.addComponent<multiplePlayers>().style = engine.skins().load("names");
    const std::array<const char*, 2> captions = {"Player 1 (red)", "Player 2 (blue)"};
    const std::array<const char*, 2> captionNames = {"name_caption_1", "name_caption_2"};
    const std::array<Color, 2> sides = {palette::theme().pieceRed, palette::theme().pieceBlue};
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        UiLabel& caption = label(engine, page.face, captionNames[i], captions[i], NamesCardLayout::kCaptionFont,
                                 palette::theme().ink, {{0, 0}, {}, NamesCardLayout::kCaption}, Align::End);
        const Vec2 pieceSize{NamesCardLayout::kPiece, NamesCardLayout::kPiece};
        UiSprite& piece = disc(engine, page.face, "name_piece", sides[i], {{0, 0}, {}, pieceSize});
        layout.rows[i] = {&caption, &piece};
    }
    for (UiSprite*& line : layout.dividers)
        line = &sprite(engine, page.face, "names_divider", palette::theme().quietButton, 0, {{0, 0}, {}, {10, 1}});
    layout.versus = &label(engine, page.face, "names_versus", "vs", NamesCardLayout::kVersusFont,
                           palette::theme().softInk, {{0, 0}, {}, {80, 30}});
    layout.hint = &label(engine, page.face, "names_hint", "Up to 10 letters each", NamesCardLayout::kHintFont,
                         palette::theme().softInk, {{0, 0}, {}, {300, 24}});

    layout.back = &menuButton(engine, page.face, menu, "multiPlayerBack_btn", &home::multiPlayerBack_btn, "Back",
                              quietLook(), {{0, 0}, {}, {150, NamesCardLayout::kButtonHeight}});
    layout.start = &menuButton(engine, page.face, menu, "multipleNext_btn", &home::multipleNext_btn, "Start",
                               primaryLook(), {{0, 0}, {}, {150, NamesCardLayout::kButtonHeight}});
}

}  // namespace vantoro::home_pages
