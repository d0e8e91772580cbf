#include "shell/tessera_engine.h"

#include <filesystem>

#include <spdlog/spdlog.h>

#include "common/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "shell/activity_contract.h"

namespace vantoro {

const GuiSkin* tessera_engine::ads_skin = nullptr;
std::string tessera_engine::AppID;
bool tessera_engine::is_active_menu = false;
bool tessera_engine::is_show_prompt = false;

namespace {

constexpr std::string_view kSkinName = "New GUISkin";
constexpr std::string_view kPrivacyKey = preferences::kPrivacyConsent;
constexpr int kConsentPending = 1;
constexpr int kConsentGiven = 0;
constexpr double kSplashDelaySeconds = 1.0;

// The skin library answers every name with a skin, so a file that is not there is told apart here: the
// prompt then keeps the platform's default look.
const GuiSkin* loadPromptSkin(Engine& engine) {
    const std::filesystem::path file =
        std::filesystem::path(engine.assetsDir()) / "skins" / (std::string(kSkinName) + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        spdlog::warn("GUI skin {} is missing; the exit prompt is drawn with the default skin", file.string());
        return nullptr;
    }
    return engine.skins().load(kSkinName);
}

// A stored flag counts only when it holds exactly 1.
bool storedFlagSet(const Settings& settings, std::string_view key) { return settings.getInt(key, 0) == 1; }

}  // namespace

void tessera_engine::onCreate() { engine().keepAcrossLoads(gameObject()); }

void tessera_engine::onStart() {
    ads_skin = loadPromptSkin(engine());
    AppID = "1113";
    is_login = askActivityBool(engine().java(), "isLogin").value_or(false);
    if (!is_login) callActivity(engine().java(), "onSignInButtonClicked");

    Settings& settings = engine().settings();
    if (!settings.hasKey(kPrivacyKey)) settings.setInt(kPrivacyKey, kConsentPending);
    if (storedFlagSet(settings, kPrivacyKey)) {
        showConsentPrompt(true);
    } else {
        showConsentPrompt(false);
        engine().loadScene("home");
    }
    startTask(Hide(), "Hide");
}

void tessera_engine::accept_privacy() {
    engine().settings().setInt(kPrivacyKey, kConsentGiven);
    showConsentPrompt(false);
    engine().loadScene("home");
    startTask(Hide(), "Hide");
}

Task tessera_engine::Hide() {
    co_await waitSeconds(kSplashDelaySeconds);
    callActivity(engine().java(), "hideSplashView");
    if (splashCover) splashCover->setActive(false);
    // Also ends a second run still waiting: the splash is down by now, one request is enough.
    stopTask("Hide");
}

void tessera_engine::showConsentPrompt(bool shown) {
    if (!privacy_policy_prompt) {
        spdlog::error("tessera_engine on '{}' has no consent prompt to {}", gameObject().name(),
                      shown ? "show" : "hide");
        return;
    }
    privacy_policy_prompt->setActive(shown);
}

}  // namespace vantoro
