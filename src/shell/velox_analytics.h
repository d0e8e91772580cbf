// The app's analytics events over the platform's analytics service: the game start, every scene change
// after its set-up, the Velox ad units' steps and the level outcomes. Sends are not awaited.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace vantoro {

class Engine;

class Velox_Analytics : public ComponentBase<Velox_Analytics> {
public:
    // The wrapper that completed its set-up last; null once that one is destroyed, so the ad adapter
    // that calls through it never reaches a dead component.
    static Velox_Analytics* instance;

    void Level_Win(int level, int coin);
    void Level_Failed(int level, int coin);
    void Level_Start(int level, int mode);
    void Velx_Ads_ANDROID(const std::string& unitID);
    void Velx_Ads_IOS(const std::string& unitID);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    // Class-wide: the scene-loaded subscription is never removed, so it must not reach into a wrapper
    // that may be gone by the time a scene loads.
    static void OnSceneLoaded(Engine& engine, const std::string& scene);
    static void Scene_Change(Engine& engine, const std::string& scene_name);
};

}  // namespace vantoro
