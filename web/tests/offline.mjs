// After the first visit the web edition loads and computes with the network off: the page, the
// model and the experiment's worker come from what the service worker kept.
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);

await runTest("the page loads and computes offline after the first visit", async () => {
  const server = await serveSite(path.resolve(site));
  const { browser, close } = await launchChromium(chromium);
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}index.html#page=psth`);
    // The first visit ends once the service worker holds the files and controls the page.
    await page.evaluate(async () => {
      await window.velmoraReady;
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) =>
          navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
    });
    server.online.value = false;
    await page.goto(`${server.url}index.html#page=experiment&DistanceToSoma=24`);
    const offline = await page.evaluate(async () => {
      const { app, runExperiment } = await window.velmoraReady;
      const served = await fetch("index.html", { cache: "no-store" }).then(() => "answered",
                                                                            () => "failed");
      const result = await runExperiment();
      return { page: app.page, bins: app.core.psth(app.values).bins.length,
               radii: result.averages.length, completed: result.completed, served };
    });
    if (offline.page !== "experiment" || offline.bins !== 1024 || offline.radii < 1 ||
        !offline.completed)
      throw new Error(`offline: ${JSON.stringify(offline)}`);
    // The page's own request was answered by the service worker, not the server.
    if (offline.served !== "answered") throw new Error("the kept files were not used");
  } finally {
    await close();
    server.close();
  }
});
