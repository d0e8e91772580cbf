// The configuration server as a cross-origin-isolated page sees it in Chromium: a page of a listed origin
// reads the orders, with a simple form POST and with one that needs a preflight; a page of another origin
// reads nothing either way, though the server answers its simple request as always.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { configServerBinary, launchBrowser, scratchFolder, serveSite, startConfigServer, testTimeout } from "./harness.mjs";

const orders = { banner: [3, 6, 4], interstitial: [3, 4, 6], interstitialMode: 1, rewarded: [6] };
const missing = existsSync(configServerBinary) ? false : `no ${configServerBinary} (build the dev preset)`;

// What the page's fetch gives: the body, or the name of the error when the browser keeps the answer back.
async function fetchFrom(page, url, contentType) {
  return page.evaluate(
    async (target, type) => {
      try {
        const response = await fetch(target, { method: "POST", headers: { "Content-Type": type }, body: "AppId=1113&id=" });
        return { body: await response.text() };
      } catch (error) {
        return { error: error.name };
      }
    },
    url,
    contentType,
  );
}

test("only a listed origin reads the configuration server's answers", { timeout: testTimeout, skip: missing }, async (t) => {
  const scratch = await scratchFolder("cors");
  const folder = path.join(scratch, "site");
  await mkdir(folder);
  await writeFile(path.join(folder, "index.html"), "<!doctype html><title>origin</title><p>origin</p>");
  const listed = await serveSite(folder);
  const other = await serveSite(folder);
  const server = await startConfigServer(scratch, { ...orders, allowedOrigins: [new URL(listed.url).origin] });
  const browser = await launchBrowser(path.join(scratch, "profile"));
  t.after(async () => {
    await browser.close();
    await Promise.all([listed.stop(), other.stop(), server.stop()]);
  });
  const banner = `${server.url}/sdk/banner.aspx`;
  for (const c of [
    { site: listed, type: "application/x-www-form-urlencoded", want: { body: "3#6#4" } },
    { site: listed, type: "application/json", want: { body: "3#6#4" } },
    { site: other, type: "application/x-www-form-urlencoded", want: { error: "TypeError" } },
    { site: other, type: "application/json", want: { error: "TypeError" } },
  ]) {
    const page = await browser.newPage();
    await page.goto(c.site.url);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true, "the page is cross-origin isolated");
    assert.deepEqual(await fetchFrom(page, banner, c.type), c.want, `${c.site === listed ? "listed" : "other"} ${c.type}`);
    await page.close();
  }
  const log = server.requests();
  assert.ok(log.some((line) => line.includes(" OPTIONS /sdk/banner.aspx 204")), log.join("\n"));
  assert.ok(log.some((line) => line.includes(" OPTIONS /sdk/banner.aspx 403")), log.join("\n"));
  assert.equal(log.filter((line) => line.includes(" POST /sdk/banner.aspx 200")).length, 3, "the preflight refused keeps its POST back");
});
