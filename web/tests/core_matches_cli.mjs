// The web edition computes what velmora-cli computes: for a table of parameter sets, the PSTH
// bins (in the browser's main thread), the experiment's averages (in its worker) and the five
// size-tuning metrics, compared as doubles with the CSV files of velmora-cli, whose numbers read
// back exactly. The C library of WebAssembly computes exp, sin and cos with other code than the
// desktop's, which may differ in the last bit: a value may differ by at most 1e-12 of itself,
// and most sets agree to the last bit. Counts (bins, radii, progress steps) and whole-number
// metrics agree exactly.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, cli, chromium } = options(["site", "cli", "chromium"]);

// Parameter sets by settings-file key: the defaults, then every computation's parameters moved
// (the field's delays and decay, a grating at angles whose sine and cosine are not exact, an
// inverted offset disc, another time scale and averaged range).
const kCases = [
  {},
  { DistanceToSoma: "24" },
  { Parameter1: "7.5", Parameter2: "9", ExponentialDecay: "0.02" },
  { StimulusType: "2", StimulusRotationAngle: "30", RadiusOfStimulus: "12" },
  { StimulusType: "2", StimulusRotationAngle: "123.4", ExponentialDecay: "0.11" },
  { InvertedStimulus: "1", StimulusXOffset: "-40", StimulusYOffset: "17.5", RadiusOfStimulus: "55" },
  { TimeScale: "0.7", SpontaneousActivity: "12",
    begin_PSTH_circular_stimulus_of_variable_radius_experiment: "3",
    end_PSTH_circular_stimulus_of_variable_radius_experiment: "50" },
  { Parameter1: "3", Parameter2: "4", DistanceToSoma: "5", ExponentialDecay: "0.3" },
];

const work = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-core-"));

function runCli(words, settings) {
  const sets = Object.entries(settings).flatMap(([key, value]) => ["--set", `${key}=${value}`]);
  return execFileSync(cli, [...words, ...sets], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
}

// The numeric column of a CSV file of velmora-cli, header dropped.
function csvColumn(file, column) {
  return fs.readFileSync(file, "utf8").trim().split(/\r?\n/).slice(1)
    .map((line) => Number(line.split(",")[column]));
}

const kLargestRelativeDifference = 1e-12;
const differences = { values: 0, differing: 0, largest: 0 };

function expectSameDoubles(what, actual, expected, wholeNumbers = []) {
  if (actual.length !== expected.length)
    throw new Error(`${what}: ${actual.length} values, velmora-cli has ${expected.length}`);
  for (let i = 0; i < expected.length; ++i) {
    ++differences.values;
    if (Object.is(actual[i], expected[i])) continue;
    const relative = Math.abs(actual[i] - expected[i]) /
                     Math.max(Math.abs(actual[i]), Math.abs(expected[i]));
    if (wholeNumbers.includes(i) || !(relative <= kLargestRelativeDifference))
      throw new Error(`${what}[${i}]: ${actual[i]} in the browser, ${expected[i]} in velmora-cli`);
    ++differences.differing;
    differences.largest = Math.max(differences.largest, relative);
  }
}

function cliResults(settings, index) {
  const psthFile = path.join(work, `psth${index}.csv`);
  const experimentFile = path.join(work, `experiment${index}.csv`);
  const sweepFile = path.join(work, `sweep${index}.csv`);
  runCli(["psth", "--output", psthFile], settings);
  runCli(["experiment", "--output", experimentFile], settings);
  const spontaneous = settings.SpontaneousActivity || "30";
  const others = Object.assign({}, settings);
  delete others.SpontaneousActivity;
  runCli(["sweep", "--jobs", "1", "--vary", `SpontaneousActivity=${spontaneous}`, "--output",
          sweepFile], others);
  const sweepRow = fs.readFileSync(sweepFile, "utf8").trim().split(/\r?\n/)[1].split(",");
  return {
    bins: csvColumn(psthFile, 2),
    averages: csvColumn(experimentFile, 1),
    metrics: sweepRow.slice(1, 6).map(Number),
    metricsText: runCli(["experiment", "--metrics"], settings),
  };
}

await runTest("web core matches velmora-cli", async () => {
  const server = await serveSite(path.resolve(site));
  const { browser, close } = await launchChromium(chromium);
  try {
    const page = await browser.newPage();
    page.on("pageerror", (error) => console.error(`page error: ${error}`));
    await page.goto(server.url + "index.html");
    for (const [index, settings] of kCases.entries()) {
      const expected = cliResults(settings, index);
      const actual = await page.evaluate(async (given) => {
        const { core, runner } = await window.velmoraReady;
        const values = core.defaults();
        for (const [key, text] of Object.entries(given))
          values[core.indexOf(key)] = Number(text);
        const psth = core.psth(values);
        let steps = 0;
        const experiment = await runner.run(values, () => ++steps);
        const spontaneous = values[core.indexOf("SpontaneousActivity")];
        const metrics = core.metrics(experiment.averages, spontaneous);
        return { bins: psth.bins, averages: experiment.averages, steps,
                 metrics: (metrics.metrics || []).map((metric) => metric.value),
                 metricsText: metrics.text };
      }, settings);
      const name = JSON.stringify(settings);
      expectSameDoubles(`${name} PSTH bins`, actual.bins, expected.bins);
      expectSameDoubles(`${name} experiment averages`, actual.averages, expected.averages);
      // PreferredRadius and SummationRadius are radii.
      expectSameDoubles(`${name} metrics`, actual.metrics, expected.metrics, [0, 2]);
      const names = (text) => text.split("\n").map((line) => line.split(":")[0]).join();
      if (names(actual.metricsText) !== names(expected.metricsText))
        throw new Error(`${name} metrics text:\n${actual.metricsText}\nvelmora-cli:\n${expected.metricsText}`);
      if (actual.steps !== expected.averages.length)
        throw new Error(`${name}: ${actual.steps} progress steps for ${expected.averages.length} radii`);
    }
    console.log(`${differences.differing} of ${differences.values} values differ from ` +
                `velmora-cli's, by at most ${differences.largest.toExponential(2)} of themselves`);
  } finally {
    await close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});
