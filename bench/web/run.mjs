// The web build beside a bare page that draws the same board (bench/web/bare.html), in one headless
// Chromium on a phone's screen: time to the first painted frame, a repainted frame's cost and the CPU at
// 60 FPS (the game's during a match's falling pieces), the CPU at rest, the bytes transferred on a first load (gzip, the opening book left out), and
// for the game the heap after 10 and after 100 two-player matches. Prints medians over RUNS and ratios.
//
//   node bench/web/run.mjs     (bench/web.sh builds the site first)
//
// RUNS (default 3), IDLE_SECS (default 5), REPAINT_FRAMES (default 120), SHORT and LONG (matches, 10 and
// 100), SITE (default build/web/site).
import { readFile, stat, mkdtemp, rm } from "node:fs/promises";
import { createServer } from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = process.env.SITE ?? path.join(repo, "build/web/site");
const runs = Number(process.env.RUNS ?? 3);
const idleSecs = Number(process.env.IDLE_SECS ?? 5);
const repaintFrames = Number(process.env.REPAINT_FRAMES ?? 120);
const shortMatches = Number(process.env.SHORT ?? 10);
const longMatches = Number(process.env.LONG ?? 100);
const { default: puppeteer } = await import(
  path.join(repo, "tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")
);

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".png": "image/png",
};
const isBook = (url) => url.endsWith(".book");

// /game/ is the site, /bare/ this folder; gzip as a production server would send it.
async function serve() {
  const roots = { game: path.resolve(site), bare: here };
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const [, mount, ...rest] = decodeURIComponent(url.pathname).split("/");
    const root = roots[mount];
    const file = root && path.resolve(root, rest.join("/") || "index.html");
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cross-Origin-Resource-Policy": "same-origin",
      "Cache-Control": "no-cache",
    };
    if (!file || !file.startsWith(root) || !(await stat(file).catch(() => null))?.isFile()) {
      response.writeHead(404, headers).end();
      return;
    }
    let body = await readFile(file);
    headers["Content-Type"] = types[path.extname(file)] ?? "application/octet-stream";
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      body = zlib.gzipSync(body, { level: 9 });
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// CPU share of the page's main thread while `work` runs, and the work's wall time.
async function cpuDuring(cdp, work) {
  const task = await taskSeconds(cdp);
  const start = performance.now();
  await work();
  const wall = (performance.now() - start) / 1000;
  const busy = (await taskSeconds(cdp)) - task;
  return { pct: (100 * busy) / wall, busySecs: busy, wallSecs: wall };
}

const pause = (secs) => new Promise((resolve) => setTimeout(resolve, secs * 1000));

async function openCold(browser, url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(180_000);
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Performance.enable");
  const urls = new Map();
  let bytes = 0;
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => {
    if (!isBook(urls.get(e.requestId) ?? "")) bytes += e.encodedDataLength;
  });
  await page.goto(url, { waitUntil: "load" });
  return { page, cdp, bytes: () => bytes };
}

async function run(page, script) {
  const result = await page.evaluate((text) => window.vantoro.run(text), script);
  if (result.code !== 0) throw new Error(`script failed (${result.code}): ${result.message}`);
}

async function measureBare(browser, origin) {
  const { page, cdp, bytes } = await openCold(browser, `${origin}/bare/bare.html`);
  const firstMs = await page.evaluate(() => window.bare.firstPaint);
  await pause(1);
  const loaded = bytes();
  const rest = await cpuDuring(cdp, () => pause(idleSecs));
  const repaint = await cpuDuring(cdp, () => page.evaluate((n) => window.bare.repaintFor(n), repaintFrames));
  await page.close();
  return { firstMs, bytes: loaded, restPct: rest.pct, repaintPct: repaint.pct, frameUs: (repaint.busySecs * 1e6) / repaintFrames };
}

// Two-player matches from the home menu, each won with the seventh piece; an interstitial is waited out.
async function playMatches(page, count) {
  let match = "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap multiPlayer_btn\ntap multipleNext_btn\nframes 2\nseconds 0.5\n";
  for (let i = 0; i < 7; ++i) match += `drop ${i % 2}\nseconds 0.7\n`;
  for (let m = 0; m < count; ++m) {
    await run(page, match + "expect-active gameOver_prompt");
    await leaveMatch(page);
  }
}

