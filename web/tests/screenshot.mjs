// Takes the README's picture of the web edition: the page of the given address fragment in
// headless chromium; on the experiment page after a run that is kept and a second run with the
// distance to the soma at 30.
//   node screenshot.mjs --site DIR --chromium PATH --output FILE.png [--fragment TEXT]
import path from "node:path";
import { launchChromium, options, serveSite } from "./browser.mjs";

const given = options(["site", "chromium", "output"]);
const server = await serveSite(path.resolve(given.site));
const { browser, close } = await launchChromium(given.chromium);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 1100 });
  await page.goto(`${server.url}index.html#${given.fragment || "page=experiment"}`);
  await page.evaluate(async () => {
    const { app, runExperiment } = await window.velmoraReady;
    if (app.page !== "experiment") return;
    await runExperiment();
    document.getElementById("keep").click();
    const edit = document.getElementById("edit-DistanceToSoma");
    edit.value = "30";
    edit.dispatchEvent(new Event("change"));
    await runExperiment();
  });
  await page.screenshot({ path: given.output, fullPage: false });
} finally {
  await close();
  server.close();
}
