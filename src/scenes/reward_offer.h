// The rewarded-video offer of a scene: the reward button, the coin total and the claim prompt, wired to
// one AdCoVideoAdCalling.
#pragma once

#include "platform/geometry.h"

namespace vantoro {

class AdCoVideoAdCalling;
class Engine;
class GameObject;

// The offer's component, on an object of its own; made before the controls that call it.
AdCoVideoAdCalling& rewardOffer(Engine& engine);
// The reward button, centred at `offset` from `anchor` of `parent`; hidden until the ad engine runs.
GameObject& rewardButton(Engine& engine, GameObject& parent, AdCoVideoAdCalling& offer, Vec2 anchor, Vec2 offset);
// A coin and the stored coin total, which a claim brings up to date.
GameObject& coinTotal(Engine& engine, GameObject& parent, AdCoVideoAdCalling& offer, Vec2 anchor, Vec2 offset);
// The claim prompt; made last in its scene, so it stands over everything else.
GameObject& claimPrompt(Engine& engine, AdCoVideoAdCalling& offer);

}  // namespace vantoro
