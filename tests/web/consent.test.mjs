// The first launch on each kind of screen: the consent prompt, accepted by a finger's tap (a mouse
// click on the desktop), leads to the home menu with the consent stored.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent } from "./flows.mjs";
import { devices, dump, openGame, session, testTimeout } from "./harness.mjs";

for (const [name, device] of Object.entries(devices)) {
  test(`the consent is accepted by a tap on a ${name}`, { timeout: testTimeout }, async (t) => {
    const world = await session(t, `consent-${name}`);
    const page = await openGame(world.browser, world.served.url, device);
    const first = await dump(page);
    const ratio = device.viewport.deviceScaleFactor;
    assert.deepEqual(first.screen, [device.viewport.width * ratio, device.viewport.height * ratio], "the canvas is at DPR");
    await acceptConsent(page, world.shot);
    assert.deepEqual(page.problems, []);
  });
}
