// A match against the device (level random, seeded through the address) played to its end by taps on
// the board, on a phone upright and on its side.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent, playToTheEndByTaps, startOnePlayerMatch } from "./flows.mjs";
import { devices, dump, openGame, session, testTimeout } from "./harness.mjs";

for (const name of ["phone", "phoneOnItsSide"]) {
  test(`a match against the device is played to its end by taps on a ${name}`, { timeout: testTimeout }, async (t) => {
    const world = await session(t, `one-player-${name}`);
    const page = await openGame(world.browser, `${world.served.url}?seed=5`, devices[name]);
    await acceptConsent(page, world.shot);
    await startOnePlayerMatch(page);
    const start = await dump(page);
    assert.match(start.objects.find((o) => o.name === "levelLabel")?.text ?? "", /Random/);
    const over = await playToTheEndByTaps(page, world.shot);
    assert.equal(over.statistics.random?.played, 1, JSON.stringify(over.statistics));
    assert.deepEqual(page.problems, []);
  });
}
