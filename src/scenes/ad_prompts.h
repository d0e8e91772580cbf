// The ad engine's prompts: the loading prompts of a rewarded video and of an interstitial, and the apology
// prompt, on an object of the start-up scene that is kept for the whole run.
#pragma once

namespace vantoro {

class Engine;

// Builds the prompts and keeps them above every scene loaded later.
void buildAdLoading(Engine& engine);

}  // namespace vantoro
