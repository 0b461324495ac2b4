// How fast and how small the web edition is, in Debian's headless chromium on this machine: the
// defaults' experiment (page to worker and back, median of 5), a parameter change redrawn
// (PSTH chain, plot and table of bins, median of 20), everything a first visit downloads, gzip
// compressed, and velmora-cli's time for the same experiment. Not a test: it prints figures.
//   node bench/web_edition.mjs [BUILD_DIR]      (after scripts/build-web and one ctest -L web)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const build = path.resolve(process.argv[2] || "build/dev");
const site = path.join(build, "web", "site");
const { launchChromium, serveSite } = await import(path.join(build, "web", "tests", "browser.mjs"));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const files = fs.readdirSync(site).filter((name) => !name.endsWith(".stamp"));
const raw = files.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
const compressed = files.reduce((sum, name) =>
  sum + zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length, 0);

const cliTimes = [];
for (let i = 0; i < 5; ++i) {
  const started = process.hrtime.bigint();
  execFileSync(path.join(build, "cli", "velmora-cli"), ["experiment"], { stdio: "ignore" });
  cliTimes.push(Number(process.hrtime.bigint() - started) / 1e6);
}

const server = await serveSite(site);
const { browser, close } = await launchChromium("/usr/bin/chromium");
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}index.html#page=psth`);
  const figures = await page.evaluate(async () => {
    const { app, runExperiment } = await window.velmoraReady;
    const experiment = [], redraw = [];
    for (let i = 0; i < 5; ++i) {
      await runExperiment();
      experiment.push(app.timings.experiment);
    }
    const slider = document.getElementById("slider-SpontaneousActivity");
    for (let i = 0; i < 20; ++i) {
      slider.value = String(20 + i);
      slider.dispatchEvent(new Event("input"));
      redraw.push(app.timings.redraw);
    }
    return { experiment, redraw };
  });
  const experimentMs = median(figures.experiment);
  const cliMs = median(cliTimes);
  console.log(`experiment (defaults, worker): ${experimentMs.toFixed(0)} ms`);
  console.log(`velmora-cli experiment:        ${cliMs.toFixed(0)} ms (the web takes ${(experimentMs / cliMs).toFixed(2)} times as long)`);
  console.log(`redraw after a change:         ${median(figures.redraw).toFixed(1)} ms`);
  console.log(`first visit: ${files.length} files, ${(raw / 1024).toFixed(0)} KiB, ${(compressed / 1024).toFixed(0)} KiB gzip-compressed`);
} finally {
  await close();
  server.close();
}
