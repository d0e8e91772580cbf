// The local server (web/serve.mjs) as a browser meets it: the types and headers the game's page needs, and
// nothing served from outside its folder however the path is spelled.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtemp, mkdir, rm, symlink, writeFile } from "node:fs/promises";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";

const serveScript = fileURLToPath(new URL("../serve.mjs", import.meta.url));

// A scratch folder holding the served site and, beside it, a file that must never be served.
let scratch;
let server;
let origin;

async function startServer(folder) {
  const child = spawn(process.execPath, [serveScript, folder, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const line = await new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.split("\n")[0]);
    });
    child.on("exit", (code) => reject(new Error(`serve.mjs exited with ${code}`)));
  });
  return { child, line };
}

// The path goes out as written: no client-side normalising of dots or escapes.
function get(rawPath, method = "GET") {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(origin);
    const req = request({ hostname, port, path: rawPath, method }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
    });
    req.on("error", reject);
    req.end();
  });
}

before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), "serve-test-"));
  const site = path.join(scratch, "site");
  await mkdir(path.join(site, "icons"), { recursive: true });
  await writeFile(path.join(site, "index.html"), "<!doctype html>page");
  await writeFile(path.join(site, "vantoro.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(site, "vantoro.js"), "game");
  await writeFile(path.join(site, "manifest.webmanifest"), "{}");
  await writeFile(path.join(site, "page.css"), "body{}");
  await writeFile(path.join(site, "icons", "vantoro-192.png"), "png");
  await writeFile(path.join(site, "vantoro.data"), "data");
  await writeFile(path.join(scratch, "secret.txt"), "secret");
  await symlink(path.join(scratch, "secret.txt"), path.join(site, "link.txt"));
  const started = await startServer(site);
  server = started.child;
  origin = started.line.replace(/^serving /, "").replace(/\/$/, "");
});

after(async () => {
  server?.kill();
  await rm(scratch, { recursive: true, force: true });
});

describe("serve.mjs", () => {
  it("announces a loopback address on a free port", () => {
    assert.match(origin, /^http:\/\/127\.0\.0\.1:\d+$/);
    assert.notEqual(new URL(origin).port, "0");
  });

  it("serves each file with its type and the isolation headers", async () => {
    const cases = [
      ["/", "text/html; charset=utf-8", "<!doctype html>page"],
      ["/index.html", "text/html; charset=utf-8", "<!doctype html>page"],
      ["/vantoro.wasm", "application/wasm", "\0asm"],
      ["/vantoro.js", "text/javascript; charset=utf-8", "game"],
      ["/manifest.webmanifest", "application/manifest+json", "{}"],
      ["/page.css", "text/css; charset=utf-8", "body{}"],
      ["/icons/vantoro-192.png", "image/png", "png"],
      ["/vantoro.data", "application/octet-stream", "data"],
      ["/vantoro.js?v=2", "text/javascript; charset=utf-8", "game"],
    ];
    for (const [url, type, body] of cases) {
      const response = await get(url);
      assert.equal(response.status, 200, url);
      assert.equal(response.headers["content-type"], type, url);
      assert.equal(response.body, body, url);
      assert.equal(response.headers["cross-origin-opener-policy"], "same-origin", url);
      assert.equal(response.headers["cross-origin-embedder-policy"], "require-corp", url);
      assert.equal(response.headers["cross-origin-resource-policy"], "same-origin", url);
      assert.equal(response.headers["cache-control"], "no-cache", url);
    }
  });

  it("answers HEAD with the headers and no body", async () => {
    const response = await get("/vantoro.wasm", "HEAD");
    assert.equal(response.status, 200);
    assert.equal(response.headers["content-type"], "application/wasm");
    assert.equal(response.headers["content-length"], "4");
    assert.equal(response.body, "");
  });

  it("refuses other methods", async () => {
    for (const method of ["POST", "PUT", "DELETE"]) {
      const response = await get("/index.html", method);
      assert.equal(response.status, 405, method);
      assert.equal(response.headers.allow, "GET, HEAD", method);
    }
  });

  it("serves nothing outside its folder, however the path is spelled", async () => {
    const secretPath = path.join(scratch, "secret.txt");
    const paths = [
      "/../secret.txt",
      "/%2e%2e/secret.txt",
      "/%2E%2E%2Fsecret.txt",
      "/..%2fsecret.txt",
      "/icons/..%2f..%2fsecret.txt",
      "/..\\secret.txt",
      `/${secretPath}`,
      `/%2f${encodeURIComponent(secretPath)}`,
      `http://127.0.0.1/../secret.txt`,
      "/link.txt",
      "/index.html%00.png",
      "/%zz",
    ];
    for (const raw of paths) {
      const response = await get(raw);
      assert.equal(response.status, 404, raw);
      assert.doesNotMatch(response.body, /secret/, raw);
      assert.equal(response.headers["cross-origin-embedder-policy"], "require-corp", raw);
    }
  });

  it("answers 404 for a missing file and a folder without an index", async () => {
    for (const url of ["/missing.js", "/icons/", "/icons"]) {
      assert.equal((await get(url)).status, 404, url);
    }
  });
});

describe("serve.mjs arguments", () => {
  it("refuses a bad command line with exit code 2", async () => {
    const cases = [[], ["--port", "70000", "."], ["--port"], ["--bogus", "."], [path.join(tmpdir(), "no-such-folder-for-serve")]];
    for (const args of cases) {
      const code = await new Promise((resolve) => {
        spawn(process.execPath, [serveScript, ...args], { stdio: "ignore" }).on("exit", resolve);
      });
      assert.equal(code, 2, args.join(" "));
    }
  });
});
