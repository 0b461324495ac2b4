// Parameter files move between the desktop and the web edition in both directions: a file
// velmora-cli saves loads on the page (through its file box) with the values it holds, the page
// saves the very bytes velmora-cli saves for the same values, and what the page saves loads in
// velmora-cli to the same PSTH. A file that is not a parameter file, or a value that is not a
// number, is named in a note and changes nothing else.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { expectEqual, launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, cli, chromium } = options(["site", "cli", "chromium"]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-files-"));
const settings = { DistanceToSoma: "24", StimulusType: "2", StimulusRotationAngle: "30",
                   TimeScale: "0.5", InvertedStimulus: "1", RadiusOfStimulus: "12.25" };
const sets = Object.entries(settings).flatMap(([key, value]) => ["--set", `${key}=${value}`]);
const runCli = (words) => execFileSync(cli, words, { encoding: "utf8" });


const server = await serveSite(path.resolve(site));
const { browser, close } = await launchChromium(chromium);
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}index.html#page=psth`);
  await page.evaluate(async () => { await window.velmoraReady; });
  const cliFile = path.join(work, "lesson.txt");
  runCli(["params", "--output", cliFile, ...sets]);

  await runTest("a file velmora-cli saved loads on the page", async () => {
    await (await page.$("#loadParameters")).uploadFile(cliFile);
    await page.waitForFunction(() => location.hash.includes("DistanceToSoma"));
    const shown = await page.evaluate(() => ({ hash: location.hash,
                                               note: document.getElementById("fileNote").hidden }));
    expectEqual("address", shown.hash, "#page=psth&DistanceToSoma=24&RadiusOfStimulus=12.25" +
                "&StimulusType=2&StimulusRotationAngle=30&InvertedStimulus=1&TimeScale=0.5");
    expectEqual("no note", shown.note, true);
  });

  await runTest("the page saves velmora-cli's bytes, and velmora-cli loads them", async () => {
    const saved = await page.evaluate(() => {
      const link = document.getElementById("saveParameters");
      link.addEventListener("click", (event) => event.preventDefault(), { once: true });
      link.click();
      return fetch(link.href).then((response) => response.text());
    });
    expectEqual("saved text", saved, fs.readFileSync(cliFile, "utf8"));
    const webFile = path.join(work, "from-the-web.txt");
    fs.writeFileSync(webFile, saved);
    expectEqual("PSTH", runCli(["psth", "--params", webFile]), runCli(["psth", ...sets]));
  });

  await runTest("what is not a parameter file, or not a number, is named", async () => {
    const outcome = await page.evaluate(async () => {
      const { app, loadParameters } = await window.velmoraReady;
      const before = app.values.slice();
      loadParameters("bin,time,spike_frequency\n0,0,30\n", "table.csv");
      const refused = { same: JSON.stringify(before) === JSON.stringify(app.values),
                        note: document.getElementById("fileNote").textContent };
      loadParameters("[ReceptiveField]\nDistanceToSoma=abc\nParameter1=7\n", "typo.txt");
      return { refused, note: document.getElementById("fileNote").textContent,
               hash: location.hash };
    });
    expectEqual("values after a table", outcome.refused.same, true);
    if (!outcome.refused.note.includes("table.csv") || !outcome.refused.note.includes("not a parameter file"))
      throw new Error(`note: ${outcome.refused.note}`);
    if (!outcome.note.includes("DistanceToSoma") || !outcome.note.includes("abc"))
      throw new Error(`note: ${outcome.note}`);
    // The rest of the file is taken; every key it lacks takes its default.
    expectEqual("address", outcome.hash, "#page=psth&Parameter1=7");
  });

  await runTest("a record, the page's own or velmora-cli's, loads as velmora-cli's --params reads it", async () => {
    const settingsHash = "#page=psth&DistanceToSoma=24&RadiusOfStimulus=12.25" +
      "&StimulusType=2&StimulusRotationAngle=30&InvertedStimulus=1&TimeScale=0.5";
    // The page's record of the PSTH with the settings.
    const pageRecord = await page.evaluate((hash) => {
      history.replaceState(null, "", hash);
      window.dispatchEvent(new HashChangeEvent("hashchange"));
      const link = document.getElementById("psthRecord");
      link.addEventListener("click", (event) => event.preventDefault(), { once: true });
      link.click();
      return fetch(link.href).then((response) => response.text());
    }, settingsHash);
    runCli(["psth", "--output", path.join(work, "table.csv"), ...sets]);
    // The file; its text; whether velmora-cli takes it (then the page shows the settings) or
    // refuses it (then the page names velmora-cli's reason and keeps its values).
    const files = [
      ["psth.csv.json", pageRecord, true],
      ["table.csv.json", fs.readFileSync(path.join(work, "table.csv.json"), "utf8"), true],
      ["twice.json", '{"parameters": {"DistanceToSoma": 3,\n "DistanceToSoma": 4}}', false],
      ["case.json", '{"parameters": {"distanceToSoma": 3}}', false],
      ["fraction.json", '{"parameters": {"StimulusType": 1.5}}', false],
      ["other.json", '{"parameters": {}, "comment": "x"}', false],
    ];
    for (const [name, text, taken] of files) {
      const file = path.join(work, name);
      fs.writeFileSync(file, text);
      let cliProblem = null;
      try {
        runCli(["params", "--params", file, "--output", path.join(work, "out.txt")]);
      } catch (error) {
        cliProblem = String(error.stderr).split(`${file}: `)[1].trim();
      }
      expectEqual(`${name}: velmora-cli takes it`, cliProblem === null, taken);
      await page.evaluate(() => {
        history.replaceState(null, "", "#page=psth");
        window.dispatchEvent(new HashChangeEvent("hashchange"));
        document.getElementById("fileNote").hidden = true;
      });
      await (await page.$("#loadParameters")).uploadFile(file);
      await page.waitForFunction(() => location.hash !== "#page=psth" ||
                                       !document.getElementById("fileNote").hidden);
      const shown = await page.evaluate(() => ({
        hash: location.hash,
        note: document.getElementById("fileNote").hidden ? null
                                                         : document.getElementById("fileNote").textContent }));
      expectEqual(name, shown, taken ? { hash: settingsHash, note: null }
                                     : { hash: "#page=psth", note: `${name}: ${cliProblem}` });
    }
  });

  await runTest("odd files read on the page as velmora-cli reads them", async () => {
    const body = "[ReceptiveField]\r\nDistanceToSoma=24\r\n";
    const utf16 = Buffer.from(body, "utf16le");
    const files = {
      "old Mac line ends": Buffer.from(body.replace(/\r\n/g, "\r")),
      "UTF-8 with a byte-order mark": Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(body)]),
      "UTF-16 LE with a byte-order mark": Buffer.concat([Buffer.from([0xff, 0xfe]), utf16]),
      "UTF-16 BE with a byte-order mark":
        Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from(utf16).swap16()]),
      "a NUL byte": Buffer.from("[ReceptiveField]\nDistanceToSoma=1\0 2\n"),
    };
    for (const [name, bytes] of Object.entries(files)) {
      const file = path.join(work, "odd.txt");
      fs.writeFileSync(file, bytes);
      let cliOutcome;
      try {
        runCli(["params", "--params", file, "--output", path.join(work, "out.txt")]);
        cliOutcome = fs.readFileSync(path.join(work, "out.txt"), "utf8").includes("DistanceToSoma=24")
          ? "DistanceToSoma=24" : "other values";
      } catch (error) {
        cliOutcome = String(error.stderr).includes("this is not a text file") ? "not text" : String(error.stderr);
      }
      await page.evaluate(() => {
        history.replaceState(null, "", "#page=psth");
        document.getElementById("fileNote").hidden = true;
      });
      await (await page.$("#loadParameters")).uploadFile(file);
      await page.waitForFunction(() => location.hash.includes("DistanceToSoma") ||
                                       !document.getElementById("fileNote").hidden);
      const pageOutcome = await page.evaluate(() => {
        if (location.hash.includes("DistanceToSoma=24")) return "DistanceToSoma=24";
        const note = document.getElementById("fileNote");
        return !note.hidden && note.textContent.includes("this is not a text file") ? "not text"
                                                                                    : note.textContent;
      });
      const expected = name === "a NUL byte" ? "not text" : "DistanceToSoma=24";
      expectEqual(name, { page: pageOutcome, cli: cliOutcome }, { page: expected, cli: expected });
    }
  });
} finally {
  await close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
