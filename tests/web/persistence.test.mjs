// What the player earned and chose survives the browser: a reload keeps coins, settings and statistics,
// and a claim followed at once by killing Chromium keeps its coins on the same profile.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent, claimRewardedVideo, quickMatch, untilHome } from "./flows.mjs";
import { devices, dump, openGame, ready, run, session, testTimeout } from "./harness.mjs";

test("a reload keeps the coins, the settings and the statistics", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "reload");
  const page = await openGame(world.browser, world.served.url, devices.phone);
  await acceptConsent(page, world.shot);
  await claimRewardedVideo(page, world.shot);
  await run(page, "tap settings_btn\nframes 2\ntap personalised_ads_toggle\nframes 2\nexpect-setting personalised_ads 0\nkey back\nframes 2");
  await quickMatch(page);
  const before = await dump(page);
  assert.equal(before.statistics.two_players?.played, 1);

  await page.reload({ waitUntil: "load" });
  await ready(page);
  await untilHome(page);
  const after = await dump(page);
  await world.shot(page, "after-reload");
  assert.equal(after.settings.Total_money, 50);
  assert.equal(after.settings.personalised_ads, 0);
  assert.deepEqual(after.statistics, before.statistics);
  await run(page, "expect-text homeCoinsLbl 50");
});

test("a claim survives Chromium killed right after it", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "kill-after-claim");
  let page = await openGame(world.browser, world.served.url, devices.phone);
  await acceptConsent(page, world.shot);
  await claimRewardedVideo(page, world.shot);
  const chromium = world.browser.process();
  const gone = new Promise((resolve) => chromium.once("exit", resolve));
  chromium.kill("SIGKILL");
  await gone;

  await world.relaunch();
  page = await openGame(world.browser, world.served.url, devices.phone);
  await untilHome(page);
  const after = await dump(page);
  await world.shot(page, "after-kill");
  assert.equal(after.settings.Total_money, 50, "the claimed coins are kept");
  await run(page, "expect-text homeCoinsLbl 50");
});
