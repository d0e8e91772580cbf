#!/usr/bin/env node
// Serves a folder (the built site) over HTTP for playing and testing in a browser: cross-origin isolated
// (the game's threads need shared memory), with the types browsers insist on (application/wasm for
// streaming compilation), no caching of its own (the service worker keeps the files), and nothing outside
// the folder. Node only, no packages.
//
//   node web/serve.mjs FOLDER [--port N] [--host ADDR]
//
// Prints "serving http://HOST:PORT/" once it listens, then serves until killed. Port 0 (the default) takes
// any free port; host 127.0.0.1 by default (a phone on the network needs the machine's address).
import { createReadStream } from "node:fs";
import { realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".book": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
  ".ttf": "font/ttf",
  ".woff2": "font/woff2",
  ".ogg": "audio/ogg",
  ".wav": "audio/wav",
};

const HEADERS = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
  "Cache-Control": "no-cache",
  "X-Content-Type-Options": "nosniff",
};

function usage(text) {
  process.stderr.write(`serve.mjs: ${text}\nusage: node serve.mjs FOLDER [--port N] [--host ADDR]\n`);
  process.exit(2);
}

function parseArguments(args) {
  const options = { folder: undefined, port: 0, host: "127.0.0.1" };
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    if (arg === "--port" || arg === "--host") {
      const value = args[++i];
      if (value === undefined) usage(`${arg} needs a value`);
      if (arg === "--host") options.host = value;
      else if (!/^\d{1,5}$/.test(value) || Number(value) > 65535) usage(`bad port: ${value}`);
      else options.port = Number(value);
    } else if (arg.startsWith("-")) {
      usage(`unknown option: ${arg}`);
    } else if (options.folder === undefined) {
      options.folder = arg;
    } else {
      usage(`one folder only: ${arg}`);
    }
  }
  if (options.folder === undefined) usage("no folder given");
  return options;
}

// The file a request names, or undefined when it names none inside the root: the decoded path is resolved
// against the root and must stay under it, links followed included.
async function fileFor(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, "http://host").pathname);
  } catch {
    return undefined;
  }
  if (pathname.includes("\0")) return undefined;
  let file = path.resolve(root, `.${pathname}`);
  if (!inside(root, file)) return undefined;
  try {
    let info = await stat(file);
    if (info.isDirectory()) {
      file = path.join(file, "index.html");
      info = await stat(file);
    }
    if (!info.isFile()) return undefined;
    const real = await realpath(file);
    return inside(root, real) ? { file: real, size: info.size } : undefined;
  } catch {
    return undefined;
  }
}

function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

function send(response, status, headers, body) {
  response.writeHead(status, { ...HEADERS, ...headers });
  response.end(body);
}

async function handle(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    send(response, 405, { Allow: "GET, HEAD", "Content-Type": "text/plain; charset=utf-8" }, "method not allowed\n");
    return;
  }
  const found = await fileFor(root, request.url);
  if (!found) {
    send(response, 404, { "Content-Type": "text/plain; charset=utf-8" }, "not found\n");
    return;
  }
  const type = TYPES[path.extname(found.file).toLowerCase()] ?? "application/octet-stream";
  response.writeHead(200, { ...HEADERS, "Content-Type": type, "Content-Length": found.size });
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  const stream = createReadStream(found.file);
  stream.on("error", () => response.destroy());
  stream.pipe(response);
}

const options = parseArguments(process.argv.slice(2));
let root;
try {
  root = await realpath(path.resolve(options.folder));
  if (!(await stat(root)).isDirectory()) usage(`not a folder: ${options.folder}`);
} catch {
  usage(`no such folder: ${options.folder}`);
}

const server = createServer((request, response) => {
  handle(root, request, response).catch(() => response.destroy());
});
server.on("error", (error) => {
  process.stderr.write(`serve.mjs: ${error.message}\n`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { address, port } = server.address();
  const host = address.includes(":") ? `[${address}]` : address;
  process.stdout.write(`serving http://${host}:${port}/\n`);
});
