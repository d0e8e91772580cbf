#include "ads/prompts/ad_co_video_ad_calling.h"

namespace vantoro {

bool AdCoVideoAdCalling::is_reward_btn = false;

}  // namespace vantoro
