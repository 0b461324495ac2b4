// The page as a student uses it, in headless chromium: links that open a prepared state (and
// name what they cannot show), the keyboard alone changing values and pages, a refused value
// falling back, Stop keeping the radii computed so far, and the CSV downloads holding
// velmora-cli's bytes.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { expectEqual, launchChromium, openPage, options, runTest, serveSite } from "./browser.mjs";

const { site, cli, chromium } = options(["site", "cli", "chromium"]);
const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-page-"));

const open = (fragment) => openPage(browser, server, fragment);

const state = (page) => page.evaluate(async () => {
  const { app } = await window.velmoraReady;
  return { page: app.page, values: app.values, hash: location.hash,
           note: document.getElementById("linkNote").hidden ? "" :
             document.getElementById("linkNote").textContent };
});

const cliText = (words) => {
  const file = path.join(work, `out${Math.random().toString(36).slice(2)}.csv`);
  execFileSync(cli, [...words, "--output", file], { stdio: "ignore" });
  return fs.readFileSync(file, "utf8");
};

// Follows a download link with the download itself held back, and reads its file.
const downloaded = (page, id) => page.evaluate((linkId) => {
  const link = document.getElementById(linkId);
  link.addEventListener("click", (event) => event.preventDefault(), { once: true });
  link.click();
  return fetch(link.href).then((response) => response.text());
}, id);

try {
  await runTest("a link opens its page and values and names what it ignores", async () => {
    const page = await open("page=experiment&DistanceToSoma=24&Bogus=1&RadiusOfStimulus=abc" +
                            "&StimulusType=2&TimeScale=0.5&InvertedStimulus=0.5");
    const shown = await state(page);
    expectEqual("page", shown.page, "experiment");
    for (const word of ["Bogus", "abc", "InvertedStimulus"])
      if (!shown.note.includes(word)) throw new Error(`the note does not name ${word}: ${shown.note}`);
    expectEqual("address", shown.hash,
                "#page=experiment&DistanceToSoma=24&StimulusType=2&TimeScale=0.5");
    expectEqual("visible page", await page.$eval("#page-experiment", (e) => e.hidden), false);
    await page.close();
  });

  await runTest("every parameter round-trips through the address", async () => {
    const page = await open("");
    const changed = await page.evaluate(async () => {
      const { core } = await window.velmoraReady;
      // A value off the default that the sanitising rules keep, for every parameter.
      return core.parameters.map((info, index) => {
        if (info.computedByTheChain) return null;
        const value = info.integer ? (info.key === "StimulusType" ? 2 : info.value + 1)
                                   : info.value + 0.125;
        return `${info.key}=${value}`;
      }).filter(Boolean);
    });
    await page.close();
    const first = await open(`page=psth&${changed.join("&")}`);
    const linked = await state(first);
    expectEqual("note", linked.note, "");
    expectEqual("address", linked.hash, `#page=psth&${changed.join("&")}`);
    await first.close();
    const second = await open(linked.hash.slice(1));
    expectEqual("values again", (await state(second)).values, linked.values);
    await second.close();
  });

  await runTest("the keyboard alone changes values and pages; a refused value falls back", async () => {
    const page = await open("page=receptive-field");
    await page.focus("#edit-DistanceToSoma");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.type("30");
    await page.keyboard.press("Enter");
    expectEqual("typed", (await state(page)).hash, "#page=receptive-field&DistanceToSoma=30");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.type("3O");
    await page.keyboard.press("Enter");
    expectEqual("refused text", await page.$eval("#edit-DistanceToSoma", (e) => e.value), "30");
    // The note under the box says why, until a value is taken.
    const refusal = () => page.$eval("#refused-DistanceToSoma", (e) => (e.hidden ? null : e.textContent));
    expectEqual("why", await refusal(), '"3O" is not a number; 30 stays');
    await page.keyboard.press("Tab"); // to the slider
    await page.keyboard.press("ArrowRight");
    expectEqual("slider", (await state(page)).hash, "#page=receptive-field&DistanceToSoma=31");
    await page.focus("#edit-DistanceToSoma");
    await page.keyboard.type("2");
    await page.keyboard.press("Enter");
    expectEqual("taken", [(await state(page)).hash, await refusal()],
                ["#page=receptive-field&DistanceToSoma=312", null]);
    await page.focus("#tab-receptive-field");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    expectEqual("tab keys", (await state(page)).page, "psth");
    await page.close();
  });

  await runTest("Copy link puts the address of what is shown on the clipboard", async () => {
    const page = await open("page=psth&DistanceToSoma=24");
    // Headless chromium has no clipboard of the system: what the page writes to it is recorded.
    await page.evaluate(() => {
      navigator.clipboard.writeText = (text) => {
        window.copiedText = text;
        return Promise.resolve();
      };
    });
    await page.click("#copyLink");
    await page.waitForFunction(() => document.getElementById("copyNote").textContent !== "");
    expectEqual("copied", await page.evaluate(() => [window.copiedText, document.getElementById("copyNote").textContent]),
                [`${server.url}index.html#page=psth&DistanceToSoma=24`, "Link copied."]);
    await page.close();
  });

  await runTest("Stop keeps the radii computed before it", async () => {
    const page = await open("page=experiment");
    const result = await page.evaluate(async () => {
      const { app, core } = await window.velmoraReady;
      const run = app.runner.run(core.defaults(), (count) => {
        if (count === 10) app.runner.stop();
      });
      const stopped = await run;
      const again = await app.runner.run(core.defaults()); // a new worker takes over
      return { stopped: stopped.stopped, count: stopped.averages.length,
               first: stopped.averages, whole: again.averages };
    });
    expectEqual("stopped", [result.stopped, result.count], [true, 10]);
    expectEqual("the same radii", result.first, result.whole.slice(0, 10));
    await page.close();
  });

  await runTest("the CSV downloads are velmora-cli's, byte for byte", async () => {
    const page = await open("page=experiment&DistanceToSoma=24&StimulusYOffset=0");
    await page.click("#run");
    await page.waitForFunction(() => !document.getElementById("run").disabled);
    const settings = ["--set", "DistanceToSoma=24", "--set", "StimulusYOffset=0"];
    expectEqual("PSTH", await downloaded(page, "psthCsv"), cliText(["psth", ...settings]));
    expectEqual("experiment", await downloaded(page, "experimentCsv"),
                cliText(["experiment", ...settings]));
    await page.close();
  });
} finally {
  await close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
