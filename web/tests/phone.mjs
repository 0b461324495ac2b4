// The page on a phone held in the hand (360 x 740, touch, two device pixels to the CSS pixel)
// and on a laptop (1024 x 768): no page scrolls sideways, no text (the plots' included) is
// smaller than 12 px, on the phone everything a finger presses is at least 44 px high, and a
// finger dragging the stimulus moves it while the PSTH follows before the finger lifts.
import path from "node:path";
import { expectEqual, launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);

const kScreens = [
  { name: "phone", width: 360, height: 740, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  { name: "laptop", width: 1024, height: 768, hasTouch: false, isMobile: false, deviceScaleFactor: 1 },
];
const kPages = ["receptive-field", "stimulus", "psth", "experiment", "about"];

// Every canvas text drawn is recorded with the size it has on the screen in CSS pixels: its font
// size through the canvas's transform and the canvas's scale on the page.
function recordCanvasText() {
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  window.canvasTexts = [];
  CanvasRenderingContext2D.prototype.fillText = function (...args) {
    const canvas = this.canvas;
    if (canvas.isConnected) {
      const transform = this.getTransform();
      const fontSize = parseFloat(/(\d+(?:\.\d+)?)px/.exec(this.font)[1]);
      window.canvasTexts.push({ canvas, drawnWidth: canvas.width,
                                size: fontSize * Math.hypot(transform.a, transform.b) });
    }
    return fillText.apply(this, args);
  };
}

// What the shown page measures: its width beside the window's, its smallest text (of elements
// and of canvases drawn at their present size), and what a finger presses that is under 44 px.
const measure = (page) => page.evaluate(() => {
  const shown = (element) => element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility !== "hidden";
  let smallest = { size: Infinity, what: "" };
  const consider = (size, what) => {
    if (size < smallest.size) smallest = { size, what };
  };
  for (const element of document.querySelectorAll("body *")) {
    if (!shown(element)) continue;
    const ownText = Array.from(element.childNodes)
      .some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
    if (ownText) consider(parseFloat(getComputedStyle(element).fontSize), element.tagName);
  }
  for (const { canvas, drawnWidth, size } of window.canvasTexts)
    if (shown(canvas) && drawnWidth === canvas.width)
      consider((size * canvas.clientWidth) / canvas.width, canvas.id);
  const small = [];
  for (const element of document.querySelectorAll("button, input, a[href], [role=tab]")) {
    if (!shown(element)) continue;
    const target = element.matches("input[type=checkbox], input[type=radio]")
      ? element.closest("label") : element;
    const box = target.getBoundingClientRect();
    if (box.height < 44) small.push(`${element.id || element.tagName}: ${box.height}`);
  }
  return { width: document.documentElement.scrollWidth, window: innerWidth, smallest, small };
});

const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);
try {
  await runTest("no page scrolls sideways, no text is under 12 px, and fingers find 44 px", async () => {
    for (const screen of kScreens) {
      const page = await browser.newPage();
      await page.setViewport(screen);
      await page.evaluateOnNewDocument(recordCanvasText);
      // A long link note and a finished run with its legend and metrics are part of the pages.
      await page.goto(`${server.url}index.html#page=experiment&Unknown${"x".repeat(300)}=1`);
      await page.evaluate(async () => { await (await window.velmoraReady).runExperiment(); });
      for (const name of kPages) {
        await page.click(`#tab-${name}`);
        // The plots shown now are drawn at their size before the next frame.
        await page.evaluate(() => new Promise((resolve) =>
          requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const found = await measure(page);
        const where = `${screen.name} ${name}`;
        // (A phone's browser widens its layout to content that is too wide: the window's width
        // is no measure there, the screen's is.)
        expectEqual(`${where}: page width`, [found.width, found.window], [screen.width, screen.width]);
        if (!(found.smallest.size >= 11.99))
          throw new Error(`${where}: text of ${found.smallest.size} px (${found.smallest.what})`);
        if (screen.hasTouch) expectEqual(`${where}: small targets`, found.small, []);
      }
      await page.close();
    }
  });

  await runTest("a finger drags the stimulus, and the PSTH follows before it lifts", async () => {
    const page = await browser.newPage();
    await page.setViewport(kScreens[0]);
    await page.goto(`${server.url}index.html#page=stimulus`);
    const box = await page.evaluate(async () => {
      await window.velmoraReady;
      const canvas = document.getElementById("stimulusPicture");
      canvas.scrollIntoView();
      const rect = canvas.getBoundingClientRect();
      return { left: rect.left + canvas.clientLeft, top: rect.top + canvas.clientTop,
               scale: canvas.clientWidth / canvas.width };
    });
    const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
    const state = () => page.evaluate(() => {
      const { app, core } = window.velmoraShown;
      const canvas = document.getElementById("stimulusPsth");
      return { values: ["StimulusXOffset", "StimulusYOffset", "RadiusOfStimulus"]
                 .map((key) => app.values[core.indexOf(key)]),
               psth: canvas.toDataURL() };
    });
    await page.evaluate(async () => { window.velmoraShown = await window.velmoraReady; });
    const before = await state();
    const touch = await page.touchscreen.touchStart(...at(250, 220));
    for (const [x, y] of [[260, 200], [280, 180], [300, 150]]) await touch.move(...at(x, y));
    await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const during = await state();
    expectEqual("values while the finger is down", during.values, before.values);
    if (during.psth === before.psth) throw new Error("the PSTH did not follow the finger");
    await touch.end();
    // A touch lands on whole CSS pixels, each less than a picture pixel wide here: the centre
    // is where the finger lifted to within a pixel.
    const [x, y, radius] = (await state()).values;
    if (Math.abs(x - 50) > 1 || Math.abs(y - 100) > 1 || radius !== 36)
      throw new Error(`values after the finger lifted: ${[x, y, radius]}, expected about 50, 100, 36`);
    await page.close();
  });
} finally {
  await close();
  server.close();
}
