// What the browser tests share: the built site served on a free loopback port, headless Chromium on a
// profile in the test's scratch folder with a phone's or a desktop's screen, the page's automation
// (window.vantoro.run and dump), real touches on what the dump shows, and a screenshot of each step.
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.VANTORO_WEB_SITE ?? path.join(repo, "build/web/site");
export const shots = process.env.VANTORO_WEB_SHOTS ?? path.join(path.dirname(site), "browser-shots");
export const chromium = process.env.VANTORO_CHROMIUM ?? "/usr/bin/chromium";
export const configServerBinary =
  process.env.VANTORO_CONFIG_SERVER ?? path.join(repo, "build/dev/tools/config-server/vantoro-config-server");
const modules = path.join(repo, "tests/web/node_modules");

// Generous for two slow cores: a cold start compiles the module and a match runs on the browser's frames.
export const testTimeout = Number(process.env.VANTORO_WEB_TEST_TIMEOUT ?? 240_000);
const stepTimeout = 90_000;

const { default: puppeteer } = await import(path.join(modules, "puppeteer-core/lib/esm/puppeteer/puppeteer-core.js"));

const androidChrome =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Mobile Safari/537.36";
export const devices = {
  phone: { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: androidChrome },
  phoneOnItsSide: {
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: androidChrome,
  },
  desktop: { viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, userAgent: null },
};

// A folder of the test's own under TMPDIR, which ctest points into the build tree.
export async function scratchFolder(name) {
  const root = process.env.TMPDIR ?? os.tmpdir();
  await mkdir(root, { recursive: true });
  return mkdtemp(path.join(root, `${name}-`));
}

function waitForLine(child, pattern, what) {
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${what} did not start: ${seen}`)), 20_000);
    const look = (chunk) => {
      seen += chunk;
      const match = seen.match(pattern);
      if (!match) return;
      clearTimeout(timer);
      resolve(match);
    };
    child.stdout?.on("data", look);
    child.stderr?.on("data", look);
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited (${code}): ${seen}`));
    });
  });
}

function stopper(child) {
  return async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    const gone = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGTERM");
    await gone;
  };
}

// The built site on a free loopback port: { url, stop }.
export async function serveSite(folder = site) {
  const script = path.join(repo, "web/serve.mjs");
  const child = spawn(process.execPath, [script, folder, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  const [, url] = await waitForLine(child, /serving (http:\/\/127\.0\.0\.1:\d+\/)/, "web/serve.mjs");
  return { url, stop: stopper(child) };
}

// The reference configuration server of the desktop build on a free loopback port: { url, stop }.
export async function startConfigServer(scratch, config) {
  const file = path.join(scratch, `config-server-${Date.now()}.json`);
  await writeFile(file, JSON.stringify(config));
  const child = spawn(configServerBinary, ["--config", file, "--port", "0", "--bind", "127.0.0.1"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const lines = [];
  child.stdout.on("data", (chunk) => lines.push(...String(chunk).split("\n").filter(Boolean)));
  const [, url] = await waitForLine(child, /serving (http:\/\/127\.0\.0\.1:\d+)/, "vantoro-config-server");
  return { url, requests: () => lines, stop: stopper(child) };
}

// Headless Chromium on the profile folder `profile` (kept between launches of the same test).
export function launchBrowser(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // A page call that never answers fails its test with a message, within the test's own bound.
    protocolTimeout: 150_000,
    // Tests never leave loopback: every other host name fails to resolve, whatever the page asks for.
    args: [
      "--no-sandbox",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    ],
    env: { ...process.env, HOME: path.dirname(profile) },
  });
}

// A tab with the device's screen, at `url`, once the game's first frame is painted; `offline` cuts the
// tab off the network before it navigates.
// The tests run where only loopback exists (scripts/test's network namespace), which the browser reports
// as offline; the page is told a network is up, as the desktop's --reachable yes tells the game, unless the
// test is about being offline or names its own.
function reachable(url) {
  const address = new URL(url);
  if (!address.searchParams.has("reachable")) address.searchParams.set("reachable", "yes");
  return address.toString();
}

export async function openGame(browser, url, device = devices.phone, { offline = false } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(stepTimeout);
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  // A request the browser could not make is the game's to handle (offline, a server that does not
  // answer); it is kept apart from the page's own errors.
  page.failedRequests = [];
  page.on("requestfailed", (request) => page.failedRequests.push(`${request.url()} ${request.failure()?.errorText}`));
  page.on("console", (message) => {
    if (message.type() === "error" && !message.text().startsWith("Failed to load resource")) problems.push(message.text());
  });
  page.problems = problems;
  if (device.userAgent) await page.setUserAgent(device.userAgent);
  await page.setViewport(device.viewport);
  if (offline) await page.setOfflineMode(true);
  await page.goto(offline ? url : reachable(url), { waitUntil: "load" });
  await ready(page);
  return page;
}

// Resolves once a service worker of the page is active; fails after a bounded wait, naming what was seen.
export async function serviceWorkerActive(page) {
  const state = await page.evaluate(async () => {
    const ready = navigator.serviceWorker.ready.then(() => "active");
    const late = new Promise((resolve) => setTimeout(resolve, 60_000, "none"));
    const outcome = await Promise.race([ready, late]);
    const registrations = await navigator.serviceWorker.getRegistrations();
    return { outcome, registrations: registrations.length };
  });
  if (state.outcome !== "active")
    throw new Error(`no service worker became active (${state.registrations} registered): ${page.problems.join("; ")}`);
}

export async function ready(page) {
  await page.waitForFunction(() => window.vantoro?.ready instanceof Promise);
  await page.evaluate(() => window.vantoro.ready);
}

// Runs an automation script on the page's frames; fails with the game's message unless it succeeds.
export async function run(page, script) {
  const result = await page.evaluate((text) => window.vantoro.run(text), script);
  if (result?.code !== 0) throw new Error(`script failed (${result?.code}): ${result?.message}\n${script}`);
  return result;
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.vantoro.dump()));
}

