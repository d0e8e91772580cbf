#include "scenes/reward_offer.h"

#include <string>

#include "ads/prompts/ad_co_video_ad_calling.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"

namespace vantoro {

namespace {

using namespace scene_builders;

constexpr Vec2 kButton{200, 52};
constexpr Vec2 kCounter{164, 48};
constexpr Vec2 kClaimCard{480, 316};
constexpr Vec2 kClaimButton{240, 58};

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
    button.cornerRadius = kButton.y / 2;
    button.onClick = {bind(offer, &AdCoVideoAdCalling::onVideoAddCalling)};

    UiSprite& play = disc(engine, object, "reward_play", palette::theme().button, {{0, 0.5f}, {30, 0}, {36, 36}});
    label(engine, play.gameObject(), "reward_play_mark", "\u25B6", 16, palette::theme().buttonText,
          {{0.5f, 0.5f}, {2, 0}, {36, 36}});
    label(engine, object, "reward_caption", "Free coins", 22, palette::theme().rewardButtonText(),
          fromLeft(60, {128, 40}), Align::Start);
    offer.AdCoButton = refTo(object);
    return object;
}

GameObject& coinTotal(Engine& engine, GameObject& parent, AdCoVideoAdCalling& offer, Vec2 anchor, Vec2 offset) {
    GameObject& object =
        sprite(engine, parent, "coin_total", palette::theme().coinCounter, kCounter.y / 2, {anchor, offset, kCounter})
            .gameObject();
    coin(engine, object, "coin_total_icon", {0, 0.5f}, {kCounter.y / 2, 0}, 36);
    const int total = engine.settings().getInt("Total_money");
    UiLabel& amount = label(engine, object, "homeCoinsLbl", std::to_string(total), 22, palette::theme().ink,
                            fromLeft(kCounter.y + 4, {108, 36}), Align::Start);
    offer.homeCoinsLbl = refTo(amount.gameObject());
    return object;
}

GameObject& claimPrompt(Engine& engine, AdCoVideoAdCalling& offer) {
    const Card sheet = card(engine, "VideoAddCongoPrompt", kClaimCard, {.face = "videoBg"});
    GameObject& bg = sheet.face;
    coin(engine, bg, "videoCoin", {0.5f, 0}, {0, 0}, 84);
    label(engine, bg, "lbl_2", "You have received", 22, palette::theme().softInk, {{0.5f, 0}, {0, 70}, {440, 32}});
    coin(engine, bg, "videoAmountCoin", {0.5f, 0}, {-30, 120}, 40);
    label(engine, bg, "videoAmount", "0", 44, palette::theme().ink, {{0.5f, 0}, {56, 120}, {120, 52}}, Align::Start);
    label(engine, bg, "lbl", "Rewards!", 34, palette::theme().ink, {{0.5f, 0}, {0, 176}, {440, 46}});
    // Shown only while a claim could not be saved, between the heading and the claim control.
    label(engine, bg, "notSavedLbl", "Could not save — try again", 18, palette::theme().pieceRed,
          {{0.5f, 0}, {0, 216}, {440, 26}})
        .gameObject()
        .setActive(false);

    // The box holds the claim control and, over it, its caption: the caption keeps its path under "okBtn"
    // while the control is named after its handler.
    auto& box = sprite(engine, bg, "okBtn", Color{0, 0, 0, 0}, 0, {{0.5f, 1}, {0, -54}, kClaimButton});
    auto& claim = widget<UiButton>(engine, box.gameObject(), "videoOkyBtn", {{0.5f, 0.5f}, {0, 0}, kClaimButton});
    claim.color = palette::theme().playAgain;
    claim.cornerRadius = 20;
    claim.onClick = {bind(offer, &AdCoVideoAdCalling::videoOkyBtn)};
    label(engine, box.gameObject(), "Label", "Claim", 26, palette::theme().buttonText,
          {{0.5f, 0.5f}, {0, 0}, kClaimButton});

    offer.VideoAddCongoPrompt = refTo(sheet.root);
    GameObject* first = engine.find("Main Camera");
    (first ? *first : offer.gameObject()).addComponent<ClaimPromptBackKey>().offer = refTo(offer.gameObject());
    return sheet.root;
}

}  // namespace vantoro
