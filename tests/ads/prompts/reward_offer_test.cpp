// The rewarded-video offer in the home and game scenes as they ship: the reward button follows the ad
// engine's flag, a completed video opens the claim prompt in the stored language, and a claim credits the
// stored total once, without ever wrapping it.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "platform/ui/widget.h"
#include "scenes/game_scene.h"
#include "scenes/home_scene.h"
#include "shell/home.h"

namespace vantoro::testing {
namespace {

// The ceiling at which a claim has to stop: with kMax - 10 stored, a reward of 50 leaves kMax, not
// a sum that has wrapped to a negative number.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The scene texts of the claim prompt, kept when the stored language is none of the nine.
constexpr std::string_view kSceneReceived = "You have received";
constexpr std::string_view kSceneHeading = "Rewards!";
constexpr std::string_view kSceneClaim = "Claim";
constexpr std::string_view kSceneNotSaved = "Could not save \u2014 try again";

class Offer {
public:
    // Registers the scenes before loading one, because loadScene takes them by name. "empty" holds
    // a single object and no offer, so a test can earn a reward or fill the settings before an
    // offer exists. With that scene, offer(), prompt() and coins() must wait for a later load().
    explicit Offer(const char* scene = "home") {
        // The game scene offers coins in a match against the device only.
        home::isSinglePlayer = true;
        rig.engine.registerScene("home", buildHomeScene);
        rig.engine.registerScene("game", buildGameScene);
        rig.engine.registerScene("empty", [](Engine& e) { e.createObject("nothing"); });
        load(scene);
    }

    // The frame run after the load is part of the contract: a reward that is already waiting is
    // taken in it, so callers may check the prompt straight after load().
    void load(const char* scene) {
        rig.engine.loadScene(scene);
        rig.step();
    }

