// The pages of the scene "home", one builder each; the scene (home_scene.cpp) puts them together in their
// paint order.
#pragma once

#include "platform/geometry.h"
#include "scenes/scene_builders.h"

namespace vantoro {

class AdCoVideoAdCalling;
class Engine;
class GameObject;
class home;

namespace home_pages {

// The middle of a page: the middle of the screen above the banner strip.
inline constexpr Vec2 kPageCentre{0, scene_builders::kAboveBanner};

// Coloured discs behind every page.
void backdrop(Engine& engine);
void homePanel(Engine& engine, const home& menu, AdCoVideoAdCalling& offer);
void exitPanel(Engine& engine);
void helpPanel(Engine& engine, const home& menu);
void tutorialPanel(Engine& engine, const home& menu);
GameObject& privacyPage(Engine& engine, const home& menu);
void playersPanel(Engine& engine, const home& menu);
void nameEntryPanel(Engine& engine, const home& menu);

}  // namespace home_pages
}  // namespace vantoro
