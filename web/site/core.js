// The model of the web edition in JavaScript's hands: the WebAssembly module of velmora_core
// behind plain functions. The page and the experiment worker both load it.
"use strict";

class VelmoraCore {
  constructor(module) {
    this.module = module;
    this.parameters = JSON.parse(module.UTF8ToString(module._velmora_parameter_table()));
  }

  static load() {
    return createVelmoraCore().then((module) => new VelmoraCore(module));
  }

  // The parameter values in the table's order go into the module's array.
  setValues(values) {
    const first = this.module._velmora_values() / 8;
    this.module.HEAPF64.set(values, first);
  }

  answer(pointer) {
    return JSON.parse(this.module.UTF8ToString(pointer));
  }

  defaults() {
    return this.parameters.map((parameter) => parameter.value);
  }

  indexOf(key) {
    const lower = key.toLowerCase();
    return this.parameters.findIndex((parameter) => parameter.key.toLowerCase() === lower);
  }

  psth(values) {
    this.setValues(values);
    return this.answer(this.module._velmora_psth());
  }

  // onStep(count, average, percent) after every radius.
  experiment(values, onStep) {
    this.setValues(values);
    this.module.onExperimentStep = onStep || null;
    try {
      return this.answer(this.module._velmora_experiment());
    } finally {
      this.module.onExperimentStep = null;
    }
  }

  // The lesson session: the PSTH of the values with what the chain said ("notes"), the
  // experiment's run handed over as it ends, the kept runs, and what the page shows of them.
  sessionPsth(values) {
    this.setValues(values);
    return this.answer(this.module._velmora_session_psth());
  }

  experimentStarted() {
    this.module._velmora_session_experiment_started();
  }

  // A result of ExperimentRunner: a run refused before it began, or the radii it computed.
  experimentFinished(result) {
    if (result.begun === false)
      this.withText(result.refusal || "", (pointer) =>
        this.module._velmora_session_experiment_finished(0, 0, pointer));
    else
      this.withDoubles(result.averages, (pointer) =>
        this.module._velmora_session_experiment_finished(pointer, result.averages.length, 0));
  }

  keepRun() {
    return this.module._velmora_session_keep() === 1;
  }

  clearKeptRuns() {
    this.module._velmora_session_clear_kept();
  }

  sessionState() {
    return this.answer(this.module._velmora_session_state());
  }

  metrics(averages, spontaneous, separator = ".") {
    return this.withDoubles(averages, (pointer) =>
      this.answer(this.module._velmora_metrics(pointer, averages.length, spontaneous,
                                               separator.charCodeAt(0))));
  }

  // The receptive-field or stimulus picture of the last psth(), as RGBA for a canvas: the
  // desktop's pixels in its standard or colour-blind-safe palette, with every alpha opaque.
  fieldPicture(stimulus, colourBlind = false) {
    const pointer = this.module._velmora_field_picture(stimulus ? 1 : 0, colourBlind ? 1 : 0);
    const count = 500 * 500;
    const rgb = this.module.HEAPU8.subarray(pointer, pointer + 3 * count);
    const rgba = new Uint8ClampedArray(4 * count);
    for (let i = 0, j = 0; i < 3 * count; i += 3, j += 4) {
      rgba[j] = rgb[i];
      rgba[j + 1] = rgb[i + 1];
      rgba[j + 2] = rgb[i + 2];
      rgba[j + 3] = 255;
    }
    return new ImageData(rgba, 500, 500);
  }

  // The PSTH of the last psth() as velmora-cli writes it into a .csv file.
  psthCsv() {
    return this.module.UTF8ToString(this.module._velmora_psth_csv());
  }

  experimentCsv(averages) {
    return this.withDoubles(averages, (pointer) =>
      this.module.UTF8ToString(this.module._velmora_experiment_csv(pointer, averages.length)));
  }

  // Calls use(pointer) with the doubles copied into the module's memory.
  withDoubles(values, use) {
    const pointer = this.module._malloc(Math.max(8, values.length * 8));
    try {
      this.module.HEAPF64.set(values, pointer / 8);
      return use(pointer);
    } finally {
      this.module._free(pointer);
    }
  }

  // A parameter file's bytes (a Uint8Array) read as the desktop reads them: {values, notes,
  // error}; values is null when the bytes are not a parameter file.
  loadParameterBytes(bytes, name, values) {
    this.setValues(values);
    const nameLength = this.module.lengthBytesUTF8(name) + 1;
    const pointer = this.module._malloc(bytes.length + nameLength);
    try {
      this.module.HEAPU8.set(bytes, pointer);
      this.module.stringToUTF8(name, pointer + bytes.length, nameLength);
      const answer = this.answer(this.module._velmora_load_parameter_bytes(
        pointer, bytes.length, pointer + bytes.length));
      const first = this.module._velmora_values() / 8;
      answer.values = answer.error ? null :
        Array.from(this.module.HEAPF64.subarray(first, first + this.parameters.length));
      return answer;
    } finally {
      this.module._free(pointer);
    }
  }

