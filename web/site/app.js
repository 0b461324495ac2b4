// The page of the web edition: the parameters with a number box and a slider each, the pages,
// the PSTH and the experiment, and the address that holds the page and every changed parameter.
"use strict";

const kPages = ["receptive-field", "stimulus", "psth", "experiment", "about"];
const kSectionPages = { ReceptiveField: "receptive-field", Stimulus: "stimulus", PSTH: "psth",
                        CircularStimulusExperiment: "experiment" };

const app = {
  core: null,
  runner: null,
  values: [],
  page: "receptive-field",
  controls: new Map(), // parameter index: {edit, slider}
  experiment: null,    // the last run: {averages, stopped, ...}
  keptLabels: [],      // the legends of the session's kept runs, oldest first
  session: null,       // what the session says of the experiment (core.sessionState())
  timings: { redraw: 0 },
  computed: [],        // the values as the last PSTH's chain left them
};

const $ = (id) => document.getElementById(id);

function parameter(index) {
  return app.core.parameters[index];
}

// Numbers as the page's language writes them: "0,5" in German and Spanish, "0.5" in English.
function textOf(value) {
  return app.core.formatNumber(value, language.separator);
}

// A typed or linked value as the parameter takes it, or null when it refuses it: not a number in
// the program's format with the separator given (the page's language's where typed, "." in a
// link, which reads the same in every language), or a fraction where a whole number is needed.
// The sanitising rule then applies (a negative stimulus radius becomes 0, ...).
function acceptedValue(index, text, separator = language.separator) {
  const value = app.core.parseNumber(text, separator);
  if (value === null) return null;
  if (parameter(index).integer && !Number.isInteger(value)) return null;
  return app.core.sanitised(index, value);
}

// Why acceptedValue refused the typed text, with the value that stays.
function refusalOf(index, text) {
  const reason = app.core.parseNumber(text, language.separator) === null
    ? "%1 is not a number; %2 stays" : "%1 is not a whole number; %2 stays";
  return trWith(reason, quoted(text), textOf(app.values[index]));
}

function showValue(index) {
  const control = app.controls.get(index);
  const value = app.values[index];
  if (control) {
    control.edit.value = textOf(value);
    control.slider.value = String(app.core.sliderPosition(index, value));
  }
  const key = parameter(index).key;
  if (key === "StimulusType")
    for (const radio of document.querySelectorAll('input[name="StimulusType"]'))
      radio.checked = Number(radio.value) === value;
  if (key === "InvertedStimulus") $("InvertedStimulus").checked = value !== 0;
}

function setValue(index, value) {
  app.values[index] = value;
  showValue(index);
  recompute();
  writeAddress();
}

function buildControls() {
  app.core.parameters.forEach((info, index) => {
    if (!info.editName || !kCaptions[index]) return;
    const container = document.querySelector(`.controls[data-section="${info.section}"]`);
    if (!container) return;
    const label = document.createElement("label");
    label.htmlFor = `edit-${info.key}`;
    label.textContent = tr(kCaptions[index]);
    const edit = document.createElement("input");
    edit.type = "text";
    edit.id = `edit-${info.key}`;
    edit.inputMode = "decimal";
    edit.spellcheck = false;
    const slider = document.createElement("input");
    slider.type = "range";
    slider.id = `slider-${info.key}`;
    slider.min = String(info.minimum);
    slider.max = String(info.maximum);
    slider.step = "1";
    slider.setAttribute("aria-label", `${tr(kCaptions[index])} (${info.minimum} – ${info.maximum})`);
    const refused = document.createElement("p");
    refused.className = "refused";
    refused.id = `refused-${info.key}`;
    refused.setAttribute("role", "alert");
    refused.hidden = true;
    edit.setAttribute("aria-describedby", refused.id);
    container.append(label, edit, slider, refused);
    app.controls.set(index, { edit, slider, refused });
    // Enter or leaving the box takes the text; a refused text falls back to the value before,
    // and the note under the box says why.
    edit.addEventListener("change", () => {
      const value = acceptedValue(index, edit.value);
      refused.hidden = value !== null;
      refused.textContent = value === null ? refusalOf(index, edit.value) : "";
      if (value === null) showValue(index);
      else setValue(index, value);
    });
    slider.addEventListener("input",
                            () => setValue(index, app.core.positionValue(index, Number(slider.value))));
  });
  const typeIndex = app.core.indexOf("StimulusType");
  for (const radio of document.querySelectorAll('input[name="StimulusType"]'))
    radio.addEventListener("change", () => setValue(typeIndex, Number(radio.value)));
  const invertedIndex = app.core.indexOf("InvertedStimulus");
  $("InvertedStimulus").addEventListener("change", (event) =>
    setValue(invertedIndex, event.target.checked ? 1 : 0));
}

