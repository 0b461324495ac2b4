// When the page cannot start, it says why and what to do, in its language, instead of staying
// blank: a browser without WebAssembly, a page opened from a file, a Content-Security-Policy
// that forbids compiling WebAssembly, or any other failure on the way.
"use strict";

const startTrouble = { policyRefusedWasm: false };

// A policy without 'wasm-unsafe-eval' refuses the model's compilation; the browser says so here
// before the compilation's own error arrives.
document.addEventListener("securitypolicyviolation", (event) => {
  if (/wasm|eval/.test(event.blockedURI) || /wasm/.test(event.originalPolicy || ""))
    startTrouble.policyRefusedWasm = true;
});

function startProblemText(error) {
  const said = String((error && error.message) || error || "");
  if (typeof WebAssembly !== "object")
    return tr("This browser does not run WebAssembly, with which Velmora computes. Open the page in a current Firefox, Chrome, Edge or Safari with WebAssembly allowed.");
  if (location.protocol === "file:")
    return tr("Velmora cannot start from a file (file://): browsers do not let such a page load its model. Serve its folder instead: run python3 -m http.server 8000 in that folder and open http://localhost:8000/ (the README explains this and other ways).");
  if (startTrouble.policyRefusedWasm || /Content Security Policy|wasm-unsafe-eval/i.test(said))
    return tr("The site's Content-Security-Policy forbids WebAssembly, with which Velmora computes. Whoever publishes the page must allow 'wasm-unsafe-eval' in its script-src (the README shows a header that works).");
  return tr("Velmora could not start: %1. Reload the page; if this stays, open it in another browser.",
            said || tr("unknown error"));
}

// Shows why the page did not start; the pages, which cannot work, are hidden.
function showStartProblem(error) {
  const box = document.getElementById("startProblem");
  box.textContent = startProblemText(error);
  box.hidden = false;
  document.body.classList.add("not-started");
}

// Starts the page with start(core) once the model and the language are loaded, or says why not.
function startPage(start) {
  const languageLoaded = loadLanguage();
  const ready = Promise.resolve()
    .then(() => Promise.all([VelmoraCore.load(), languageLoaded]))
    .then(([core]) => start(core));
  ready.catch((error) => languageLoaded.then(() => {
    translatePage();
    showStartProblem(error);
  }));
  return ready;
}
