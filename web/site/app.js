// The page of the web edition: the parameters with a number box and a slider each, the pages,
// the PSTH and the experiment, and the address that holds the page and every changed parameter.
"use strict";

const kPages = ["receptive-field", "stimulus", "psth", "experiment", "about"];
const kSectionPages = { ReceptiveField: "receptive-field", Stimulus: "stimulus", PSTH: "psth",
                        CircularStimulusExperiment: "experiment" };
const kKeptCurves = 6;

const app = {
  core: null,
  runner: null,
  values: [],
  page: "receptive-field",
  controls: new Map(), // parameter index: {edit, slider}
  experiment: null,    // the last run: {averages, stopped, ...}
  kept: [],            // the kept runs, oldest first: {averages, label}
  timings: { redraw: 0 },
  computed: [],        // the values as the last PSTH's chain left them
};

const $ = (id) => document.getElementById(id);

function parameter(index) {
  return app.core.parameters[index];
}

function textOf(value) {
  return app.core.formatNumber(value);
}

// A typed or linked value as the parameter takes it, or null when it refuses it: not a number in
// the program's format, or a fraction where a whole number is needed. The sanitising rule then
// applies (a negative stimulus radius becomes 0, ...).
function acceptedValue(index, text) {
  const value = app.core.parseNumber(text);
  if (value === null) return null;
  if (parameter(index).integer && !Number.isInteger(value)) return null;
  return app.core.sanitised(index, value);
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
    container.append(label, edit, slider);
    app.controls.set(index, { edit, slider });
    // Enter or leaving the box takes the text; a refused text falls back to the value before.
    edit.addEventListener("change", () => {
      const value = acceptedValue(index, edit.value);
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

// The PSTH chain with the current values: plot, table of bins and derived values.
function recompute() {
  const started = performance.now();
  const result = app.core.psth(app.values);
  $("psthRefusal").hidden = !result.refusal;
  $("psthRefusal").textContent = result.refusal || "";
  const bins = result.bins || [];
  app.computed = result.parameters || app.values;
  drawCurves($("psthPlot"), [{ values: bins, colour: palette()[0] }], tr("Bin"),
             tr("Spike frequency (spikes/s)"));
  $("psthRows").innerHTML = tableRows(bins);
  if (!result.refusal) {
    const colourBlind = $("colourBlind").checked;
    for (const [id, stimulus] of [["fieldPicture", false], ["stimulusPicture", true]])
      $(id).getContext("2d").putImageData(app.core.fieldPicture(stimulus, colourBlind), 0, 0);
  }
  $("derived").innerHTML = (result.derived || []).map((item) =>
    `<dt>${item.key}</dt><dd>${item.integer ? item.value : textOf(item.value)}</dd>`).join("");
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

function drawExperiment() {
  const colours = palette();
  const curves = app.kept.map((kept, i) => ({ values: kept.averages, colour: colours[i + 1] }));
  if (app.experiment)
    curves.push({ values: app.experiment.averages, colour: colours[0], width: 2.5 });
  const legend = app.kept.map((kept, i) => [colours[i + 1], `${tr("Kept")} ${i + 1}: ${kept.label}`]);
  if (app.experiment) legend.push([colours[0], `${tr("Last run")}: ${app.experiment.label}`]);
  $("curveLegend").replaceChildren(...legend.map(([colour, text]) => {
    const item = document.createElement("li");
    item.style.setProperty("--colour", colour);
    item.textContent = text;
    return item;
  }));
  drawCurves($("experimentPlot"), curves, tr("Radius of stimulus (pixels)"),
             tr("Average spike frequency (spikes/s)"));
}

// label: the parameters the run started with, which `values` holds.
function showExperiment(result, label, values) {
  app.experiment = Object.assign({}, result, { label, values });
  // The picture's parameters: as the run left them, or as a stopped run started.
  app.experiment.computed = result.parameters || values;
  const averages = result.averages;
  $("experimentRows").innerHTML = tableRows(averages);
  const spontaneous = app.values[app.core.indexOf("SpontaneousActivity")];
  const metrics = app.core.metrics(averages, spontaneous);
  $("metrics").innerHTML = metrics.metrics
    ? metrics.metrics.map((m) => `<dt>${m.name}</dt><dd>${textOf(m.value)}</dd>`).join("")
    : `<dt>No metrics</dt><dd>${metrics.reason}</dd>`;
  $("experimentNote").textContent = result.refusal ||
    tr(result.stopped ? "Stopped after %1 radii." : "%1 radii computed.", averages.length);
  $("keep").disabled = averages.length === 0 || app.kept.length >= kKeptCurves;
  drawExperiment();
}

function runExperiment() {
  $("run").disabled = true;
  $("stop").disabled = false;
  $("progress").value = 0;
  $("experimentNote").textContent = tr("Running…");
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

// The address: the page, then every parameter that differs from its default, by its key.
function writeAddress() {
  const parts = [`page=${app.page}`];
  app.values.forEach((value, index) => {
    const info = parameter(index);
    if (!info.computedByTheChain && !Object.is(value, info.value))
      parts.push(`${info.key}=${encodeURIComponent(String(value))}`);
  });
  history.replaceState(null, "", `#${parts.join("&")}`);
}

// Reads the address into the page and the values; what it cannot take is named in a note.
function readAddress() {
  const problems = [];
  const fragment = location.hash.replace(/^#/, "");
  for (const part of fragment ? fragment.split("&") : []) {
    const [key, ...rest] = part.split("=");
    const text = decodeURIComponent(rest.join("="));
    if (key === "page") {
      if (kPages.includes(text)) app.page = text;
      else problems.push(`no page "${text}"`);
      continue;
    }
    const index = app.core.indexOf(key);
    if (index < 0 || parameter(index).computedByTheChain) {
      problems.push(`unknown parameter "${key}"`);
      continue;
    }
    const value = acceptedValue(index, text);
    if (value === null) problems.push(`"${text}" is no value for ${parameter(index).key}`);
    else app.values[index] = value;
  }
  $("linkNote").hidden = problems.length === 0;
  $("linkNote").textContent = problems.length
    ? tr("The link asked for what cannot be shown, and was ignored there: %1.", problems.join("; "))
    : "";
}

// Parameter files in the desktop's format: loading takes every value the file gives (each as
// the sanitising rules leave it) and names what it did not take; saving writes the current values.
function loadParameters(text, name) {
  const loaded = app.core.loadParameterText(text, name, app.values);
  const notes = loaded.error ? [loaded.error] : loaded.notes;
  $("fileNote").hidden = notes.length === 0;
  $("fileNote").textContent = notes.length ? `${name}: ${notes.join("; ")}` : "";
  if (!loaded.values) return;
  app.values = loaded.values.map((value, index) => app.core.sanitised(index, value));
  app.values.forEach((value, index) => showValue(index));
  recompute();
  writeAddress();
}

function setUpParameterFiles() {
  $("loadParameters").addEventListener("change", (event) => {
    const file = event.target.files[0];
    if (file) file.text().then((text) => loadParameters(text, file.name));
    event.target.value = "";
  });
  offerDownload($("saveParameters"), () => app.core.parameterText(app.values), "text/plain");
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
  offerDownload($("psthCsv"), () => app.core.psthCsv());
  offerDownload($("experimentCsv"), () => app.core.experimentCsv(app.experiment ? app.experiment.averages : []));
  // Each table's record, as the desktop writes it into the .json file beside the CSV: the PSTH's
  // of the current values, the experiment's of the values its last run started with.
  offerDownload($("psthRecord"), () =>
    app.core.parameterRecord(app.values, "File > Save PSTH data as CSV"), "application/json");
  offerDownload($("experimentRecord"), () =>
    app.core.parameterRecord(app.experiment ? app.experiment.values : app.values,
                             "File > Save experiment results"), "application/json");
  setUpParameterFiles();
  setUpStimulusDrag();
  // The pictures as PNG files carrying their parameters, as the desktop's do.
  for (const [link, canvas, values] of [
    ["fieldPng", "fieldPicture", fieldPictureValues],
    ["stimulusPng", "stimulusPicture", fieldPictureValues],
    ["psthPng", "psthPlot", () => app.computed],
    ["experimentPng", "experimentPlot", () => (app.experiment ? app.experiment.computed : app.computed)],
  ])
    offerDownload($(link), () => pngWithText($(canvas), "Velmora",
                                             app.core.parameterListing(values())), "image/png");
  $("run").addEventListener("click", runExperiment);
  $("stop").addEventListener("click", () => app.runner.stop());
  $("keep").addEventListener("click", () => {
    app.kept.push({ averages: app.experiment.averages.slice(),
                    label: app.experiment.label });
    $("keep").disabled = true;
    $("clearKept").disabled = false;
    drawExperiment();
  });
  $("clearKept").addEventListener("click", () => {
    app.kept = [];
    $("clearKept").disabled = true;
    $("keep").disabled = !app.experiment;
    drawExperiment();
  });
  $("colourBlind").addEventListener("change", () => {
    recompute();
    drawExperiment();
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

window.velmoraReady = Promise.all([VelmoraCore.load(), loadLanguage()]).then(([core]) => start(core));

// Offline after the first visit (where the browser allows service workers: not from a file).
if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("service_worker.js");