    // Returns the first live object of that name, or null when there is none. Hidden objects are
    // found too: prompt() relies on that to look at the prompt before a reward has opened it.
    [[nodiscard]] GameObject* object(std::string_view name) const {
        for (GameObject* o : rig.engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Dereferences the lookup unchecked, so a scene holding the offer must be loaded first. The
    // same goes for prompt() and coins().
    [[nodiscard]] AdCoVideoAdCalling& offer() const {
        return *object("AdCoVideoAdCalling")->getComponent<AdCoVideoAdCalling>();
    }
    [[nodiscard]] GameObject& prompt() const { return *object("VideoAddCongoPrompt"); }
    // The path starts below the prompt. A missing object and an object without a label both give
    // "<no label>", so a wrong path fails as a readable text mismatch instead of a null
    // dereference.
    [[nodiscard]] std::string text(std::string_view path) const {
        const GameObject* o = prompt().findChild(path);
        return o && o->getComponent<UiLabel>() ? o->getComponent<UiLabel>()->text : "<no label>";
    }
    [[nodiscard]] std::string coins() const { return object("homeCoinsLbl")->getComponent<UiLabel>()->text; }

    // Stands in for a completed video: raises the engine's flag and runs one frame, in which an
    // offer in the scene takes it. The flag is static, so without an offer it stays up across
    // frames and scene loads.
    void earnReward() {
        AdEngine::startappReward = true;
        rig.step();
    }
    // Clicks through the input queue, so the control must be shown and lie where its rectangle
    // says. Move and down go into one frame, up into the next. The assertion returns from this
    // helper alone: the calling test goes on after a failed press.
    void press(const std::string& name) {
        GameObject* o = object(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
        const Vec2 at = o->getComponent<Widget>()->screenRect().centre();
        rig.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        rig.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        rig.step();
        rig.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        rig.step();
    }

    AdRig rig;
};

TEST(RewardOffer, ACompletedVideoOpensTheClaimPromptWithTheRewardOfTheScene) {
    struct Case {
        const char* scene;
        std::int32_t reward;
    };
    // A new Offer for each row, so neither the scene nor the amount of the home row can reach the
    // game row.
    for (const Case c : {Case{"home", 50}, Case{"game", 1}}) {
        SCOPED_TRACE(c.scene);
        Offer o(c.scene);
        EXPECT_FALSE(o.prompt().activeSelf()) << "hidden until a reward is due";
        o.earnReward();
        EXPECT_FALSE(AdEngine::startappReward) << "the reward is taken";
        EXPECT_TRUE(o.prompt().activeInHierarchy());
        EXPECT_EQ(o.offer().amountForVideo, c.reward);
        EXPECT_EQ(o.text("videoBg/videoAmount"), std::to_string(c.reward));
        EXPECT_TRUE(o.rig.engine.lastFrame().containsText(std::to_string(c.reward)));
    }
}

TEST(RewardOffer, ARewardEarnedWhereNoOfferRunsWaitsForTheNextOne) {
    Offer o("empty");
    o.earnReward();
    // Three more frames after the one in earnReward() show that the flag is not merely slow to be
    // taken but stays up while the scene has no offer.
    o.rig.step(3);
    EXPECT_TRUE(AdEngine::startappReward);
    // No step() is needed after this: the frame inside load() already lets the new offer take the
    // waiting reward and open its prompt.
    o.load("home");
    EXPECT_FALSE(AdEngine::startappReward);
    EXPECT_TRUE(o.prompt().activeInHierarchy());
    EXPECT_EQ(o.text("videoBg/videoAmount"), "50");
}

// Each row claims the home reward of 50 against a stored total, checks the sum, then claims again
// to see that nothing more is added.
TEST(RewardOffer, AClaimCreditsTheRewardOnceAndNeverWrapsTheTotal) {
    struct Case {
        const char* control;
        // A pointer to the handler lets one loop cover coins and gems, and lets the second claim
        // go round a button that is hidden by then.
        void (AdCoVideoAdCalling::*handler)();
        const char* key;
        // Without a value the key is not written at all, and the claim counts from zero: nothing
        // stored becomes 50.
        std::optional<int> stored;
        std::int32_t after;
    };
    // The totals near the limit cover three situations: kMax - 50 plus 50 lands exactly on kMax,
    // kMax - 10 would pass it by 40, and kMax has no room left. A negative total is added to as it
    // stands: -7 + 50 = 43.
    const Case cases[] = {
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = std::nullopt,
         .after = 50},
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = 120,
         .after = 170},
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = -7,
         .after = 43},
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = kMax - 50,
         .after = kMax},
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = kMax - 10,
         .after = kMax},
        {.control = "videoOkyBtn",
         .handler = &AdCoVideoAdCalling::videoOkyBtn,
         .key = "Total_money",
         .stored = kMax,
         .after = kMax},
        {.control = "videoOkyBtn1",
         .handler = &AdCoVideoAdCalling::videoOkyBtn1,
         .key = "Total_gem",
         .stored = std::nullopt,
         .after = 50},
        {.control = "videoOkyBtn1",
         .handler = &AdCoVideoAdCalling::videoOkyBtn1,
         .key = "Total_gem",
         .stored = kMax - 1,
         .after = kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " from " + (c.stored ? std::to_string(*c.stored) : "nothing"));
        Offer o;
        // Written after the home scene has loaded with nothing stored. A result of 170 from 120
        // therefore shows that the total was read from the store after the load and not remembered
        // from it.
        if (c.stored) o.rig.settings.setInt(c.key, *c.stored);
        o.earnReward();
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (std::string_view(c.control) == "videoOkyBtn") {
            o.press(c.control);
            EXPECT_EQ(o.coins(), std::to_string(c.after)) << "the home scene shows the stored total";
        } else {
            // The shipped prompts claim coins; gems are claimed by a control bound to the other handler.
            (o.offer().*c.handler)();
        }
        EXPECT_EQ(o.rig.settings.getInt(c.key), c.after);
        EXPECT_FALSE(o.prompt().activeInHierarchy());
        // The amount is back at zero after the claim, so the call below finds no reward left to
        // credit.
        EXPECT_EQ(o.offer().amountForVideo, 0);

        (o.offer().*c.handler)();
        // The rows that end at kMax cannot reveal a double credit, as the total has no room to
        // grow. The others can: a second credit would turn 170 into 220.
        EXPECT_EQ(o.rig.settings.getInt(c.key), c.after) << "a second press credits nothing";
    }
}

TEST(RewardOffer, TheCoinTotalOfTheSceneStartsFromTheStore) {
    for (const char* scene : {"home", "game"}) {
        SCOPED_TRACE(scene);
        // Starts in the scene without an offer so that the total is stored before the scene under
        // test is built. The label then has to get 1234 from the store during the load and its one
        // frame.
        Offer o("empty");
        o.rig.settings.setInt("Total_money", 1234);
        o.load(scene);
        EXPECT_EQ(o.coins(), "1234");
    }
}

