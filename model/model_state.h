#pragma once
// The one record of everything the simulated neuron knows: parameters, their defaults, derived
// values, the per-point working arrays and the flags of the recompute chain. Field names are the
// program's vocabulary; every layer uses them.

#include "field_memory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

constexpr int kFieldWidth = 500;
constexpr int kFieldHeight = 500;
constexpr int kPointCount = kFieldWidth * kFieldHeight;
constexpr int kPSTHLength = 1024;
constexpr int kExperimentLength = 1024;
constexpr int kPlotMargin = 35;

// The values a reset or a lenient conversion falls back on; filled once, never changed.
struct DefaultsTable {
    double DefaultRadiusOfReceptiveField = 106.0;
    double DefaultDistanceToSoma = 18.0;
    double DefaultExponentialDecay = 0.05;
    double DefaultParameter1 = 11.0;
    double DefaultParameter2 = 13.0;
    double DefaultRadiusOfStimulus = 36.0;
    double DefaultStimulusXOffset = 0.0;
    double DefaultStimulusYOffset = 30.0;
    int DefaultStimulusType = 1;
    double DefaultStimulusRotationAngle = 0.0;
    int DefaultInvertedStimulus = 0;
    int DefaultActivePage = 1;
    double DefaultSpontaneousActivity = 30.0;
    double DefaultTimeScale = 0.3;
    int DefaultTurnOffBin = 0;
    int DefaultBeginBin = 0;
    int DefaultEndBin = 30;
};

// Whether a state holds the per-point working arrays. A state that only carries parameters (read
// from a file or a command line, written to a record, handed to a Simulation) leaves them out:
// they would cost a start-up its largest allocation for nothing. The chain needs them.
enum class StateArrays { Allocated, Omitted };

struct ModelState {
    // Allocates every array once, zero-filled (none when omitted), and initialises the flags.
    explicit ModelState(StateArrays arrays = StateArrays::Allocated);

    // Field geometry: point (x, y) lives at index x * FieldHeight + y (column by column).
    int FieldWidth = kFieldWidth;
    int FieldHeight = kFieldHeight;
    int PointCount = kPointCount;
    int PSTHLength = kPSTHLength;
    int ExperimentLength = kExperimentLength;

    // Parameters (their settings-file keys carry the same names).
    double RadiusOfReceptiveField = 106.0;
    double DistanceToSoma = 18.0;
    double ExponentialDecay = 0.05;
    double Parameter1 = 11.0;
    double Parameter2 = 13.0;
    double RadiusOfStimulus = 36.0;
    double StimulusXOffset = 0.0;
    double StimulusYOffset = 30.0;
    int StimulusType = 1;
    double StimulusRotationAngle = 0.0;
    int InvertedStimulus = 0;
    double SpontaneousActivity = 30.0;
    double TimeScale = 0.3;
    int begin_PSTH_circular_stimulus_of_variable_radius_experiment = 0;
    int end_PSTH_circular_stimulus_of_variable_radius_experiment = 30;
    int turn_off_signal_PSTH_response = 0;
    int ActivePage = 1;
    int linux_graphics_engine = 1;

    DefaultsTable Defaults;

    // Derived values.
    double StimulusRotationRadians = 0; // StimulusRotationAngle * pi / 180
    double MaximalDelay = 0;            // delay from the rim of the receptive field to the soma
    double StripeWidth = 0;             // 2 * RadiusOfStimulus

    // PSTH scalars (time in units of PropagationDelay).
    double MinimalLitDelay = 0;
    double StimulusOnDuration = 0; // MaximalDelay * 6: the stimulus is switched off here
    double RecordingDuration = 0;  // StimulusOnDuration * 2
    int PSTHBinCount = 0;          // bins computed, at most PSTHLength
    int FirstTimedPoint = 0;       // first sorted position with a delay above 0
    double PSTHValueAtTurnOff = 0;

    // Experiment scalars.
    int AveragedBinCount = 0;

    // Per-point working arrays, PointCount elements unless noted.
    FieldArray<double> PropagationDelay; // sorted ascending in place by the PSTH stage
    FieldArray<double> ReceptiveFieldWeight;
    std::vector<double> ReceptiveFieldProfile; // FieldWidth elements
    FieldArray<double> StimulusSignal;         // exactly 0 or 1
    FieldArray<std::int32_t> SortedPointIndex;
    FieldArray<double> SortedStimulusWeight;
    FieldArray<double> SortedStimulusSignal;
    std::vector<double> PSTHValues;       // PSTHLength bins
    std::vector<double> ExperimentValues; // ExperimentLength entries

    // Working tables of the computations, allocated once like the arrays above. Inside the field
    // every per-point value depends only on the integer squared planar distance r2, so the
    // receptive field is computed once per distinct r2 and copied to the points.
    struct RadialTables {
        FieldArray<double> delay, weight; // indexed by r2
        std::vector<unsigned char> known; // r2 whose values have been computed this run
        int insideLimit = -1;             // largest r2 inside the field of the last computation
        bool pointOrder = false;          // the per-point arrays are as that computation left them
        // DelayScratch holds the delays in point order as that computation left them, put there
        // by the sort that moved the sorted delays into PropagationDelay.
        bool scratchPointOrder = false;
        // The inputs of the last computation: the same inputs give the same arrays, so only the
        // delays, which the PSTH stage sorts in place, need writing again.
        double distance = 0, parameter1 = 0, parameter2 = 0, decay = 0, radius = -1;
    } Radial;
    FieldArray<double> DelayScratch; // PointCount: the delays while they are put in order

    // Flags of the recompute chain.
    bool ReceptiveFieldOutdated = true;
    bool StimulusOutdated = true;
    bool PSTHOutdated = true;
    bool DelayOrderValid = false;
    bool PSTHInProgress = false;
    bool DrawPSTH = true;
    bool StopExperimentRequested = false;
    int ExperimentRow = 0;
};

// The sanitising half of ApplyParameters: replaces every value the computation cannot use.
void sanitiseParameters(ModelState& state);

} // namespace velmora
