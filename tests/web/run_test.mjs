// Runs one browser test file under node's test runner, or says why it cannot and exits 77, which ctest
// counts as skipped: no Chromium, no puppeteer-core (scripts/bootstrap), or, for a file that plays the
// game (--site), no built site.
//
//   node tests/web/run_test.mjs FILE [--site]
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const chromium = process.env.VANTORO_CHROMIUM ?? "/usr/bin/chromium";
const site = process.env.VANTORO_WEB_SITE ?? path.join(repo, "build/web/site");
const missing = !existsSync(chromium)
  ? `no Chromium at ${chromium} (scripts/bootstrap installs it)`
  : !existsSync(path.join(here, "node_modules/puppeteer-core"))
    ? `no puppeteer-core in ${path.join(here, "node_modules")} (scripts/bootstrap runs npm ci there)`
    : process.argv.includes("--site") && !existsSync(path.join(site, "vantoro.js"))
      ? `no built site at ${site} (build the web preset)`
      : null;
if (missing) {
  console.log(`skipped: ${missing}`);
  process.exit(77);
}
const file = path.resolve(here, process.argv[2]);
const result = spawnSync(process.execPath, ["--test", file], { stdio: "inherit" });
process.exit(result.status ?? 1);
