#pragma once
// The thirteen parameter pairs as data: everything that differs from row to row is here.

#include "parameter_control.h"
#include "parameter_table.h"

#include <span>

namespace velmora {

// The order of the Enter action's steps.
enum class EnterOrder {
    // Strict decimal conversion, the track bar moves to it (its change handling may rewrite the
    // text), then the text, rewritten or not, is converted again into the parameter.
    TrackBarFirst,
    // The converted text goes into the parameter first, then the track bar moves to it.
    ValueFirst,
};

// What the change handling does besides setting the value and the text.
enum class ChangeExtra {
    None,
    StimulusPreview, // the white disc on a copy of the receptive-field picture
    BinMarkers,      // the two bin lines on a copy of the PSTH picture
    RotationRadians, // the angle is in degrees; its radians follow every change of it
};

// The page a pair sits on; that page's reset button puts it back to its default.
enum class ControlPage { ReceptiveField, Stimulus, Experiment, Psth };

struct ParameterRow {
    ParameterId id; // the ParameterInfo of model/ gives names, factor, range
    ControlPage page = ControlPage::ReceptiveField;
    bool wholeNumbers = false; // integer text and conversions; the key filter admits digits only
    EnterOrder enterOrder = EnterOrder::TrackBarFirst;
    StageId enterStage = StageId::None;
    StageId mouseUpStage = StageId::None; // None: the track bar has no mouse-release handler
    ChangeExtra changeExtra = ChangeExtra::None;

    // Names, factor and initial range of the pair.
    const ParameterInfo& info() const { return parameterInfo(id); }
};

std::span<const ParameterRow> parameterRows();

} // namespace velmora