// From the game-over prompt to the home menu, past the interstitial when one shows.
async function leaveMatch(page) {
  await run(page, "seconds 1");
  await closeInterstitial(page);
  await run(page, "tap main_btn_gameover\nframes 2\nexpect-scene home");
}

// Waits out the interstitial when one shows, and closes it.
async function closeInterstitial(page) {
  const shown = await page.evaluate(() => JSON.parse(window.vantoro.dump()).objects.some((o) => o.name === "sandbox_ad"));
  if (shown) await run(page, "seconds 5.5\ntap sandbox_ad_close\nframes 2");
}

// The longest main-thread task and the longest gap between two animation frames while `work` runs: what a
// player feels as a stall.
async function longestFrameDuring(page, work) {
  await page.evaluate(() => {
    window.benchStall = { task: 0, gap: 0, last: performance.now(), on: true };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchStall.task = Math.max(window.benchStall.task, e.duration);
    }).observe({ type: "longtask" });
    requestAnimationFrame(function gap(now) {
      const s = window.benchStall;
      s.gap = Math.max(s.gap, now - s.last);
      s.last = now;
      if (s.on) requestAnimationFrame(gap);
    });
  });
  await work();
  return page.evaluate(() => {
    window.benchStall.on = false;
    return { taskMs: window.benchStall.task, gapMs: window.benchStall.gap };
  });
}

// A match against the perfect level, the opening book fetched on its first search: the device's replies,
// then a hint in the middle game, each searched on a worker while the page keeps drawing.
async function stallsWhileThinking(page) {
  await run(page, "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap level_perfect\ntap singlePlayer_btn\nframes 2\nseconds 0.5");
  const device = await longestFrameDuring(page, () => run(page, "drop 3\nseconds 3\ndrop 2\nseconds 3\ndrop 4\nseconds 3"));
  const hint = await longestFrameDuring(page, () => run(page, "key h\nseconds 4\nexpect-active hint_marker"));
  await run(page, "key back\nframes 2\ntap leave_match_leave\nseconds 1");
  await closeInterstitial(page);
  await run(page, "expect-scene home");
  return { deviceGapMs: device.gapMs, deviceTaskMs: device.taskMs, hintGapMs: hint.gapMs, hintTaskMs: hint.taskMs };
}

async function heapBytes(page, cdp) {
  await cdp.send("HeapProfiler.collectGarbage");
  const { metrics } = await cdp.send("Performance.getMetrics");
  const js = metrics.find((m) => m.name === "JSHeapUsedSize").value;
  const wasm = await page.evaluate(() => globalThis.wasmMemory?.buffer?.byteLength ?? globalThis.Module?.HEAP8?.length ?? 0);
  return js + wasm;
}

async function measureGame(browser, origin, withHeap) {
  const { page, cdp, bytes } = await openCold(browser, `${origin}/game/?seed=1&reachable=yes`);
  const firstMs = await page.evaluate(async () => {
    await window.vantoro.ready;
    return performance.now();
  });
  await run(page, "seconds 1.1\ntap accept_privacy\nseconds 2\nexpect-scene home");
  const loaded = bytes();
  const rest = await cpuDuring(cdp, () => pause(idleSecs));
  // The core has no flag that forces a repaint of an unchanged frame, so the game's frames are measured
  // while they change: a two-player match's drops, each piece falling, counted on the browser's frames.
  await run(page, "tap play_btn\nseconds 0.5\ntap tut_nxt_btn\ntap multiPlayer_btn\ntap multipleNext_btn\nframes 2\nseconds 0.5");
  let drops = "";
  for (let i = 0; i < 7; ++i) drops += `drop ${i % 2}\nseconds 0.5\n`;
  await page.evaluate(() => {
    window.benchFrames = 0;
    requestAnimationFrame(function count() {
      window.benchFrames += 1;
      requestAnimationFrame(count);
    });
  });
  const framesBefore = await page.evaluate(() => window.benchFrames);
  const repaint = await cpuDuring(cdp, () => run(page, drops + "expect-active gameOver_prompt"));
  const frames = (await page.evaluate(() => window.benchFrames)) - framesBefore;
  await leaveMatch(page);
  const result = {
    firstMs,
    bytes: loaded,
    restPct: rest.pct,
    repaintPct: repaint.pct,
    frameUs: (repaint.busySecs * 1e6) / frames,
  };
  Object.assign(result, await stallsWhileThinking(page));
  await run(page, "seconds 1");
  if (withHeap) {
    await page.setOfflineMode(true);
    await playMatches(page, shortMatches);
    result.heapShort = await heapBytes(page, cdp);
    await playMatches(page, longMatches - shortMatches);
    result.heapLong = await heapBytes(page, cdp);
  }
  await page.close();
  return result;
}

