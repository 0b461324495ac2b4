#pragma once
// velmora.trials: spike trains drawn from the PSTH's rate, as arrays with their parameters. The
// model draws them with the GIL released; this layer checks the arguments and converts.

#include "simulation.h"
#include "trials.h"

#include <pybind11/pybind11.h>

namespace velmora::python {

// n (1 to kMostTrials) and seed (0 to kLargestSeed) as Python ints; ArgumentError otherwise.
TrialSettings trialArguments(pybind11::handle n, pybind11::handle seed);

// The PSTH of the parameters and the trials drawn from it, with the PSTH their spikes make.
struct DrawnTrials : PsthResult {
    SpikeTrials spikes;
    TrialPsth fromSpikes;
};
DrawnTrials drawTrials(Simulation& simulation, const ParameterValues& values,
                       TrialSettings settings);

// The dict velmora.trials returns; what the draw said (rates a bin cannot hold) becomes a
// RuntimeWarning. Needs the GIL.
pybind11::dict trialsDict(const DrawnTrials& drawn, const ParameterValues& values);

} // namespace velmora::python