function palette() {
  return $("colourBlind").checked ? kCurveColours.colourBlind : kCurveColours.standard;
}

function tableRows(values) {
  return values.map((value, i) => `<tr><td>${i}</td><td>${textOf(value)}</td></tr>`).join("");
}

// A download link whose file is made when it is followed: making the CSV text of every redraw
// would cost more than the redraw.
function offerDownload(link, makeText, type = "text/csv") {
  link.addEventListener("click", () => {
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([makeText()], { type }));
  });
}

// A message of the session in the page's language: its English template translated, its
// arguments put in.
function messageText(message) {
  if (!message) return "";
  const args = message.arguments;
  if (message.id === "ModelSentence") return tr(normalised(args[0]));
  if (message.id === "ComputedForFieldRadius")
    return tr("Computed for %1 — run again", tr("Receptive field radius %1", args[0]));
  return tr(normalised(message.template)).replace(/%([1-9])/g, (text, n) => args[n - 1] ?? text);
}

// The PSTH's bins drawn on the plots of the given ids: the PSTH page's, and the one under the
// stimulus picture that follows a drag.
function drawPsth(ids, bins) {
  for (const id of ids)
    drawCurves($(id), [{ values: bins, colour: palette()[0] }], tr("Bin"),
               tr("Spike frequency (spikes/s)"));
}

// The PSTH chain with the current values: plot, table of bins and derived values, what the model
// said of them, and whether the last run still belongs to them.
function recompute() {
  const started = performance.now();
  const result = app.core.sessionPsth(app.values);
  $("psthRefusal").hidden = !result.refusal;
  $("psthRefusal").textContent = result.refusal || "";
  // The refusal is said above; what else the chain said (the stimulus not covering the field).
  const notes = result.notes.filter((note) => note.text !== result.refusal);
  $("modelNote").hidden = notes.length === 0;
  $("modelNote").textContent = notes.map(messageText).join(" ");
  const bins = result.bins || [];
  app.computed = result.parameters || app.values;
  drawPsth(["psthPlot", "stimulusPsth"], bins);
  $("psthRows").innerHTML = tableRows(bins);
  if (!result.refusal) {
    const colourBlind = $("colourBlind").checked;
    for (const [id, stimulus] of [["fieldPicture", false], ["stimulusPicture", true]])
      $(id).getContext("2d").putImageData(app.core.fieldPicture(stimulus, colourBlind), 0, 0);
  }
  $("derived").innerHTML = (result.derived || []).map((item) =>
    `<dt>${item.key}</dt><dd>${item.integer ? item.value : textOf(item.value)}</dd>`).join("");
  showExperimentState();
  app.timings.redraw = performance.now() - started;
}

// The parameters of the field pictures: as the chain left them up to the stimulus, so without
// the bin the PSTH's stage computes.
function fieldPictureValues() {
  const values = app.computed.slice();
  const turnOff = app.core.indexOf("turn_off_signal_PSTH_response");
  values[turnOff] = app.values[turnOff];
  return values;
}

