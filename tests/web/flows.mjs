// The ways into the game that several browser tests take: the consent by a finger's tap, the menus to a
// match, a match played to its end on the board by taps, a rewarded video claimed.
import assert from "node:assert/strict";
import { boardGeometry, dump, objectNamed, run, shown, tap, tapColumn, until } from "./harness.mjs";

// The splash takes every press for the first second, so the prompt is tapped after it.
export async function acceptConsent(page, shot) {
  await run(page, "seconds 1.1\nexpect-active accept_privacy");
  await shot?.(page, "consent");
  await tap(page, "accept_privacy");
  const home = await until(page, "the home menu after the consent", (s) => s.scene === "home");
  assert.equal(home.settings.isPrivacyPolicy, 0, "the consent is stored");
  await run(page, "seconds 1");
  await shot?.(page, "home");
}

export async function startOnePlayerMatch(page) {
  await run(page, "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\nexpect-scene game\nframes 2");
}

// Taps board columns in turn, a second of game time after each, until the match is over.
export async function playToTheEndByTaps(page, shot, columns = (i) => i % 7) {
  await run(page, "seconds 1");
  const board = await boardGeometry(page);
  for (let i = 0; i < 84; ++i) {
    await tapColumn(page, board, columns(i));
    await run(page, "seconds 1");
    if (i === 3) await shot?.(page, "match");
    if (objectNamed(await dump(page), "gameOver_prompt")) break;
  }
  const over = await until(page, "the game-over prompt", shown("gameOver_prompt"), 5_000);
  await shot?.(page, "game-over");
  return over;
}

// The same match through the script's drops, for tests about what comes after it.
export async function playToTheEndByScript(page) {
  let script = "seconds 1\n";
  for (let i = 0; i < 42; ++i) script += `drop ${i % 7}\nseconds 1\n`;
  await run(page, script + "expect-active gameOver_prompt");
}

// The interstitial after a match, when one shows: the sandbox's runs 5 s, then offers close.
export async function closeInterstitial(page) {
  await run(page, "seconds 1");
  if (!objectNamed(await dump(page), "sandbox_ad")) return;
  await run(page, "seconds 5.5\ntap sandbox_ad_close\nframes 2\nexpect-inactive sandbox_ad");
}

// A two-player match from the home menu that the first player wins with the seventh piece, through the
// script's drops, and back to the home menu.
export async function quickMatch(page) {
  let script = "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap multiPlayer_btn\ntap multipleNext_btn\nframes 2\nexpect-scene game\nseconds 1\n";
  for (let i = 0; i < 7; ++i) script += `drop ${i % 2}\nseconds 1\n`;
  await run(page, script + "expect-active gameOver_prompt");
  await closeInterstitial(page);
  await run(page, "tap main_btn_gameover\nframes 2\nexpect-scene home");
}

// A later launch: the splash, then the home menu without the consent prompt.
export async function untilHome(page) {
  const seen = await until(page, "the home menu or the consent prompt", (s) => s.scene === "home" || shown("accept_privacy")(s));
  assert.ok(!shown("accept_privacy")(seen), "the consent prompt shows again: the stored consent was lost");
  // The splash covers the menu for its first second and takes every press meanwhile.
  await until(page, "the home menu", (s) => s.scene === "home" && !shown("splashCover")(s));
}

// From the home menu: the reward button, the sandbox's video to its end, and the claim by a tap.
export async function claimRewardedVideo(page, shot) {
  const before = (await dump(page)).settings.Total_money ?? 0;
  await run(page, "tap AdCoButton\nseconds 1");
  await until(page, "the rewarded video", shown("sandbox_ad"));
  await shot?.(page, "rewarded-video");
  await run(page, "seconds 6\ntap sandbox_ad_close\nframes 3\nexpect-active VideoAddCongoPrompt\nexpect-text videoAmount 50");
  await shot?.(page, "claim-prompt");
  await tap(page, "videoOkyBtn");
  const after = await until(page, "the claim prompt closed", (s) => !objectNamed(s, "VideoAddCongoPrompt"));
  assert.equal(after.settings.Total_money, before + 50, "the claim adds 50 coins");
  return after;
}