const median = (values) => {
  const v = values.filter(Number.isFinite).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const fixed = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : "-");
// No ratio of figures too small to print, such as two idle pages' 0.00 %.
const ratio = (ours, bare, digits = 2) =>
  Number.isFinite(ours) && Number.isFinite(bare) && Number(bare.toFixed(digits)) > 0 ? `${(ours / bare).toFixed(2)}x` : "-";

const server = await serve();
const haveGame = Boolean(await stat(path.join(site, "vantoro.js")).catch(() => null));
if (!haveGame) console.error(`bench: no built site at ${site}; the game's column stays empty`);
const samples = { game: [], bare: [] };
const profile = await mkdtemp(path.join(os.tmpdir(), "vantoro-web-bench-"));
try {
  for (let r = 0; r < runs; ++r) {
    // A fresh profile each run, so every first load is a cold one; the bare page and the game alternate.
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      userDataDir: path.join(profile, String(r)),
      args: ["--no-sandbox", "--no-first-run"],
    });
    try {
      samples.bare.push(await measureBare(browser, server.origin));
      if (haveGame) samples.game.push(await measureGame(browser, server.origin, r === 0));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  await rm(profile, { recursive: true, force: true });
}

const row = (label, key, digits, scale = 1) => {
  const game = median(samples.game.map((s) => s[key] * scale));
  const bare = median(samples.bare.map((s) => s[key] * scale));
  console.log(`${label.padEnd(44)} ${fixed(game, digits).padStart(12)} ${fixed(bare, digits).padStart(12)} ${ratio(game, bare, digits).padStart(8)}`);
};
console.log(`web: ${runs} runs, phone 390x844 at DPR 3, Chromium headless; medians`);
console.log(`${"metric".padEnd(44)} ${"game".padStart(12)} ${"bare".padStart(12)} ${"ratio".padStart(8)}`);
row("navigation to first painted frame (ms)", "firstMs", 0);
row("repainted frame, main thread (us per frame)", "frameUs", 0);
row("CPU while repainting at 60 FPS (%)", "repaintPct", 1);
row(`CPU at rest over ${idleSecs} s (%)`, "restPct", 2);
row("first load transferred, gzip, no book (KB)", "bytes", 0, 1 / 1024);
const gameOnly = (label, key) => {
  const game = median(samples.game.map((s) => s[key]));
  console.log(`${label.padEnd(44)} ${fixed(game, 0).padStart(12)}`);
};
gameOnly("longest frame gap, device at perfect (ms)", "deviceGapMs");
gameOnly("longest task, device at perfect (ms)", "deviceTaskMs");
gameOnly("longest frame gap, hint running (ms)", "hintGapMs");
gameOnly("longest task, hint running (ms)", "hintTaskMs");
const heap = samples.game.find((s) => s.heapLong !== undefined);
if (heap) {
  const kb = (b) => (b / 1024).toFixed(0);
  console.log(`${`heap after ${shortMatches} matches (KB)`.padEnd(44)} ${kb(heap.heapShort).padStart(12)}`);
  console.log(`${`heap after ${longMatches} matches (KB)`.padEnd(44)} ${kb(heap.heapLong).padStart(12)} ${ratio(heap.heapLong, heap.heapShort).padStart(8)}`);
}
