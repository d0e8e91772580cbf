// The ad orders from a configuration server on another loopback port, named in the address: applied when
// the server lists the page's origin, and the defaults kept when it does not (the browser may not read
// the answer).
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { test } from "node:test";
import { acceptConsent } from "./flows.mjs";
import { configServerBinary, devices, dump, openGame, run, session, startConfigServer, testTimeout, until } from "./harness.mjs";

const orders = { banner: [6, 4, 3], interstitial: [4, 3], interstitialMode: 1, rewarded: [3] };
const missing = existsSync(configServerBinary) ? false : `no ${configServerBinary} (build the dev preset)`;

for (const listed of [true, false]) {
  const name = listed ? "a server that lists the page's origin sends the orders" : "a server that does not list it leaves the defaults";
  test(name, { timeout: testTimeout, skip: missing }, async (t) => {
    const world = await session(t, listed ? "config-listed" : "config-unlisted");
    const origin = new URL(world.served.url).origin;
    const server = await startConfigServer(world.scratch, { ...orders, allowedOrigins: listed ? [origin] : [] });
    t.after(server.stop);
    const page = await openGame(world.browser, `${world.served.url}?config-url=${encodeURIComponent(server.url)}`, devices.phone);
    const defaults = (await dump(page)).ads;
    await acceptConsent(page, world.shot);
    if (listed) {
      const applied = await until(page, "the server's orders", (s) => JSON.stringify(s.ads.bannerPriority) === "[6,4,3]");
      assert.deepEqual(applied.ads.fulladPriority, [4, 3]);
      assert.deepEqual(applied.ads.videoadPriority, [3]);
      return;
    }
    // The request reaches the server, which answers as always; the browser keeps the answer from the page.
    await until(page, "the banner request at the server", () => server.requests().some((line) => line.includes("/sdk/banner.aspx")));
    await run(page, "seconds 2");
    const kept = (await dump(page)).ads;
    assert.deepEqual(kept.bannerPriority, defaults.bannerPriority);
    assert.deepEqual(kept.fulladPriority, defaults.fulladPriority);
    assert.deepEqual(kept.videoadPriority, defaults.videoadPriority);
  });
}
