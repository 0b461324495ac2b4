// Dragging the stimulus on its picture changes the parameters as the desktop's drag does: well
// inside the stimulus a drag moves its centre to the release point, on its 10-pixel rim it
// resizes it to the whole pixels of the pointer's distance; a track bar that cannot move (its
// range's end, or the same whole pixel) leaves what it had. The keyboard does the same on the
// focused picture. The default stimulus has radius 36 and offsets (0, 30): its centre is (250, 220).
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);

// The address the drag starts from; the pointer pressed, moved and released at picture pixels;
// the offsets and radius after the release.
const kDrags = [
  ["", [[250, 220], [300, 150]], [50, 100, 36]],
  ["", [[280, 220], [300, 220]], [0, 30, 50]],
  // The rim of a small stimulus: the radius's whole pixels stay, and so does its fraction.
  ["&RadiusOfStimulus=12.25", [[262, 220], [262, 220]], [0, 30, 12.25]],
  // Beyond the picture the X offset stops at its range's end; Y, on the same whole pixel, takes
  // the release point's.
  ["&StimulusYOffset=30.5", [[250, 220], [650, 220]], [250, 30, 36]],
  // Pressed outside the stimulus, the drag arms a move once it enters it.
  ["", [[100, 100], [260, 210]], [10, 40, 36]],
];

const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 1400 });

  // Opens the stimulus page with the address's parameters and returns where the picture's
  // pixels are on the page.
  async function open(hash) {
    await page.goto(`${server.url}index.html?${Math.random()}#page=stimulus${hash}`);
    return page.evaluate(async () => {
      await window.velmoraReady;
      const canvas = document.getElementById("stimulusPicture");
      const box = canvas.getBoundingClientRect();
      return { left: box.left + canvas.clientLeft, top: box.top + canvas.clientTop,
               scale: canvas.clientWidth / canvas.width };
    });
  }
  const shown = () => page.evaluate(async () => {
    const { app, core } = await window.velmoraReady;
    return ["StimulusXOffset", "StimulusYOffset", "RadiusOfStimulus"]
      .map((key) => app.values[core.indexOf(key)]);
  });
  const expectShown = async (what, expected) => {
    const actual = await shown();
    if (JSON.stringify(actual) !== JSON.stringify(expected))
      throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  };

  await runTest("a drag on the picture moves or resizes the stimulus as on the desktop", async () => {
    for (const [hash, [from, to], expected] of kDrags) {
      const box = await open(hash);
      const at = ([x, y]) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
      const before = await shown();
      await page.mouse.move(...at(from));
      await page.mouse.down();
      await page.mouse.move(...at(to), { steps: 4 });
      await expectShown(`${hash} ${JSON.stringify(to)} before the release`, before);
      await page.mouse.up();
      await expectShown(`${hash} ${JSON.stringify([from, to])}`, expected);
    }
  });

  await runTest("a move drag previews a white disc around the pointer", async () => {
    const box = await open("");
    await page.mouse.move(box.left + 250.5 * box.scale, box.top + 220.5 * box.scale);
    await page.mouse.down();
    await page.mouse.move(box.left + 120.5 * box.scale, box.top + 380.5 * box.scale, { steps: 3 });
    const pixel = await page.evaluate(() => Array.from(document.getElementById("stimulusPicture")
      .getContext("2d").getImageData(120, 380, 1, 1).data));
    await page.mouse.up();
    if (JSON.stringify(pixel) !== "[255,255,255,255]") throw new Error(`pixel ${pixel}`);
    await expectShown("after the release", [-130, -130, 36]);
  });

  await runTest("on the focused picture the keys move and resize the stimulus", async () => {
    await open("&RadiusOfStimulus=12.25");
    await page.focus("#stimulusPicture");
    for (const key of ["ArrowRight", "ArrowRight", "ArrowUp", "+", "-", "-"])
      await page.keyboard.press(key);
    await expectShown("after the keys", [2, 31, 11]);
    const hash = await page.evaluate(() => location.hash);
    if (!hash.includes("StimulusXOffset=2") || !hash.includes("RadiusOfStimulus=11"))
      throw new Error(`address ${hash}`);
  });
} finally {
  await close();
  server.close();
}
