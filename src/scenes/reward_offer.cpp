#include "scenes/reward_offer.h"

#include <string>

#include "ads/prompts/ad_co_video_ad_calling.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/ad_layout.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using ad_layout::arrange;
using ad_layout::OtherPlaces;

constexpr Vec2 kButton{200, 52};
constexpr Vec2 kCounter{164, 48};
// The claim card in the landscape, portrait and compact designs: compact keeps it, and the coin on its top
// edge, between the screen's top and the banner strip.
constexpr Vec2 kClaimCard{480, 316};
constexpr Vec2 kClaimCardPortrait{328, 330};
constexpr Vec2 kClaimCardCompact{480, 248};
constexpr Vec2 kClaimButton{240, 58};
constexpr Vec2 kClaimButtonCompact{220, 54};

// A coin made by scene_builders::coin, at a diameter of its own on a compact screen: its face, shine and
// mark keep their proportions.
void sizeCoinInCompact(GameObject& coin, const Place& at) {
    auto& rim = *coin.getComponent<Widget>();
    const float ratio = at.size.x / rim.size.x;
    inCompact(rim, at);
    for (GameObject* part : coin.children()) {
        auto& w = *part->getComponent<Widget>();
        inCompact(w, {w.anchor, {w.offset.x * ratio, w.offset.y * ratio}, {w.size.x * ratio, w.size.y * ratio}});
        if (auto* mark = dynamic_cast<UiLabel*>(&w)) mark->compact->fontSize = mark->fontSize * ratio;
    }
}

// Hands the frame's back key to the offer before anything else in the scene updates: it stands on the
// scene's first object, the camera, so a page or a match under an open claim prompt never sees the key.
class ClaimPromptBackKey : public ComponentBase<ClaimPromptBackKey> {
public:
    ObjectRef offer;

protected:
    void onUpdate() override {
        const GameObject* object = engine().resolve(offer);
        if (auto* calling = object ? object->getComponent<AdCoVideoAdCalling>() : nullptr) calling->takeBackKey();
    }
};

}  // namespace

AdCoVideoAdCalling& rewardOffer(Engine& engine) {
    return engine.createObject("AdCoVideoAdCalling").addComponent<AdCoVideoAdCalling>();
}

GameObject& rewardButton(Engine& engine, GameObject& parent, AdCoVideoAdCalling& offer, Vec2 anchor, Vec2 offset) {
    // Shown only once the ad engine's first step says a video can be asked for.
    GameObject& object = engine.createObject("AdCoButton", &parent, false);
    auto& button = place(object.addComponent<UiButton>(), {anchor, offset, kButton});
    button.color = palette::theme().rewardButton();
    button.onClick = {bind(offer, &AdCoVideoAdCalling::onVideoAddCalling)};

    UiSprite& play = disc(engine, object, "reward_play", palette::theme().button, {{0, 0.5f}, {30, 0}, {36, 36}});
    label(engine, play.gameObject(), "reward_play_mark", "\u25B6", 16, palette::theme().buttonText,
          {{0.5f, 0.5f}, {2, 0}, {36, 36}});
    UiLabel& caption = label(engine, object, "reward_caption", "Free coins", 22, palette::theme().rewardButtonText(),
                             fromLeft(60, {128, 40}), Align::Start);
    auto& layout = object.addComponent<ad_layout::PillLayout>();
    layout.pill = &button;
    layout.icon = &play;
    layout.caption = &caption;
    layout.iconShift = 4;
    layout.captionGap = 8;
    layout.captionEnd = 12;
    layout.fontPerHeight = 22 / kButton.y;
    offer.AdCoButton = refTo(object);
    return object;
}

GameObject& coinTotal(Engine& engine, GameObject& parent, AdCoVideoAdCalling& offer, Vec2 anchor, Vec2 offset) {
    auto& pill =
        sprite(engine, parent, "coin_total", palette::theme().coinCounter, kCounter.y / 2, {anchor, offset, kCounter});
    GameObject& object = pill.gameObject();
    GameObject& icon = coin(engine, object, "coin_total_icon", {0, 0.5f}, {kCounter.y / 2, 0}, 36);
    const int total = engine.settings().getInt("Total_money");
    UiLabel& amount = label(engine, object, "homeCoinsLbl", std::to_string(total), 22, palette::theme().ink,
                            fromLeft(kCounter.y + 4, {108, 36}), Align::Start);
    auto& layout = object.addComponent<ad_layout::PillLayout>();
    layout.pill = &pill;
    layout.icon = icon.getComponent<Widget>();
    layout.caption = &amount;
    layout.fontPerHeight = 22 / kCounter.y;
    layout.shrinkToFit = true;
    offer.homeCoinsLbl = refTo(amount.gameObject());
    return object;
}

