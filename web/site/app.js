// The page of the web edition.
"use strict";

window.velmoraReady = VelmoraCore.load().then((core) => ({ core, runner: new ExperimentRunner() }));
