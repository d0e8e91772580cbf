// The sandbox networks in the browser: an interstitial after a match holds the screen until it is
// closed, and a rewarded video watched to its end is claimed for coins on the home menu.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent, claimRewardedVideo, playToTheEndByScript, startOnePlayerMatch } from "./flows.mjs";
import { devices, dump, openGame, run, session, testTimeout } from "./harness.mjs";

test("an interstitial after a match, then a rewarded video that credits coins", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "ads");
  const page = await openGame(world.browser, `${world.served.url}?seed=4`, devices.phone);
  await acceptConsent(page, world.shot);
  await startOnePlayerMatch(page);
  await playToTheEndByScript(page);

  await run(page, "expect-active sandbox_ad");
  const during = await dump(page);
  await world.shot(page, "interstitial");
  assert.equal(during.ads.screenAd?.format, "interstitial", JSON.stringify(during.ads.screenAd));
  // Behind the ad the game-over prompt takes no tap.
  await run(page, "tap main_btn_gameover\nframes 2\nexpect-scene game\nexpect-active sandbox_ad");
  await run(page, "seconds 5\ntap sandbox_ad_close\nframes 2\nexpect-inactive sandbox_ad");
  await run(page, "tap main_btn_gameover\nframes 2\nexpect-scene home\nseconds 1");

  const after = await claimRewardedVideo(page, world.shot);
  await world.shot(page, "coins");
  assert.equal(after.settings.Total_money, 50);
  assert.ok(after.ads.sandbox.shows.some((s) => s.format === "rewarded"), "the sandbox showed the video");
  await run(page, "frames 2\nexpect-text homeCoinsLbl 50");
  assert.deepEqual(page.problems, []);
});
