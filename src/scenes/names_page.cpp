// The names page of a two-player match: the two name fields with their captions and pieces.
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

// Keeps each name field's caption on its left, its side's piece on its right and the "vs" between the
// two fields. The fields stand in screen pixels rather than in the design space, so the design offsets
// are worked out from the screen.
class NameRowLayout : public ComponentBase<NameRowLayout> {
public:
    struct Row {
        int field = 0;
        Widget* caption = nullptr;
        Widget* piece = nullptr;
    };
    static constexpr float kGap = 14;  // design pixels between a field and its neighbours
    std::array<Row, 2> rows;
    Widget* versus = nullptr;

protected:
    void onEnable() override { place(); }
    void onLateUpdate() override { place(); }

private:
    void place() {
        const float scale = engine().uiScale();
        for (const Row& row : rows) {
            const Rect field = multiplePlayers::fieldRect(engine().screenSize(), row.field);
            const float middle = (field.y + field.h / 2) / scale;
            row.caption->anchor = {0, 0};
            row.caption->offset = {field.x / scale - kGap - row.caption->size.x / 2, middle};
            row.piece->anchor = {0, 0};
            row.piece->offset = {(field.x + field.w) / scale + kGap + row.piece->size.x / 2, middle};
        }
        const Rect upper = multiplePlayers::fieldRect(engine().screenSize(), rows[0].field);
        const Rect lower = multiplePlayers::fieldRect(engine().screenSize(), rows[1].field);
        versus->anchor = {0, 0};
        versus->offset = {upper.centre().x / scale, (upper.y + upper.h + lower.y) / 2 / scale};
    }
};

}  // namespace

void nameEntryPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_enterName", {460, 380}, {.centre = {-40, kPageCentre.y}});
    heading(engine, page.face, "names_title", "Who is playing?");

    // Not a widget, so the captions under it are placed on the screen, where the fields are.
    GameObject& names = engine.createObject("multiplePlayers", &page.face);
    names.addComponent<multiplePlayers>().style = engine.skins().load("names");
    auto& layout = names.addComponent<NameRowLayout>();
    const std::array<const char*, 2> captions = {"Player 1 (red)", "Player 2 (blue)"};
    const std::array<Color, 2> sides = {palette::theme().pieceRed, palette::theme().pieceBlue};
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        UiLabel& caption = label(engine, names, i == 0 ? "name_caption_1" : "name_caption_2", captions[i], 21,
                                 palette::theme().ink, {{0, 0}, {}, {170, 32}}, Align::End);
        UiSprite& piece = disc(engine, names, "name_piece", sides[i], {{0, 0}, {}, {30, 30}});
        layout.rows[i] = {static_cast<int>(i), &caption, &piece};
    }
    layout.versus = &label(engine, names, "names_versus", "vs", 22, palette::theme().softInk, {{0, 0}, {}, {80, 30}});
    label(engine, page.face, "names_hint", "Up to 10 letters each", 17, palette::theme().softInk,
          {{0.5f, 1}, {0, -92}, {300, 24}});

    menuButton(engine, page.face, menu, "multiPlayerBack_btn", &home::multiPlayerBack_btn, "Back", quietLook(),
               {{0.5f, 1}, {-104, -44}, {176, 52}});
    menuButton(engine, page.face, menu, "multipleNext_btn", &home::multipleNext_btn, "Start", primaryLook(),
               {{0.5f, 1}, {104, -44}, {176, 52}});
}

}  // namespace vantoro::home_pages
