// The page's downloads carry their parameters as the desktop's do: beside each CSV table the
// record velmora-cli writes into FILE.csv.json, byte for byte but for the action that names who
// made it (the window's menu item here, the command there); inside each PNG picture the text
// chunk velmora-cli's PNG pictures carry, byte for byte, and the field pictures' pixels.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import zlib from "node:zlib";
import os from "node:os";
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, cli, chromium } = options(["site", "cli", "chromium"]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-records-"));

// The defaults; a field the chain gives another radius, with a real that needs its shortest
// text; a grating turned and inverted on a slower time scale.
const kCases = [
  {},
  { Parameter1: "26", Parameter2: "15", DistanceToSoma: "50", RadiusOfStimulus: "12.25" },
  { StimulusType: "2", StimulusRotationAngle: "30", InvertedStimulus: "1", TimeScale: "0.5" },
];

const setsOf = (settings) =>
  Object.entries(settings).flatMap(([key, value]) => ["--set", `${key}=${value}`]);
const hashOf = (page, settings) =>
  `#page=${page}` + Object.entries(settings).map(([key, value]) => `&${key}=${value}`).join("");
const withoutAction = (record) => record.replace(/^ {4}"action": .*$/m, '    "action": ...');

// The text of what following a download link gives.
function downloaded(page, id) {
  return page.evaluate((linkId) => {
    const link = document.getElementById(linkId);
    link.addEventListener("click", (event) => event.preventDefault(), { once: true });
    link.click();
    return fetch(link.href).then((response) => response.text());
  }, id);
}

// Shows the settings on the page through its address, as a deep link does.
function showSettings(page, hash) {
  return page.evaluate(async (wanted) => {
    await window.velmoraReady;
    await new Promise((resolve) => {
      window.addEventListener("hashchange", resolve, { once: true });
      location.hash = wanted;
    });
  }, hash);
}

// velmora-cli's record of `command` (psth or experiment) with the settings.
function cliRecord(command, settings) {
  const file = path.join(work, `${command}.csv`);
  execFileSync(cli, [command, "--output", file, ...setsOf(settings)], { stdio: "ignore" });
  return fs.readFileSync(`${file}.json`, "utf8");
}

function expectRecord(what, actual, expected, action) {
  if (!actual.includes(`\n    "action": "${action}",\n`))
    throw new Error(`${what}: no action "${action}" in\n${actual.slice(0, 200)}`);
  if (withoutAction(actual) === withoutAction(expected)) return;
  const a = withoutAction(actual).split("\n"), e = withoutAction(expected).split("\n");
  const line = a.findIndex((text, i) => text !== e[i]);
  throw new Error(`${what}: line ${line + 1} is ${JSON.stringify(a[line])}, ` +
                  `velmora-cli's ${JSON.stringify(e[line])}`);
}

// A PNG file's chunks as {type, bytes} (bytes: the whole chunk, length to CRC) and its pixels
// as R, G, B bytes row by row (8-bit RGB or RGBA files, as both programs write them).
function readPng(bytes) {
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    chunks.push({ type: bytes.toString("latin1", at + 4, at + 8),
                  bytes: bytes.subarray(at, at + 12 + length) });
    at += 12 + length;
  }
  const header = chunks[0].bytes;
  const width = header.readUInt32BE(8), height = header.readUInt32BE(12);
  const channels = { 2: 3, 6: 4 }[header[17]];
  if (header[16] !== 8 || !channels) throw new Error(`unexpected PNG type ${header[16]}/${header[17]}`);
  const data = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type === "IDAT")
                                                    .map((c) => c.bytes.subarray(8, -4))));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (stride + 1)];
    const row = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predicted) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const pixels = Buffer.alloc(width * height * 3);
  rows.forEach((row, y) => {
    for (let x = 0; x < width; ++x) row.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
  });
  return { chunks, pixels };
}

const textChunk = (png) => png.chunks.find((chunk) => chunk.type === "tEXt");

// velmora-cli's PNG of a picture with the settings.
function cliPng(name, settings) {
  const file = path.join(work, `${name}.png`);
  execFileSync(cli, ["picture", name, "--output", file, ...setsOf(settings)], { stdio: "ignore" });
  return readPng(fs.readFileSync(file));
}

function downloadedBytes(page, id) {
  return page.evaluate((linkId) => {
    const link = document.getElementById(linkId);
    link.addEventListener("click", (event) => event.preventDefault(), { once: true });
    link.click();
    return fetch(link.href).then((response) => response.arrayBuffer())
      .then((buffer) => {
        const bytes = new Uint8Array(buffer);
        let text = "";
        for (let i = 0; i < bytes.length; i += 8192)
          text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return btoa(text);
      });
  }, id).then((text) => Buffer.from(text, "base64"));
}

// The text chunks of two PNG files are the same bytes, and the shown one follows the header.
function expectSameText(what, shown, expected) {
  const [actualText, expectedText] = [textChunk(shown), textChunk(expected)];
  if (!actualText || !expectedText) throw new Error(`${what}: no text chunk`);
  if (!actualText.bytes.equals(expectedText.bytes)) {
    const [a, e] = [actualText, expectedText].map((c) => c.bytes.toString("latin1", 8, c.bytes.length - 4));
    let first = 0;
    while (a[first] === e[first]) ++first;
    throw new Error(`${what}: the text chunk differs at ${JSON.stringify(a.slice(first - 20, first + 30))}, ` +
                    `velmora-cli's ${JSON.stringify(e.slice(first - 20, first + 30))}`);
  }
  if (shown.chunks[1].type !== "tEXt") throw new Error(`${what}: no text after the header`);
}

const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}index.html`);
  await page.evaluate(async () => { await window.velmoraReady; });

  await runTest("the PSTH's CSV has velmora-cli's record beside it", async () => {
    for (const settings of kCases) {
      await showSettings(page, hashOf("psth", settings));
      expectRecord(JSON.stringify(settings), await downloaded(page, "psthRecord"),
                   cliRecord("psth", settings), "File > Save PSTH data as CSV");
    }
  });

  await runTest("the experiment's record is of the values its run started with", async () => {
    const settings = kCases[2];
    await showSettings(page, hashOf("experiment", settings));
    await page.evaluate(async () => {
      const { runExperiment } = await window.velmoraReady;
      await runExperiment();
    });
    // Changed after the run, the values are not the run's.
    await showSettings(page, hashOf("experiment", kCases[1]));
    expectRecord("experiment", await downloaded(page, "experimentRecord"),
                 cliRecord("experiment", settings), "File > Save experiment results");
    expectSameText("experiment", readPng(await downloadedBytes(page, "experimentPng")),
                   cliPng("experiment", settings));
  });

  await runTest("the PNG pictures carry velmora-cli's text chunk, and the field its pixels", async () => {
    const pictures = [["fieldPng", "receptive-field", true], ["stimulusPng", "stimulus", true],
                      ["psthPng", "psth", false]];
    for (const settings of kCases) {
      await showSettings(page, hashOf("psth", settings));
      for (const [link, name, samePixels] of pictures) {
        const what = `${JSON.stringify(settings)} ${name}`;
        const shown = readPng(await downloadedBytes(page, link));
        const expected = cliPng(name, settings);
        expectSameText(what, shown, expected);
        if (samePixels && !shown.pixels.equals(expected.pixels))
          throw new Error(`${what}: the pixels differ`);
      }
    }
  });
} finally {
  await close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
