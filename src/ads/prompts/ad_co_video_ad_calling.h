// The rewarded-video offer on the home menu. Its class-wide flag says whether the reward button is shown;
// the ad engine raises it every frame while it runs.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class AdCoVideoAdCalling : public ComponentBase<AdCoVideoAdCalling> {
public:
    static bool is_reward_btn;
};

}  // namespace vantoro