export function objectNamed(snapshot, name) {
  return snapshot.objects.find((o) => o.name === name) ?? snapshot.guiControls?.find((c) => c.name === name);
}

// The centre of a widget or GUI control in CSS pixels: the dump speaks the canvas's device pixels.
async function centreOf(page, name) {
  const snapshot = await dump(page);
  const found = objectNamed(snapshot, name);
  const rect = found?.screenRect ?? found?.rect;
  if (!rect) throw new Error(`nothing named ${name} on screen in scene ${snapshot.scene}`);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return { x: (rect[0] + rect[2] / 2) / ratio, y: (rect[1] + rect[3] / 2) / ratio };
}

// A finger's tap on NAME where the player sees it (a mouse click on a screen without touch).
export async function tap(page, name) {
  const { x, y } = await centreOf(page, name);
  await tapAt(page, x, y);
}

export async function tapAt(page, x, y) {
  if (page.viewport()?.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Where the board's columns are on screen, in CSS pixels. The dump gives the camera's centre in world
// units but not its scale, so the scale is read off the picture: along the screen's middle lines, down
// and across, the empty board's holes are evenly spaced dark runs, one world unit apart.
export async function boardGeometry(page) {
  const snapshot = await dump(page);
  const camera = snapshot.objects.find((o) => o.name === "Main Camera");
  if (!camera) throw new Error(`no board camera in scene ${snapshot.scene}`);
  const [width, height] = snapshot.screen;
  const [cameraX, cameraY] = camera.position;
  const lines = await page.evaluate(() => {
    const canvas = document.getElementById("vantoro-screen");
    const read = (x, y, w, h) => {
      const scratch = new OffscreenCanvas(w, h);
      const context = scratch.getContext("2d");
      context.drawImage(canvas, x, y, w, h, 0, 0, w, h);
      const pixels = context.getImageData(0, 0, w, h).data;
      const light = [];
      for (let i = 0; i < pixels.length; i += 4) light.push(0.3 * pixels[i] + 0.59 * pixels[i + 1] + 0.11 * pixels[i + 2]);
      return light;
    };
    return [read(Math.floor(canvas.width / 2), 0, 1, canvas.height), read(0, Math.floor(canvas.height / 2), canvas.width, 1)];
  });
  const unit = Math.max(...lines.map(holeSpacing));
  if (!unit) throw new Error("the board's holes could not be found on the picture");
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return {
    unit,
    // Over the top row, where a finger drops a piece into the column.
    column: (c) => ({ x: (width / 2 + (c - cameraX) * unit) / ratio, y: (height / 2 - (0 - cameraY) * unit) / ratio }),
  };
}

// The spacing of the evenly spaced runs of dark pixels along one line through the board, or 0.
function holeSpacing(light) {
  const sorted = [...light].sort((a, b) => a - b);
  const dark = (sorted[0] + sorted[sorted.length - 1]) / 2;
  const runs = [];
  let start = -1;
  light.forEach((value, i) => {
    if (value < dark && start < 0) start = i;
    if ((value >= dark || i === light.length - 1) && start >= 0) {
      runs.push({ centre: (start + i) / 2, length: i - start });
      start = -1;
    }
  });
  const lengths = runs.map((r) => r.length).sort((a, b) => a - b);
  const typical = lengths[Math.floor(lengths.length / 2)] ?? 0;
  const holes = runs.filter((r) => Math.abs(r.length - typical) < typical * 0.25);
  if (holes.length < 4) return 0;
  const gaps = holes.slice(1).map((r, i) => r.centre - holes[i].centre).sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}

// A finger's tap on board column C.
export async function tapColumn(page, geometry, c) {
  const { x, y } = geometry.column(c);
  await tapAt(page, x, y);
}

// Screenshots of a test's steps, numbered in order, under the build folder.
export async function recorder(testName) {
  const folder = path.join(shots, testName);
  await mkdir(folder, { recursive: true });
  let step = 0;
  return async (page, what) => {
    step += 1;
    await page.screenshot({ path: path.join(folder, `${String(step).padStart(2, "0")}-${what}.png`) });
  };
}

// Waits, polling the dump, until `holds(snapshot)` is true; fails naming `what`, with the last scene.
export async function until(page, what, holds, timeout = stepTimeout) {
  const end = Date.now() + timeout;
  let snapshot = null;
  while (Date.now() < end) {
    snapshot = await dump(page).catch(() => null);
    if (snapshot && holds(snapshot)) return snapshot;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}; scene ${snapshot?.scene}`);
}

export const shown = (name) => (snapshot) => objectNamed(snapshot, name) !== undefined;

// One test's world: a scratch folder, the site served, Chromium on a profile there, a screenshot
// recorder; everything stopped when the test ends, also when it fails.
export async function session(t, name) {
  const scratch = await scratchFolder(name);
  const profile = path.join(scratch, "profile");
  const served = await serveSite();
  const world = {
    scratch,
    profile,
    served,
    browser: await launchBrowser(profile),
    shot: await recorder(name),
    async relaunch() {
      this.browser = await launchBrowser(profile);
      return this.browser;
    },
  };
  t.after(async () => {
    await world.browser.close().catch(() => {});
    await served.stop();
  });
  return world;
}
