// The web edition's receptive-field and stimulus pictures are the desktop's, byte for byte: for a
// table of parameter sets, every pixel the page draws equals the pixel of velmora-cli's picture
// (written as BMP, whose pixels are stored as they are).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, cli, chromium } = options(["site", "cli", "chromium"]);

// The defaults, a rotated grating, an inverted disc off the centre, a field larger than the
// picture (the ring leaves it) and a small one. (The colour-blind-safe palette recolours them
// with the desktop's own function, which velmora-cli does not offer.)
const kCases = [
  {},
  { StimulusType: "2", StimulusRotationAngle: "30", RadiusOfStimulus: "12" },
  { InvertedStimulus: "1", StimulusXOffset: "-40", StimulusYOffset: "17.5", RadiusOfStimulus: "55" },
  { Parameter1: "26", Parameter2: "15", DistanceToSoma: "50" },
  { Parameter1: "3", Parameter2: "4", DistanceToSoma: "5", ExponentialDecay: "0.3" },
];

// The R, G, B bytes of a 24-bit BMP, top row first.
function bmpPixels(file) {
  const bytes = fs.readFileSync(file);
  const offset = bytes.readUInt32LE(10), width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22), depth = bytes.readUInt16LE(28);
  if (depth !== 24) throw new Error(`${file}: ${depth} bits per pixel`);
  const rows = Math.abs(height), rowBytes = Math.ceil((width * 3) / 4) * 4;
  const pixels = Buffer.alloc(width * rows * 3);
  for (let y = 0; y < rows; ++y) {
    const source = offset + rowBytes * (height > 0 ? rows - 1 - y : y);
    for (let x = 0; x < width; ++x) {
      pixels[(y * width + x) * 3] = bytes[source + x * 3 + 2];
      pixels[(y * width + x) * 3 + 1] = bytes[source + x * 3 + 1];
      pixels[(y * width + x) * 3 + 2] = bytes[source + x * 3];
    }
  }
  return pixels;
}

await runTest("the field pictures are the desktop's, byte for byte", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-pictures-"));
  const server = await serveSite(path.resolve(site));
  const { browser, close } = await launchChromium(chromium);
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}index.html`);
    for (const settings of kCases) {
      const sets = Object.entries(settings).flatMap(([key, value]) => ["--set", `${key}=${value}`]);
      const shown = await page.evaluate(async (given) => {
        const { core } = await window.velmoraReady;
        const values = core.defaults();
        for (const [key, text] of Object.entries(given)) values[core.indexOf(key)] = Number(text);
        core.psth(values);
        // The pixels the page's canvases show, without their alpha.
        return [false, true].map((stimulus) => {
          const canvas = document.createElement("canvas");
          canvas.width = canvas.height = 500;
          const context = canvas.getContext("2d");
          context.putImageData(core.fieldPicture(stimulus), 0, 0);
          const rgba = context.getImageData(0, 0, 500, 500).data;
          let text = "";
          for (let i = 0; i < rgba.length; i += 4)
            text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
          return btoa(text);
        });
      }, settings);
      for (const [index, name] of ["receptive-field", "stimulus"].entries()) {
        const file = path.join(work, `${name}.bmp`);
        execFileSync(cli, ["picture", name, "--output", file, ...sets], { stdio: "ignore" });
        const expected = bmpPixels(file);
        const actual = Buffer.from(shown[index], "base64");
        if (actual.equals(expected)) continue;
        let first = 0;
        while (first < expected.length && actual[first] === expected[first]) ++first;
        const pixel = Math.floor(first / 3);
        throw new Error(`${JSON.stringify(settings)} ${name}: pixel (${pixel % 500}, ` +
                        `${Math.floor(pixel / 500)}) differs (${actual.length} and ${expected.length} bytes)`);
      }
    }
  } finally {
    await close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});
