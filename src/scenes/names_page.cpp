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
// the fields shows where it leaves the buttons above the banner strip. Sizes below are design pixels.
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

    [[nodiscard]] Frame frame() const {
        const float density = engine().density();
        Frame f{engine().uiScale(), 0, {}, false};
        f.row = std::min(f.card, density);
        for (int i = 0; i < 2; ++i) f.fields[i] = multiplePlayers::fieldRect(engine().logicalSize(), density, i);
        const float headingTop = f.fields[0].y - kCaption.y * f.row - (kHeadingToRow + kHeadingDrop) * f.card;
        f.above = headingTop >= kGap * f.card;
        return f;
    }

    void place() {
        const Frame f = frame();
        const float s = f.card;
        const Rect& upper = f.fields[0];
        const Rect& lower = f.fields[1];

        // What the rows take across and from where the heading stands above them.
        float left = upper.x;
        float right = upper.x + upper.w;
        for (int i = 0; i < 2; ++i) {
            const Rect caption = captionRect(f, i);
            const Rect piece = pieceRect(f, i);
            left = std::min({left, caption.x, piece.x});
            right = std::max({right, caption.x + caption.w, piece.x + piece.w});
        }
        const float rowsTop = std::min(upper.y, captionRect(f, 0).y);
        const float headingMiddle = rowsTop - kHeadingToRow * s;

        // Below the rows: the hint where there is room for it, then the buttons.
        const float rowsBottom = std::max(lower.y + lower.h, pieceRect(f, 1).y + pieceRect(f, 1).h);
        const float hintMiddle = rowsBottom + kHintDrop * f.row;
        const float bannerTop = static_cast<float>(engine().screenSize().h) - kBanner * s;
        const float buttonsTopWithHint = hintMiddle + kHintFont * f.row / 2 + kButtonGap * s;
        const bool showHint = buttonsTopWithHint + (kButtonHeight + kButtonGap) * s <= bannerTop;
        const float buttonsTop = showHint ? buttonsTopWithHint : rowsBottom + kButtonGap * s;

        const float centreX = static_cast<float>(engine().screenSize().w) / 2;
        const float widest = std::min(kMinWidth * s, 2 * (centreX - kGap * s));
        const float half = std::max({centreX - left + kPadding * s, right - centreX + kPadding * s, widest / 2});
        const float top = headingMiddle - kHeadingDrop * s;
        const Rect card{centreX - half, top, 2 * half, buttonsTop + (kButtonHeight + kButtonGap) * s - top};
        placeCard(card, s);

        auto at = [&](Widget& w, const Rect& r) {
            w.anchor = {0, 0};
            w.offset = {(r.centre().x - card.x) / s, (r.centre().y - card.y) / s};
            w.size = {r.w / s, r.h / s};
        };
        for (int i = 0; i < 2; ++i) {
            UiLabel& caption = *rows[i].caption;
            at(caption, captionRect(f, i));
            caption.align = f.above ? Align::Start : Align::End;
            caption.fontSize = kCaptionFont * f.row / s;
            at(*rows[i].piece, pieceRect(f, i));
        }
        // The "vs" between the rows: on a line across the card where the captions stand above the fields,
        // else under the upper field, as there is only a field's height between them.
        const float versusTop = upper.y + upper.h;
        const float versusBottom = std::min(lower.y, captionRect(f, 1).y);
        const float versusX = f.above ? centreX : upper.centre().x;
        const Rect vs =
            centredAt({versusX, (versusTop + versusBottom) / 2}, {kVersusWidth * f.row, kVersusFont * f.row});
        at(*versus, vs);
        versus->fontSize = kVersusFont * f.row / s;
        const float lineWidth = vs.x - card.x - kPadding * s;
        const float lineY = vs.centre().y - f.row / 2;
        at(*dividers[0], {card.x + kPadding * s, lineY, lineWidth, f.row});
        at(*dividers[1], {vs.x + vs.w, lineY, lineWidth, f.row});
        for (UiSprite* line : dividers) showIf(*line, f.above);
        at(*heading, centredAt({centreX, headingMiddle}, {card.w - 2 * kPadding * s, 44 * s}));
        showIf(*hint, showHint);
        at(*hint, centredAt({centreX, hintMiddle}, {card.w - 2 * kPadding * s, kHintFont * f.row}));
        hint->fontSize = kHintFont * f.row / s;

        const float buttonWidth = half - kPadding * s - kGap * s / 2;
        const float buttonsMiddle = buttonsTop + kButtonHeight * s / 2;
        const Vec2 buttonSize{buttonWidth, kButtonHeight * s};
        const float apart = buttonWidth / 2 + kGap * s / 2;
        at(*back, centredAt({centreX - apart, buttonsMiddle}, buttonSize));
        at(*start, centredAt({centreX + apart, buttonsMiddle}, buttonSize));
        // On the narrowest screens the captions shrink a little to stay inside their buttons.
        const float buttonFont = std::min(kButtonFont, buttonWidth / s / kButtonEms);
        back->fontSize = buttonFont;
        start->fontSize = buttonFont;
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
    layout.versus =
        &label(engine, page.face, "names_versus", "vs", 22, palette::theme().softInk, {{0, 0}, {}, {80, 30}});
    layout.hint = &label(engine, page.face, "names_hint", "Up to 10 letters each", NamesCardLayout::kHintFont,
                         palette::theme().softInk, {{0, 0}, {}, {300, 24}});

    layout.back = &menuButton(engine, page.face, menu, "multiPlayerBack_btn", &home::multiPlayerBack_btn, "Back",
                              quietLook(), {{0, 0}, {}, {150, NamesCardLayout::kButtonHeight}});
    layout.start = &menuButton(engine, page.face, menu, "multipleNext_btn", &home::multipleNext_btn, "Start",
                               primaryLook(), {{0, 0}, {}, {150, NamesCardLayout::kButtonHeight}});
}

}  // namespace vantoro::home_pages
