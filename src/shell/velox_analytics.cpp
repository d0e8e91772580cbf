/*
 * Turns game moments into analytics events: each sender fills a parameter list and hands it to the
 * engine's analytics service under a fixed event name. onStart publishes the component in the
 * shared instance pointer, hooks the scene-loaded signal and logs the game start. From then on
 * scene changes are sent from that signal, while level outcomes and ad steps are sent when a
 * caller goes through the component.
 */
#include "shell/velox_analytics.h"

#include "platform/analytics/analytics.h"
#include "platform/engine/engine.h"
#include "shell/settings_panel.h"

namespace vantoro {

Velox_Analytics* Velox_Analytics::instance = nullptr;

namespace {

// Read when the parameter is added, as the events report the moment they were sent.
float timeElapsed(const Engine& engine) { return engine.timeSinceSceneLoad(); }

}  // namespace

void Velox_Analytics::onStart() {
    instance = this;
    // The engine reference is taken now and captured alone; capturing this would tie the callback
    // to the component's lifetime.
    engine().onSceneLoaded([&engine = engine()](const std::string& scene) { OnSceneLoaded(engine, scene); });
    engine().analytics().logGameStart();
    engine().analytics().setPerformanceReporting(true);
}

void Velox_Analytics::onDestroy() {
    // With two components started A then B, the pointer holds B, so destroying A must leave it
    // alone.
    if (instance == this) instance = nullptr;
}

// A menu built again in a new language or theme is the page the player was on, so no scene change.
void Velox_Analytics::OnSceneLoaded(Engine& engine, const std::string& scene) {
    if (!SettingsPanel::reopenAfterRebuild) Scene_Change(engine, scene);
}

void Velox_Analytics::Scene_Change(Engine& engine, const std::string& scene_name) {
    AnalyticsParams params;
    params.add("Scene Name", scene_name);
    params.add("time_elapsed", timeElapsed(engine));
    engine.analytics().logEvent("Scene Change", std::move(params));
}

void Velox_Analytics::Level_Win(int level, int coin) {
    AnalyticsParams params;
    params.add("level", level);
    params.add("coin", coin);
    params.add("time_elapsed", timeElapsed(engine()));
    engine().analytics().logEvent("Level Win", std::move(params));
}

void Velox_Analytics::Level_Failed(int level, int coin) {
    AnalyticsParams params;
    params.add("level", level);
    params.add("coin", coin);
    params.add("time_elapsed", timeElapsed(engine()));
    engine().analytics().logEvent("Level Failed", std::move(params));
}

void Velox_Analytics::Level_Start(int level, int mode) {
    AnalyticsParams params;
    params.add("level", level);
    params.add("mode", mode);
    params.add("time_elapsed", timeElapsed(engine()));
    engine().analytics().logEvent("Level Start", std::move(params));
}

// Shares its event name with the iOS variant; only the parameter key tells the platforms apart.
void Velox_Analytics::Velx_Ads_ANDROID(const std::string& unitID) {
    AnalyticsParams params;
    params.add("AdUnitID_ANDROID", unitID);
    engine().analytics().logEvent("Velox Ads Callback", std::move(params));
}

void Velox_Analytics::Velx_Ads_IOS(const std::string& unitID) {
    AnalyticsParams params;
    params.add("AdUnitID_IOS", unitID);
    engine().analytics().logEvent("Velox Ads Callback", std::move(params));
}

}  // namespace vantoro
