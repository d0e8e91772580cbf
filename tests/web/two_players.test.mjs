// Two players whose names are typed through the page's text input, a Latin name with a diacritic and a
// Japanese one, then their match played to its end by taps; the names show on the game screen.
import assert from "node:assert/strict";
import { test } from "node:test";
import { acceptConsent, playToTheEndByTaps } from "./flows.mjs";
import { devices, dump, openGame, run, session, tap, testTimeout, until } from "./harness.mjs";

const texts = (snapshot) => snapshot.objects.map((o) => o.text ?? "").concat(snapshot.guiControls.map((c) => c.text ?? ""));

test("two players type their names and play to the end by taps", { timeout: testTimeout }, async (t) => {
  const world = await session(t, "two-players");
  const page = await openGame(world.browser, `${world.served.url}?seed=3`, devices.phone);
  await acceptConsent(page, world.shot);
  await run(page, "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap multiPlayer_btn\nframes 2\nexpect-active name_field_1");

  await tap(page, "name_field_1");
  await page.waitForFunction(() => document.activeElement?.id === "vantoro-text");
  await page.keyboard.type("Zoë");
  await run(page, "frames 2");
  await tap(page, "name_field_2");
  await run(page, "frames 2");
  await page.keyboard.sendCharacter("太郎");
  await run(page, "frames 2");
  const named = await dump(page);
  await world.shot(page, "names");
  assert.equal(named.guiControls.find((c) => c.name === "name_field_1")?.text, "Zoë");
  assert.equal(named.guiControls.find((c) => c.name === "name_field_2")?.text, "太郎");

  await tap(page, "multipleNext_btn");
  const game = await until(page, "the match", (s) => s.scene === "game");
  await world.shot(page, "match-start");
  assert.ok(texts(game).some((text) => text.includes("Zoë")), texts(game).join(" | "));
  assert.ok(texts(game).some((text) => text.includes("太郎")), texts(game).join(" | "));

  // The first player fills column 0 while the second plays column 1: the first wins with the seventh piece.
  const over = await playToTheEndByTaps(page, world.shot, (i) => i % 2);
  assert.equal(over.runningScore.mode, "two_players");
  assert.equal(over.runningScore.first, 1, JSON.stringify(over.runningScore));
  assert.ok(texts(over).some((text) => text.includes("Zoë")), "the winner's name on the game-over prompt");
  assert.deepEqual(page.problems, []);
});
