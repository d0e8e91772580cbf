/*
 * Builds a holder object with the AdLoading component and, under it, two loading cards, which
 * differ in their texts and close handler, and an apology card. The order matters: the painters
 * look up AdLoading on the prompt's parent, and the loading ones also LoadingAd on the prompt
 * itself, so both must be there before a prompt is painted. Painters give a widget its landscape
 * place first, then its portrait and compact ones; a widget without those keeps the landscape
 * place everywhere.
 */
#include "scenes/ad_prompts.h"

#include "ads/prompts/ad_loading.h"
#include "ads/prompts/delayed_close.h"
#include "ads/prompts/loading_ad.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"
#include "scenes/ad_layout.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using ad_layout::arrange;
using ad_layout::OtherPlaces;

// Each card in the landscape, portrait and compact designs; compact cards keep below the banner strip and
// portrait ones within the narrow screen, their texts going over two lines where one would not fit.
constexpr Vec2 kLoadingCard{460, 236};
constexpr Vec2 kLoadingCardPortrait{328, 250};
constexpr Vec2 kSorryCard{480, 250};
// Taller than the landscape card by 50, since each of its three texts may take two lines here.
constexpr Vec2 kSorryCardPortrait{328, 300};
constexpr Vec2 kSorryCardCompact{480, 240};
constexpr Vec2 kBar{340, 20};
// As high as the landscape bar, because the sprites' corner radius is set once, at half that
// height, for every arrangement.
constexpr Vec2 kBarPortrait{280, 20};

constexpr Vec2 kClose{44, 44};
// Large enough for a finger on the smallest phones, whose design pixels are the smallest.
constexpr Vec2 kCloseSmall{52, 52};

struct LoadingTexts {
    const char* title;
    const char* line;
    // The close control's name, after the handler of AdLoading that hides this prompt, which it calls.
    const char* close;
    void (AdLoading::*hide)();
};

// Put away by the player if nothing else closes it: the control comes up a few seconds after the card, in
// its top corner, clear of the pieces and above the longest titles.
void closeControl(Engine& engine, GameObject& prompt, GameObject& face, const LoadingTexts& texts) {
    auto& close = button(engine, face, texts.close, "\u00d7",
                         {palette::theme().quietButton, palette::theme().ink, 30, kClose.x / 2},
                         {{1, 0}, {-30, 30}, kClose}, bind(*prompt.parent()->getComponent<AdLoading>(), texts.hide));
    // Spans 6 to 58 design pixels below the face's top, so the portrait title, whose box starts at
    // 84 - 17 = 67, stays clear of it.
    const Place small{{1, 0}, {-32, 32}, kCloseSmall};
    arrange(close, {small, small, 32, 32});
    close.description = texts::tr("Close");
    // Sits on the prompt and points at the control, so it does not depend on the control's own
    // object being shown.
    prompt.addComponent<DelayedClose>().control = &close.gameObject();
}

// A card with a title, one line, the bar and percentage that the prompt's animation fills, and a close.
void paintLoading(Engine& engine, GameObject& prompt, const LoadingTexts& texts) {
    const Card sheet = card(engine, prompt.name() + "_card", kLoadingCard, {.parent = &prompt});
    ad_layout::arrangeCard(sheet, kLoadingCardPortrait, kLoadingCard);
    // Centres fall at -36, -12, 12 and 36 from the middle, so the 16-wide discs stand 8 apart in a
    // centred row.
    for (int i = 0; i < 4; ++i) {
        disc(engine, sheet.face, "loading_piece", i % 2 == 0 ? palette::theme().pieceRed : palette::theme().pieceBlue,
             {{0.5f, 0}, {(static_cast<float>(i) - 1.5f) * 24, 30}, {16, 16}});
    }
    // The last number is the portrait text size; the compact one is left out and so 0, which keeps
    // 28.
    arrange(label(engine, sheet.face, "loading_title", texts.title, 28, palette::theme().ink,
                  {{0.5f, 0}, {0, 68}, {420, 40}}),
            {{{0.5f, 0}, {0, 84}, {296, 34}}, {{0.5f, 0}, {0, 76}, {420, 40}}, 24});
    // Broken in two in portrait, its lines centre at 126 - 11 = 115 and 126 + 11 = 137, between
    // the title's end at 101 and the bar's top at 164.
    arrange(ad_layout::twoLineLabel(engine, sheet.face, "loading_text", texts.line, 18, palette::theme().softInk,
                                    {{0.5f, 0}, {0, 104}, {420, 28}}, 22),
            {{{0.5f, 0}, {0, 126}, {296, 26}}, {{0.5f, 0}, {0, 110}, {420, 28}}, 17});

    // Shared by the track and the fill, which must coincide; their landscape place is written out
    // in both calls below and has to be changed in both.
    const OtherPlaces barPlaces{{{0.5f, 0}, {0, 174}, kBarPortrait}, {{0.5f, 0}, {0, 154}, kBar}};
    arrange(sprite(engine, sheet.face, "loading_track", palette::theme().progressTrack(), kBar.y / 2,
                   {{0.5f, 0}, {0, 150}, kBar}),
            barPlaces);
    auto& bar = arrange(
        sprite(engine, sheet.face, "loading", palette::theme().progressFill(), kBar.y / 2, {{0.5f, 0}, {0, 150}, kBar}),
        barPlaces);
    // A sprite starts full, at 1; empty agrees with the 0% below until the animation fills both.
    bar.fillAmount = 0;
    auto& percent = arrange(
        label(engine, sheet.face, "PERCENTAGE", "0%", 20, palette::theme().ink, {{0.5f, 0}, {0, 190}, {200, 30}}),
        {{{0.5f, 0}, {0, 212}, {200, 30}}, {{0.5f, 0}, {0, 194}, {200, 30}}});

    auto* animation = prompt.getComponent<LoadingAd>();
    animation->loading = &bar;
    animation->PERCENTAGE = &percent;
    closeControl(engine, prompt, sheet.face, texts);
}