// The parameters of a run as the address writes them, without the page.
function changedParameters() {
  return location.hash.replace(/^#page=[^&]*&?/, "").replace(/&/g, ", ") || tr("defaults");
}

// A run computed for other values than the current ones is drawn in gray, as on the desktop.
const kOutdatedColour = "#a0a0a0";

function drawExperiment() {
  const colours = palette();
  const state = app.session || { kept: [] };
  const run = state.experiment;
  const lastColour = run && run.outdated ? kOutdatedColour : colours[0];
  const curves = state.kept.map((averages, i) => ({ values: averages, colour: colours[i + 1] }));
  if (app.experiment && run)
    curves.push({ values: run.averages, colour: lastColour, width: 2.5 });
  const legend = app.keptLabels.map((label, i) => [colours[i + 1], `${tr("Kept")} ${i + 1}: ${label}`]);
  if (app.experiment && run) legend.push([lastColour, `${tr("Last run")}: ${app.experiment.label}`]);
  $("curveLegend").replaceChildren(...legend.map(([colour, text]) => {
    const item = document.createElement("li");
    item.style.setProperty("--colour", colour);
    item.textContent = text;
    return item;
  }));
  drawCurves($("experimentPlot"), curves, tr("Radius of stimulus (pixels)"),
             tr("Average spike frequency (spikes/s)"));
}

// The rows of a run: one per radius a whole run computes, those a stopped run did not reach empty.
function experimentRows(run) {
  const rows = [];
  for (let i = 0; i < Math.max(run.radii, run.computed); ++i)
    rows.push(`<tr><td>${i}</td><td>${i < run.computed ? textOf(run.averages[i]) : ""}</td></tr>`);
  return rows.join("");
}

// What the session says of the experiment: its table, metrics and note, whether the last run
// still belongs to the current values, and what can be kept. Drawn again only when it changed.
function showExperimentState() {
  const state = app.core.sessionState();
  const shown = JSON.stringify(state);
  if (shown === app.shownSession) return;
  app.shownSession = shown;
  app.session = state;
  const run = state.experiment;
  if (state.refusal) $("experimentNote").textContent = messageText(state.refusal);
  if (run && !state.running) {
    $("experimentRows").innerHTML = experimentRows(run);
    $("metrics").innerHTML = run.metrics
      ? run.metrics.map((m) => `<dt>${m.name}</dt><dd>${textOf(m.value)}</dd>`).join("")
      : `<dt>No metrics</dt><dd>${messageText(run.noMetrics)}</dd>`;
    $("metrics").classList.toggle("outdated", run.outdated !== null);
    if (!state.refusal)
      $("experimentNote").textContent =
        run.progress ? messageText(run.progress) : tr("%1 radii computed.", run.computed);
  }
  const outdated = run && !state.running ? run.outdated : null;
  $("experimentStatus").hidden = !outdated;
  $("experimentStatus").textContent = messageText(outdated);
  $("keep").disabled = !state.canKeep;
  $("clearKept").disabled = !state.canClear;
  drawExperiment();
}

// label: the parameters the run started with, which `values` holds.
function showExperiment(result, label, values) {
  app.core.experimentFinished(result);
  if (result.begun !== false) {
    app.experiment = Object.assign({}, result, { label, values });
    // The picture's parameters: as the run left them, or as a stopped run started.
    app.experiment.computed = result.parameters || values;
  }
  showExperimentState();
}

function runExperiment() {
  $("run").disabled = true;
  $("stop").disabled = false;
  $("progress").value = 0;
  $("experimentNote").textContent = tr("Running…");
  app.core.experimentStarted();
  showExperimentState();
  const started = performance.now();
  const label = changedParameters();
  const values = app.values.slice();
  return app.runner.run(app.values, (count, average, percent) => {
    $("progress").value = percent;
  }).then((result) => {
    app.timings.experiment = performance.now() - started;
    $("run").disabled = false;
    $("stop").disabled = true;
    showExperiment(result, label, values);
    return result;
  });
}

function showPage(page, focus = false) {
  app.page = page;
  for (const tab of document.querySelectorAll('[role="tab"]')) {
    const selected = tab.dataset.page === page;
    tab.setAttribute("aria-selected", String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(`page-${tab.dataset.page}`).hidden = !selected;
    if (selected && focus) tab.focus();
  }
}

function setUpTabs() {
  const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
  tabs.forEach((tab, i) => {
    tab.addEventListener("click", () => {
      showPage(tab.dataset.page);
      writeAddress();
    });
    // Arrow keys move between the pages, as in every tab list.
    tab.addEventListener("keydown", (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      const next = tabs[(i + step + tabs.length) % tabs.length];
      showPage(next.dataset.page, true);
      writeAddress();
      event.preventDefault();
    });
  });
}

// What the desktop reads of a settings or parameter file at most (16 MB).
const kMaximumFileSize = 16 * 1024 * 1024;

// Parameter files in the desktop's format: loading takes every value the file gives (each as
// the sanitising rules leave it) and names what it did not take; saving writes the current values.
function loadParameters(content, name) {
  const bytes = typeof content === "string" ? new TextEncoder().encode(content) : content;
  // A record goes through the size limit as every file does.
  const loaded = isRecordFile(name) && bytes.length <= kMaximumFileSize
    ? recordLoaded(bytes) : app.core.loadParameterBytes(bytes, name, app.values);
  const notes = loaded.error ? [loaded.error] : loaded.notes;
  $("fileNote").hidden = notes.length === 0;
  const named = notes.slice(0, kMaximumLinkProblems);
  if (notes.length > named.length) named.push(trWith("%1 more", notes.length - named.length));
  $("fileNote").textContent = notes.length ? `${name}: ${named.join("; ")}` : "";
  if (!loaded.values) return;
  app.values = loaded.values.map((value, index) => app.core.sanitised(index, value));
  app.values.forEach((value, index) => showValue(index));
  recompute();
  writeAddress();
}

// A record's bytes as loadParameterBytes answers: {values, notes, error}.
function recordLoaded(bytes) {
  const text = new TextDecoder().decode(bytes).replace(/^\ufeff/, "");
  const read = readRecord(text, app.values, app.core);
  return { values: read.values || null, notes: [], error: read.problem || null };
}

function setUpParameterFiles() {
  $("loadParameters").addEventListener("change", (event) => {
    const file = event.target.files[0];
    // A file over the limit is refused by the model on its first bytes past it: nothing more is
    // read.
    if (file)
      file.slice(0, kMaximumFileSize + 1).arrayBuffer()
        .then((buffer) => loadParameters(new Uint8Array(buffer), file.name));
    event.target.value = "";
  });
  offerDownload($("saveParameters"), () => app.core.parameterText(app.values), "text/plain");
}

// The address of what the page shows goes to the clipboard, to be sent or put into a lesson.
function copyLink() {
  const say = (text) => { $("copyNote").textContent = text; };
  const address = location.href;
  // Where the clipboard is refused (an address without https), the address is shown to copy.
  if (!navigator.clipboard) return say(address);
  return navigator.clipboard.writeText(address).then(() => say(tr("Link copied.")), () => say(address));
}

function start(core) {
  app.core = core;
  app.runner = new ExperimentRunner();
  app.values = core.defaults();
  translatePage();
  buildControls();
  setUpTabs();
  readAddress();
  app.values.forEach((value, index) => showValue(index));
  showPage(app.page);
  recompute();
  writeAddress();
  // The PSTH's CSV is of the last computation, which is always the current values'.
  const psthTable = () => app.core.psthCsv();
  const experimentTable = () =>
    app.core.experimentCsv(app.experiment ? app.experiment.averages : []);
  offerDownload($("psthCsv"), psthTable);
  offerDownload($("experimentCsv"), experimentTable);
  // Each table's record, as the desktop writes it into the .json file beside the CSV: the PSTH's
  // of the current values, the experiment's of the values its last run started with.
  offerDownload($("psthRecord"), () =>
    app.core.parameterRecord(app.values, "File > Save PSTH data as CSV", psthTable()),
                "application/json");
  offerDownload($("experimentRecord"), () =>
    app.core.parameterRecord(app.experiment ? app.experiment.values : app.values,
                             "File > Save experiment results", experimentTable()),
                "application/json");
  setUpParameterFiles();
  setUpStimulusDrag();
  $("copyLink").addEventListener("click", copyLink);
  // The pictures as PNG files carrying their parameters, as the desktop's do.
  for (const [link, canvas, values] of [
    ["fieldPng", "fieldPicture", fieldPictureValues],
    ["stimulusPng", "stimulusPicture", fieldPictureValues],
    ["psthPng", "psthPlot", () => app.computed],
    ["experimentPng", "experimentPlot", () => (app.experiment ? app.experiment.computed : app.computed)],
  ])
    offerDownload($(link), () => {
      const picture = $(canvas).plot ? plotForFile($(canvas)) : $(canvas);
      return pngWithText(picture, "Velmora", app.core.parameterListing(values()));
    }, "image/png");
  for (const id of ["psthPlot", "stimulusPsth", "experimentPlot"]) plotResized.observe($(id));
  $("run").addEventListener("click", runExperiment);
  $("stop").addEventListener("click", () => app.runner.stop());
  $("keep").addEventListener("click", () => {
    if (app.core.keepRun()) app.keptLabels.push(app.experiment.label);
    showExperimentState();
  });
  $("clearKept").addEventListener("click", () => {
    app.core.clearKeptRuns();
    app.keptLabels = [];
    showExperimentState();
  });
  $("colourBlind").addEventListener("change", () => {
    app.shownSession = null;
    recompute();
  });
  window.addEventListener("hashchange", () => {
    app.values = core.defaults();
    readAddress();
    app.values.forEach((value, index) => showValue(index));
    showPage(app.page);
    recompute();
  });
  return { core, runner: app.runner, app, runExperiment, loadParameters };
}

window.velmoraReady = startPage(start);

// Offline after the first visit (where the browser allows service workers: not from a file).
if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("service_worker.js");
