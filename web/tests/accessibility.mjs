// An accessibility audit of every page of the web edition with axe-core: no violation of any
// rule axe runs by default (names of controls, contrast, landmarks, tab lists, ...).
import path from "node:path";
import { createRequire } from "node:module";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

await runTest("axe-core finds no violation on any page", async () => {
  const server = await serveSite(path.resolve(site));
  const { browser, close } = await launchChromium(chromium);
  try {
    const page = await browser.newPage();
    // The link note and a finished experiment are part of what is audited.
    await page.goto(`${server.url}index.html#page=receptive-field&Unknown=1`);
    await page.evaluate(async () => {
      const { runExperiment } = await window.velmoraReady;
      await runExperiment();
    });
    await page.addScriptTag({ path: axePath });
    const found = [];
    for (const tab of ["receptive-field", "stimulus", "psth", "experiment", "about"]) {
      await page.click(`#tab-${tab}`);
      const violations = await page.evaluate(async () => {
        const results = await window.axe.run(document);
        return results.violations.map((v) =>
          `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
      });
      found.push(...violations.map((v) => `${tab}: ${v}`));
    }
    if (found.length) throw new Error(`violations:\n${found.join("\n")}`);
  } finally {
    await close();
    server.close();
  }
});