void paintVideoLoading(Engine& engine, GameObject& prompt) {
    paintLoading(
        engine, prompt,
        {"Loading your video\u2026", "Your reward is on its way.", "DisableAdPrompt", &AdLoading::DisableAdPrompt});
}

void paintInterstitialLoading(Engine& engine, GameObject& prompt) {
    paintLoading(engine, prompt,
                 {"One moment, please\u2026", "A short ad is on its way.", "DisableInterAdPrompt",
                  &AdLoading::DisableInterAdPrompt});
}

void paintSorry(Engine& engine, GameObject& prompt) {
    const Card sheet = card(engine, "SorryPrompt_card", kSorryCard, {.parent = &prompt});
    ad_layout::arrangeCard(sheet, kSorryCardPortrait, kSorryCardCompact);
    // Centred on the card's top edge, so half of it, 32 design pixels, stands above the card, or
    // 28 in compact.
    UiSprite& badge = disc(engine, sheet.face, "sorry_badge", palette::theme().pieceRed, {{0.5f, 0}, {0, 0}, {64, 64}});
    arrange(badge, {{{0.5f, 0}, {0, 0}, {64, 64}}, {{0.5f, 0}, {0, 0}, {56, 56}}});
    arrange(label(engine, badge.gameObject(), "sorry_mark", "!", 38, palette::theme().buttonText,
                  {{0.5f, 0.5f}, {0, 0}, {64, 64}}),
            {{{0.5f, 0.5f}, {0, 0}, {64, 64}}, {{0.5f, 0.5f}, {0, 0}, {56, 56}}, 0, 34});
    arrange(ad_layout::twoLineLabel(engine, sheet.face, "sorry_title", "No video right now", 28, palette::theme().ink,
                                    {{0.5f, 0}, {0, 62}, {440, 40}}, 28),
            {{{0.5f, 0}, {0, 64}, {296, 36}}, {{0.5f, 0}, {0, 50}, {440, 36}}, 24, 26});
    arrange(ad_layout::twoLineLabel(engine, sheet.face, "sorry_text", "We couldn't find a video for you.", 18,
                                    palette::theme().softInk, {{0.5f, 0}, {0, 104}, {440, 26}}, 22),
            {{{0.5f, 0}, {0, 118}, {296, 26}}, {{0.5f, 0}, {0, 88}, {440, 26}}, 17, 17});
    arrange(ad_layout::twoLineLabel(engine, sheet.face, "sorry_text", "Check your connection and try again later.", 18,
                                    palette::theme().softInk, {{0.5f, 0}, {0, 130}, {440, 26}}, 22),
            {{{0.5f, 0}, {0, 168}, {296, 26}}, {{0.5f, 0}, {0, 114}, {440, 26}}, 17, 17});

    auto& ok = button(
        engine, sheet.face, "SorryOk", "OK", {palette::theme().playAgain, palette::theme().buttonText, 24, 18},
        {{0.5f, 1}, {0, -46}, {180, 54}}, bind(*prompt.parent()->getComponent<AdLoading>(), &AdLoading::SorryOk));
    // Anchored to the card's bottom edge, so it follows the card's height: its centre is at 250 -
    // 46 = 204 in landscape and 300 - 44 = 256 in portrait.
    arrange(ok, {{{0.5f, 1}, {0, -44}, {180, 54}}, {{0.5f, 1}, {0, -40}, {200, 56}}});
}

using Paint = void (*)(Engine&, GameObject& prompt);

// `animated` must be true for a painter that goes through paintLoading, which fills in the
// LoadingAd added here.
GameObject& prompt(Engine& engine, GameObject& holder, const char* name, Paint paint, bool animated) {
    GameObject& object = engine.createObject(name, &holder, false);
    if (animated) object.addComponent<LoadingAd>();
    paint(engine, object);
    return object;
}

}  // namespace

void buildAdLoading(Engine& engine) {
    GameObject& holder = engine.createObject("AdLoading");
    auto& loading = holder.addComponent<AdLoading>();
    loading.LoadingPrompt = refTo(prompt(engine, holder, "LoadingPrompt", paintVideoLoading, true));
    loading.InterLoadingPrompt = refTo(prompt(engine, holder, "InterLoadingPrompt", paintInterstitialLoading, true));
    loading.SorryPrompt = refTo(prompt(engine, holder, "SorryPrompt", paintSorry, false));
}

}  // namespace vantoro
