// The page speaks the browser's language: German and Spanish, with the desktop's own words where
// the desktop has them (read from its translation files) and a decimal comma, English for any
// other language.
import path from "node:path";
import { launchChromium, options, runTest, serveSite } from "./browser.mjs";

const { site, chromium } = options(["site", "chromium"]);

// Browser language; then the captions of DistanceToSoma and Parameter1 (as the desktop window
// names it), the first tab and the run button.
const kLanguages = [
  ["de-DE", "de", "Abstand zum Soma", "Parameter Nr. 1", "Rezeptives Feld", "Experiment starten"],
  ["es-ES", "es", "Distancia al soma", "Parámetro n.º 1", "Campo receptivo", "Ejecutar el experimento"],
  ["fr-FR", "en", "Distance to soma", "Parameter #1", "Receptive field", "Run the experiment"],
];

await runTest("the page speaks German, Spanish or English", async () => {
  const server = await serveSite(path.resolve(site));
  try {
    for (const [browserLanguage, ...expected] of kLanguages) {
      const { browser, close } = await launchChromium(chromium, browserLanguage);
      try {
        const page = await browser.newPage();
        // The language the browser tells pages (headless chromium keeps English otherwise).
        const session = await page.createCDPSession();
        await session.send("Emulation.setUserAgentOverride",
                           { userAgent: await browser.userAgent(), acceptLanguage: browserLanguage });
        await page.goto(`${server.url}index.html`);
        const shown = await page.evaluate(async () => {
          await window.velmoraReady;
          return [document.documentElement.lang,
                  document.querySelector('label[for="edit-DistanceToSoma"]').textContent,
                  document.querySelector('label[for="edit-Parameter1"]').textContent,
                  document.getElementById("tab-receptive-field").textContent,
                  document.getElementById("run").textContent];
        });
        if (JSON.stringify(shown) !== JSON.stringify(expected))
          throw new Error(`${browserLanguage}: ${JSON.stringify(shown)}, expected ${JSON.stringify(expected)}`);
        // A number is typed and shown with the language's decimal separator; the address keeps
        // ".", so that a link reads the same in every language.
        const comma = expected[0] !== "en";
        const typed = await page.evaluate((text) => {
          const edit = document.getElementById("edit-TimeScale");
          edit.value = text;
          edit.dispatchEvent(new Event("change"));
          return { box: edit.value, hash: location.hash,
                   table: document.getElementById("psthRows").rows[6].cells[1].textContent };
        }, comma ? "0,5" : "0.5");
        const separator = comma ? "," : ".";
        if (typed.box !== `0${separator}5` || !typed.hash.includes("TimeScale=0.5") ||
            !typed.table.includes(separator))
          throw new Error(`${browserLanguage}: typed 0${separator}5: ${JSON.stringify(typed)}`);
      } finally {
        await close();
      }
    }
  } finally {
    server.close();
  }
});
