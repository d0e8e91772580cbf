// A second visit without the network: the service worker of the first visit serves the game, which
// starts and plays a match, with the server stopped and the tab offline.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent, quickMatch, untilHome } from "./flows.mjs";
import { devices, dump, openGame, serviceWorkerActive, session, testTimeout } from "./harness.mjs";

test("a second visit offline starts and plays", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "offline");
  const first = await openGame(world.browser, world.served.url, devices.phone);
  await acceptConsent(first, world.shot);
  await serviceWorkerActive(first);
  await first.close();
  await world.served.stop();

  const second = await openGame(world.browser, world.served.url, devices.phone, { offline: true });
  await untilHome(second);
  await world.shot(second, "offline-home");
  await quickMatch(second);
  await world.shot(second, "offline-after-match");
  assert.equal((await dump(second)).statistics.two_players?.played, 1);
});
