// The page never stays blank: where it cannot start (a browser without WebAssembly, opened from
// a file, a Content-Security-Policy that forbids WebAssembly) it says why and what to do, in its
// language; a link it cannot wholly read (a stray "%", a key given twice, a link far too long)
// is read as far as it can be, with a short note.
import path from "node:path";
import { pathToFileURL } from "node:url";
import { expectEqual, launchChromium, openPage, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);
const siteDirectory = path.resolve(site);

// A policy as strict as a school's server may send: only the site's own scripts, no eval of any
// kind, so no compiling of WebAssembly either.
const kStrictPolicy = { "Content-Security-Policy": "default-src 'self'; script-src 'self'" };

// The policy the README shows for publishing the page: nothing from elsewhere, no inline
// script or style, WebAssembly allowed.
const kReadmePolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
  "img-src 'self' data: blob:; object-src 'none'; base-uri 'self'";

// How the page is opened; a word the message must hold, in English and in German.
const kFailures = [
  ["no WebAssembly", { removeWasm: true }, ["WebAssembly", "WebAssembly"]],
  ["opened from a file", { file: true }, ["http.server", "http.server"]],
  ["a policy without 'wasm-unsafe-eval'", { headers: kStrictPolicy },
   ["'wasm-unsafe-eval'", "'wasm-unsafe-eval'"]],
];

// The message the page shows once it has given up, or null if it started.
async function startMessage(browser, how, language) {
  const server = await serveSite(siteDirectory, how.headers || {});
  const page = await browser.newPage();
  try {
    // On a phone, whose one-column layout must hide the pages as well.
    await page.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
    const session = await page.createCDPSession();
    await session.send("Emulation.setUserAgentOverride",
                       { userAgent: await browser.userAgent(), acceptLanguage: language });
    if (how.removeWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    const address = how.file ? pathToFileURL(path.join(siteDirectory, "index.html")).href
                             : `${server.url}index.html#page=psth`;
    await page.goto(address);
    await page.waitForFunction(() => !document.getElementById("startProblem").hidden ||
                                     document.getElementById("psthRows").rows.length > 0);
    return await page.evaluate(() => {
      const problem = document.getElementById("startProblem");
      return { message: problem.hidden ? null : problem.textContent,
               language: document.documentElement.lang,
               tabsShown: Array.from(document.querySelectorAll("#tabs, [role=tabpanel]"))
                 .some((element) => element.getClientRects().length > 0) };
    });
  } finally {
    await page.close();
    server.close();
  }
}

try {
  await runTest("a page that cannot start says why and what to do, in its language", async () => {
    for (const [language, code, column] of [["en-US", "en", 0], ["de-DE", "de", 1]]) {
      const { browser, close } = await launchChromium(chromium, language);
      try {
        for (const [name, how, words] of kFailures) {
          const shown = await startMessage(browser, how, language);
          const what = `${name} (${language})`;
          if (!shown.message || !shown.message.includes(words[column]))
            throw new Error(`${what}: ${JSON.stringify(shown.message)}`);
          expectEqual(`${what}: language, pages shown`, [shown.language, shown.tabsShown],
                      [code, false]);
          // The German message is German, not the English one.
          if (code === "de" && !/ Seite/.test(shown.message))
            throw new Error(`${what}: not German: ${shown.message}`);
        }
      } finally {
        await close();
      }
    }
  });

  await runTest("the policy the README gives lets the page start and run the experiment", async () => {
    const server = await serveSite(siteDirectory, { "Content-Security-Policy": kReadmePolicy });
    const { browser, close } = await launchChromium(chromium);
    try {
      const page = await openPage(browser, server, "page=experiment");
      const result = await page.evaluate(async () => (await window.velmoraReady).runExperiment());
      expectEqual("run", [result.completed, result.averages.length], [true, 106]);
    } finally {
      await close();
      server.close();
    }
  });

  const server = await serveSite(siteDirectory);
  const { browser, close } = await launchChromium(chromium);
  try {
    await runTest("a link is read as far as it can be, with a short note", async () => {
      // The link; the address the page then shows; words its note must hold.
      const cases = [
        ["page=psth&DistanceToSoma=24%", "#page=psth&DistanceToSoma=24", ["stray %"]],
        ["page=psth&TimeScale=%E0%A4%A=0.5&DistanceToSoma=2%4", "#page=psth&DistanceToSoma=24",
         ["stray %", "TimeScale"]],
        ["page=psth&DistanceToSoma=24&distancetosoma=30", "#page=psth&DistanceToSoma=30",
         ["distancetosoma", "more than once"]],
        [`page=psth&${"Bogus=1&".repeat(100000)}DistanceToSoma=24`, "#page=psth",
         ["characters long", "more"]],
      ];
      for (const [link, address, words] of cases) {
        const page = await openPage(browser, server, link);
        const shown = await page.evaluate(() => ({
          address: location.hash, note: document.getElementById("linkNote").textContent,
          width: document.documentElement.scrollWidth, window: innerWidth }));
        expectEqual(`${link.slice(0, 60)}: address`, shown.address, address);
        for (const word of words)
          if (!shown.note.includes(word)) throw new Error(`the note lacks "${word}": ${shown.note}`);
        if (shown.note.length > 1000 || shown.width > shown.window)
          throw new Error(`${link.slice(0, 60)}: a note of ${shown.note.length} characters, ` +
                          `a page ${shown.width} px wide`);
        await page.close();
      }
    });
  } finally {
    await close();
    server.close();
  }
} catch (error) {
  console.error(error);
  process.exitCode = 1;
}
