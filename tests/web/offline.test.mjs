// A second visit without the network: the service worker of the first visit serves the game, which
// starts and plays a match, with the server stopped and the tab offline.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent } from "./flows.mjs";
import { devices, dump, openGame, run, session, testTimeout } from "./harness.mjs";

test("a second visit offline starts and plays", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "offline");
  const first = await openGame(world.browser, world.served.url, devices.phone);
  await acceptConsent(first, world.shot);
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.close();
  await world.served.stop();

  const second = await openGame(world.browser, world.served.url, devices.phone, { offline: true });
  await run(second, "seconds 1.1\nexpect-scene home\nexpect-inactive accept_privacy");
  await world.shot(second, "offline-home");
  let script = "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap multiPlayer_btn\ntap multipleNext_btn\nframes 2\nexpect-scene game\nseconds 1\n";
  for (let i = 0; i < 7; ++i) script += `drop ${i % 2}\nseconds 1\n`;
  await run(second, script + "expect-active gameOver_prompt");
  await world.shot(second, "offline-game-over");
  assert.equal((await dump(second)).statistics.two_players?.played, 1);
});