TEST(RewardOffer, TheClaimPromptSpeaksTheStoredLanguageAndKeepsItsOwnTextsForAnyOtherValue) {
    struct Case {
        // No value means that the key is absent, which is a different case from the row that
        // stores an empty string.
        std::optional<std::string> stored;
        std::string_view received;
        std::string_view heading;
        std::string_view claim;
        std::string_view notSaved;
    };
    // Written with escapes so that a decomposed accent or a half-width mark cannot pass for the right one.
    const Case cases[] = {
        {"english", "You have received", "Rewards!", "Claim", "Could not save \u2014 try again"},
        {"france", "Vous avez re\u00e7u", "R\u00e9compenses !", "R\u00e9cup\u00e9rer",
         "Enregistrement impossible \u2014 r\u00e9essayez"},
        {"russian", "\u0412\u044b \u043f\u043e\u043b\u0443\u0447\u0438\u043b\u0438",
         "\u041d\u0430\u0433\u0440\u0430\u0434\u044b!", "\u0417\u0430\u0431\u0440\u0430\u0442\u044c",
         "\u041d\u0435 \u0443\u0434\u0430\u043b\u043e\u0441\u044c "
         "\u0441\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c \u2014 "
         "\u043f\u043e\u043f\u0440\u043e\u0431\u0443\u0439\u0442\u0435 \u0441\u043d\u043e\u0432\u0430"},
        {"japenese", "\u53d7\u3051\u53d6\u308a\u307e\u3057\u305f", "\u5831\u916c\uff01", "\u53d7\u3051\u53d6\u308b",
         "\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f \u2014 "
         "\u3082\u3046\u4e00\u5ea6\u304a\u8a66\u3057\u304f\u3060\u3055\u3044"},
        {"portuguese", "Voc\u00ea recebeu", "Recompensas!", "Resgatar",
         "N\u00e3o foi poss\u00edvel salvar \u2014 tente novamente"},
        {"italian", "Hai ricevuto", "Ricompense!", "Riscuoti", "Impossibile salvare \u2014 riprova"},
        {"korean", "\ubc1b\uc558\uc2b5\ub2c8\ub2e4", "\ubcf4\uc0c1!", "\ubc1b\uae30",
         "\uc800\uc7a5\ud558\uc9c0 \ubabb\ud588\uc2b5\ub2c8\ub2e4 \u2014 \ub2e4\uc2dc \uc2dc\ub3c4\ud558\uc138\uc694"},
        {"german", "Du hast erhalten", "Belohnung!", "Abholen", "Speichern fehlgeschlagen \u2014 erneut versuchen"},
        {"spanish", "Has recibido", "\u00a1Recompensas!", "Recoger",
         "No se pudo guardar \u2014 int\u00e9ntalo de nuevo"},
        // Anything else leaves the scene's texts.
        {std::nullopt, kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {"", kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {"French", kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {"Japenese", kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {"japanese", kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {"german ", kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {std::string("korean\0x", 8), kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
        {std::string(100000, '\xff'), kSceneReceived, kSceneHeading, kSceneClaim, kSceneNotSaved},
    };
    // Language keys match exactly: a capital, a trailing space or the spelling "japanese" leaves
    // the scene's texts. The "korean" row with a length of 8 keeps its NUL and the x behind it, so
    // a comparison that stopped at the NUL would wrongly accept it. The row of 100000 bytes 0xff
    // is neither a key nor valid UTF-8.
    for (const Case& c : cases) {
        // Twenty bytes identify the row and keep the 100000-byte value out of the failure output.
        SCOPED_TRACE(c.stored ? c.stored->substr(0, 20) : "<none>");
        Offer o;
        // The language is stored after the scene was built but before the reward, so the prompt
        // has to pick it up no earlier than that.
        if (c.stored) o.rig.settings.setString("language_select", *c.stored);
        o.earnReward();
        EXPECT_EQ(o.text("videoBg/lbl_2"), c.received);
        EXPECT_EQ(o.text("videoBg/lbl"), c.heading);
        EXPECT_EQ(o.text("videoBg/okBtn/Label"), c.claim);
        EXPECT_EQ(o.text("videoBg/notSavedLbl"), c.notSaved) << "ready for a claim that cannot be saved";
        EXPECT_TRUE(o.rig.engine.lastFrame().containsText(c.heading)) << "drawn";
    }
    Offer o;
    // The same key holding an integer: the prompt has to open with its own texts instead of
    // failing on the type.
    o.rig.settings.setInt("language_select", 1);
    o.earnReward();
    EXPECT_EQ(o.text("videoBg/lbl"), kSceneHeading) << "a number is no language";
}

// A reward button and, where the case asks, a second one, on an offer of their own.
struct Buttons {
    // None leaves the second reference as the component made it, Shown points it at a live object,
    // and Destroyed points it at an object that no longer exists.
    enum class Second { None, Shown, Destroyed };

    explicit Buttons(Second second) {
        GameObject& holder = rig.engine.createObject("offer");
        offer = &holder.addComponent<AdCoVideoAdCalling>();
        first = &rig.engine.createObject("first", nullptr, false);
        // The component holds the button by serial number, not by pointer, which is what lets the
        // Destroyed case keep a reference after its object is gone.
        offer->AdCoButton = ObjectRef{first->serial()};
        if (second == Second::None) return;
        exit = &rig.engine.createObject("second", nullptr, false);
        offer->AdCoButton_exit = ObjectRef{exit->serial()};
        if (second != Second::Destroyed) return;
        rig.engine.destroyImmediate(*exit);
        // Only the fixture's raw pointer is cleared. The offer still holds the dead serial, and
        // that is the state under test; the null tells the test to skip the checks on the second
        // button.
        exit = nullptr;
    }

    AdRig rig;
    AdCoVideoAdCalling* offer = nullptr;
    GameObject* first = nullptr;
    GameObject* exit = nullptr;
};

TEST(RewardOffer, TheRewardButtonsFollowTheEnginesFlagEveryFrame) {
    for (const auto second : {Buttons::Second::None, Buttons::Second::Shown, Buttons::Second::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(second));
        Buttons b(second);
        // The flag is static and outlives each Buttons, so every round sets it before its first
        // frame.
        AdCoVideoAdCalling::is_reward_btn = false;
        b.rig.step();
        EXPECT_FALSE(b.first->activeSelf());
        AdCoVideoAdCalling::is_reward_btn = true;
        b.rig.step();
        EXPECT_TRUE(b.first->activeSelf());
        // With Destroyed there is no second button to check. That round shows that the frame gets
        // past the dead reference and the first button still follows the flag.
        if (b.exit) {
            EXPECT_TRUE(b.exit->activeSelf());
        }
        AdCoVideoAdCalling::is_reward_btn = false;
        b.rig.step();
        EXPECT_FALSE(b.first->activeSelf());
        if (b.exit) {
            EXPECT_FALSE(b.exit->activeSelf());
        }
    }
}

TEST(RewardOffer, TheRewardButtonAsksTheAdEngineForAVideo) {
    Offer o;
    EXPECT_FALSE(o.object("AdCoButton")->activeSelf()) << "no ad engine has run yet";
    // Asking for a video without an ad engine has to return quietly; no expectation follows
    // because getting past the call is the check.
    o.offer().onVideoAddCalling();

    AdEngine& ads = o.rig.create();
    o.rig.engine.keepAcrossLoads(ads.gameObject());
    // With two frames it does not matter whether the ad engine or the offer runs first within a
    // frame: the flag raised in one is seen by the next at the latest.
    o.rig.step(2);
    ASSERT_TRUE(o.object("AdCoButton")->activeInHierarchy()) << "the engine's step raised the flag";
    Counter loading;
    Counter sorry;
    // The events are static while the counters are locals, so both are unsubscribed at the end of
    // the test. The assertion above comes before the subscriptions, so its early return leaves
    // none behind.
    AdEngine::OnLoadingAd.subscribe({loading, &Counter::hit});
    AdEngine::OnSorryPrompt.subscribe({sorry, &Counter::hit});
    o.press("AdCoButton");
    EXPECT_EQ(loading.calls, 1);
    // The same button now leads to the other event: with the network down, sorry goes to 1 and
    // loading stays at 1.
    o.rig.device.facts.reachable = false;
    o.press("AdCoButton");
    EXPECT_EQ(sorry.calls, 1);
    EXPECT_EQ(loading.calls, 1);
    AdEngine::OnLoadingAd.unsubscribe({loading, &Counter::hit});
    AdEngine::OnSorryPrompt.unsubscribe({sorry, &Counter::hit});
}

}  // namespace
}  // namespace vantoro::testing