  // The values as the desktop saves them into a parameter file.
  parameterText(values) {
    this.setValues(values);
    return this.module.UTF8ToString(this.module._velmora_parameter_text());
  }

  // The record of an output made from the values by the window's action, as the desktop writes
  // it into the .json file beside a CSV table: with the checksum of `table`, the table's text,
  // where it is given.
  parameterRecord(values, action, table = null) {
    this.setValues(values);
    return this.withText(action, (pointer) => this.module.UTF8ToString(table === null
      ? this.module._velmora_parameter_record(pointer, 0)
      : this.withText(table, (tablePointer) =>
        this.module._velmora_parameter_record(pointer, tablePointer))));
  }

  // The values as the desktop writes them into the text chunk of a PNG picture.
  parameterListing(values) {
    this.setValues(values);
    return this.module.UTF8ToString(this.module._velmora_parameter_listing());
  }

  // Where a pointer at (x, y) on the field picture lies for the values: {zone, distance, dx, dy}
  // (dx and dy from the pointer to the stimulus centre), the zone "inner" (a drag moves the
  // stimulus), "rim" (a drag resizes it) or "outside".
  pointerPlace(values, x, y) {
    this.setValues(values);
    return this.answer(this.module._velmora_pointer_place(x, y));
  }

  // The values after a drag released: a move at (x, y), or a resize at `distance` from the
  // stimulus centre, as the desktop's release leaves them.
  releaseDrag(values, move, x, y, distance) {
    this.setValues(values);
    this.module._velmora_release_drag(move ? 1 : 0, x, y, distance);
    const first = this.module._velmora_values() / 8;
    return Array.from(this.module.HEAPF64.subarray(first, first + this.parameters.length));
  }

  // Calls use(pointer) with the text copied into the module's memory as UTF-8.
  withText(text, use) {
    const length = this.module.lengthBytesUTF8(text) + 1;
    const pointer = this.module._malloc(length);
    try {
      this.module.stringToUTF8(text, pointer, length);
      return use(pointer);
    } finally {
      this.module._free(pointer);
    }
  }

  sanitised(index, value) {
    return this.module._velmora_sanitised(index, value);
  }

  // Where the slider of parameter `index` stands for a value, and the value a position stands
  // for, by the desktop track bars' rules.
  sliderPosition(index, value) {
    return this.module._velmora_track_bar_position(index, value);
  }

  positionValue(index, position) {
    return this.module._velmora_position_value(index, position);
  }

  formatNumber(value, separator = ".") {
    return this.module.UTF8ToString(this.module._velmora_format_number(value,
                                                                       separator.charCodeAt(0)));
  }

  // The number of the text in the program's strict format, or null.
  parseNumber(text, separator = ".") {
    const length = this.module.lengthBytesUTF8(text) + 1;
    const pointer = this.module._malloc(length + 8);
    try {
      const valuePointer = pointer + ((length + 7) & ~7);
      this.module.stringToUTF8(text, pointer, length);
      if (!this.module._velmora_parse_number(pointer, separator.charCodeAt(0), valuePointer))
        return null;
      return this.module.HEAPF64[valuePointer / 8];
    } finally {
      this.module._free(pointer);
    }
  }
}

// The experiment in a worker, so that the page stays responsive; Stop ends the worker at once and
// keeps the radii it had reported.
class ExperimentRunner {
  constructor(workerUrl = "experiment_worker.js") {
    this.workerUrl = workerUrl;
    this.worker = null;
    this.pending = null;
  }

  // onStep(count, average, percent); resolves with {averages, completed, stopped, ...}.
  run(values, onStep) {
    this.stop();
    if (!this.worker) this.worker = new Worker(this.workerUrl);
    const averages = [];
    return new Promise((resolve, reject) => {
      this.pending = { resolve, averages };
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.step) {
          averages[message.step.count - 1] = message.step.average;
          if (onStep) onStep(message.step.count, message.step.average, message.step.percent);
        } else if (message.result) {
          this.pending = null;
          resolve(Object.assign({ stopped: false }, message.result));
        }
      };
      this.worker.onerror = (error) => {
        this.pending = null;
        this.worker = null;
        reject(error);
      };
      this.worker.postMessage({ values: Array.from(values) });
    });
  }

  get running() {
    return this.pending !== null;
  }

  stop() {
    if (!this.pending) return;
    this.worker.terminate();
    this.worker = null;
    const { resolve, averages } = this.pending;
    this.pending = null;
    resolve({ averages: averages.slice(), completed: false, stopped: true, begun: true,
              refusal: null, messages: [] });
  }
}
