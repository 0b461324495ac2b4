// What every browser test of the web edition needs: the site served on 127.0.0.1 at a port the
// system picks, and Debian's chromium driven headless with a fresh profile. No browser is ever
// downloaded: puppeteer-core only drives the chromium it is given.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Serves the files of `root`, with `headers` added to every answer; `online.value = false`
// drops every connection without an answer, as with the network off.
export function serveSite(root, headers = {}) {
  const online = { value: true };
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, urlPath.endsWith("/") ? urlPath + "index.html" : urlPath);
    if (!online.value) {
      request.socket.destroy();
      return;
    }
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ...headers,
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, online, close: () => server.close() });
    });
  });
}

export async function launchChromium(executablePath, language = "en-US") {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-chromium-"));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           `--lang=${language}`],
    env: Object.assign({}, process.env, { LANGUAGE: language.replace("-", "_") }),
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The named command line options: --name value.
export function options(names) {
  const found = {};
  const words = process.argv.slice(2);
  for (let i = 0; i < words.length; i += 2) found[words[i].replace(/^--/, "")] = words[i + 1];
  for (const name of names)
    if (!found[name]) throw new Error(`missing --${name}`);
  return found;
}

// Runs a test body and reports: exit status 0 when it passed, 1 with the message when not.
export async function runTest(name, body) {
  try {
    await body();
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`${name}: FAILED\n${String(error.stack || error).split("\n").slice(0, 4).join("\n")}`);
    process.exitCode = 1;
  }
}

export function expectEqual(what, actual, expected) {
  if (JSON.stringify(actual) !== JSON.stringify(expected))
    throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// A new tab of the page at the address fragment, ready once the model has loaded; an error of the
// page fails the test.
export async function openPage(browser, server, fragment) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => { throw error; });
  await page.goto(`${server.url}index.html#${fragment}`);
  await page.evaluate(async () => { await window.velmoraReady; });
  return page;
}
