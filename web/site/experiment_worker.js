// Runs the variable-radius experiment away from the page: every radius is reported as it is
// computed, then the whole result.
"use strict";
importScripts("velmora_core.js", "core.js");

const ready = VelmoraCore.load();

onmessage = (event) => {
  ready.then((core) => {
    const result = core.experiment(event.data.values, (count, average, percent) => {
      postMessage({ step: { count, average, percent } });
    });
    postMessage({ result });
  });
};
