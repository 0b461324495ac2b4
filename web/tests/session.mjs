// What the lesson session says, shown by the page as the desktop shows it: a run computed for
// other values is marked with the values it was computed for, a stopped run has no metrics and
// leaves the rows it did not reach empty, and what the model said of a PSTH is shown.
import path from "node:path";
import { expectEqual, launchChromium, openPage, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);
const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);

const open = (fragment) => openPage(browser, server, fragment);

// What the page shows of the experiment and the model's notes.
const shown = (page) => page.evaluate(() => {
  const text = (id) => (document.getElementById(id).hidden ? null :
                        document.getElementById(id).textContent);
  const rows = Array.from(document.querySelectorAll("#experimentRows tr"),
                          (row) => row.cells[1].textContent);
  return { status: text("experimentStatus"), note: text("experimentNote"),
           modelNote: text("modelNote"), metrics: document.getElementById("metrics").textContent,
           grayed: document.getElementById("metrics").classList.contains("outdated"),
           rows: rows.length, filled: rows.filter((cell) => cell !== "").length,
           keep: !document.getElementById("keep").disabled };
});

// Types a value into a parameter's box and confirms it, as Enter does.
const type = (page, key, text) => page.evaluate((name, value) => {
  const edit = document.getElementById(`edit-${name}`);
  edit.value = value;
  edit.dispatchEvent(new Event("change"));
}, key, text);

try {
  await runTest("a run is marked while the values differ from its own", async () => {
    const page = await open("page=experiment");
    await page.evaluate(async () => { await (await window.velmoraReady).runExperiment(); });
    let now = await shown(page);
    expectEqual("after the run", [now.status, now.grayed, now.note, now.rows, now.filled],
                [null, false, "106 radii computed.", 106, 106]);
    if (!now.metrics.includes("PreferredRadius")) throw new Error(`metrics: ${now.metrics}`);
    await type(page, "DistanceToSoma", "24");
    now = await shown(page);
    expectEqual("changed", [now.status, now.grayed],
                ["Computed for Distance to soma 18 — run again", true]);
    await type(page, "DistanceToSoma", "18");
    now = await shown(page);
    expectEqual("changed back", [now.status, now.grayed], [null, false]);
    await page.close();
  });

  await runTest("a stopped run has no metrics and leaves the rows past it empty", async () => {
    const page = await open("page=experiment");
    await page.evaluate(async () => {
      const { app, runExperiment } = await window.velmoraReady;
      const run = app.runner.run.bind(app.runner);
      app.runner.run = (values, onStep) => run(values, (count, average, percent) => {
        onStep(count, average, percent);
        if (count === 10) app.runner.stop();
      });
      await runExperiment();
    });
    const now = await shown(page);
    expectEqual("stopped", [now.note, now.metrics, now.rows, now.filled, now.keep],
                ["Stopped at radius 10 of 106",
                 "No metricsNo tuning metrics: the run stopped at radius 10 of 106.", 106, 10,
                 true]);
    await page.close();
  });

  await runTest("what the model says of the PSTH is shown", async () => {
    const page = await open("page=psth&StimulusYOffset=240&RadiusOfStimulus=2");
    const note = (await shown(page)).modelNote;
    if (!note || !note.includes("stimulus does not cover the receptive field"))
      throw new Error(`model note: ${note}`);
    await type(page, "StimulusYOffset", "0");
    expectEqual("covered", (await shown(page)).modelNote, null);
    await page.close();
  });
} finally {
  await close();
  server.close();
}