GameObject& claimPrompt(Engine& engine, AdCoVideoAdCalling& offer) {
    const Card sheet = card(engine, "VideoAddCongoPrompt", kClaimCard, {.face = "videoBg"});
    ad_layout::arrangeCard(sheet, kClaimCardPortrait, kClaimCardCompact);
    GameObject& bg = sheet.face;
    GameObject& bigCoin = coin(engine, bg, "videoCoin", {0.5f, 0}, {0, 0}, 84);
    sizeCoinInCompact(bigCoin, {{0.5f, 0}, {0, 0}, {56, 56}});
    arrange(
        label(engine, bg, "lbl_2", "You have received", 22, palette::theme().softInk, {{0.5f, 0}, {0, 70}, {440, 32}}),
        {{{0.5f, 0}, {0, 72}, {296, 32}}, {{0.5f, 0}, {0, 44}, {440, 28}}, 0, 20});
    GameObject& amountCoin = coin(engine, bg, "videoAmountCoin", {0.5f, 0}, {-30, 120}, 40);
    inPortrait(*amountCoin.getComponent<Widget>(), {{0.5f, 0}, {-30, 124}, {40, 40}});
    sizeCoinInCompact(amountCoin, {{0.5f, 0}, {-28, 82}, {36, 36}});
    arrange(label(engine, bg, "videoAmount", "0", 44, palette::theme().ink, {{0.5f, 0}, {56, 120}, {120, 52}},
                  Align::Start),
            {{{0.5f, 0}, {56, 124}, {120, 52}}, {{0.5f, 0}, {50, 82}, {110, 44}}, 0, 38});
    arrange(label(engine, bg, "lbl", "Rewards!", 34, palette::theme().ink, {{0.5f, 0}, {0, 176}, {440, 46}}),
            {{{0.5f, 0}, {0, 182}, {296, 46}}, {{0.5f, 0}, {0, 122}, {440, 40}}, 0, 30});
    // Shown only while a claim could not be saved, between the heading and the claim control.
    arrange(ad_layout::twoLineLabel(engine, bg, "notSavedLbl", "Could not save — try again", 18,
                                    palette::theme().pieceRed, {{0.5f, 0}, {0, 216}, {440, 26}}, 20),
            {{{0.5f, 0}, {0, 228}, {296, 24}}, {{0.5f, 0}, {0, 152}, {440, 22}}, 16, 16})
        .gameObject()
        .setActive(false);

    // The box holds the claim control and, over it, its caption: the caption keeps its path under "okBtn"
    // while the control is named after its handler.
    const OtherPlaces boxPlaces{{{0.5f, 1}, {0, -44}, kClaimButton}, {{0.5f, 1}, {0, -36}, kClaimButtonCompact}};
    const OtherPlaces fill{{{0.5f, 0.5f}, {0, 0}, kClaimButton}, {{0.5f, 0.5f}, {0, 0}, kClaimButtonCompact}};
    auto& box =
        arrange(sprite(engine, bg, "okBtn", Color{0, 0, 0, 0}, 0, {{0.5f, 1}, {0, -54}, kClaimButton}), boxPlaces);
    auto& claim =
        arrange(widget<UiButton>(engine, box.gameObject(), "videoOkyBtn", {{0.5f, 0.5f}, {0, 0}, kClaimButton}), fill);
    claim.color = palette::theme().playAgain;
    claim.cornerRadius = 20;
    claim.onClick = {bind(offer, &AdCoVideoAdCalling::videoOkyBtn)};
    arrange(label(engine, box.gameObject(), "Label", "Claim", 26, palette::theme().buttonText,
                  {{0.5f, 0.5f}, {0, 0}, kClaimButton}),
            {fill.portrait, fill.compact, 0, 24});

    offer.VideoAddCongoPrompt = refTo(sheet.root);
    GameObject* first = engine.find("Main Camera");
    (first ? *first : offer.gameObject()).addComponent<ClaimPromptBackKey>().offer = refTo(offer.gameObject());
    return sheet.root;
}

}  // namespace vantoro
