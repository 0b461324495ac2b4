#pragma once
// What the window's controls do to the values they carry, said once. A parameter shown by an edit
// box and a track bar lands on the track bar's grid whenever the bar moves for it, the edit box
// refuses what the bar cannot reach and then goes back to the value last applied, the field's
// radius is shown in whole pixels, and the experiment puts the averaged bins in order. The window
// takes its numbers from here; velmora-cli, the sweep, Python and the web edition call the same
// rules wherever they must leave a value as the window leaves it, so none of them imitates a
// widget.

#include "parameter_table.h"

namespace velmora {

// The positions a track bar reaches, both ends included.
struct TrackBarRange {
    int minimum = 0;
    int maximum = 0;

    // A position brought into the range, as a track bar keeps its own when its range changes.
    int limit(int position) const;
    bool operator==(const TrackBarRange&) const = default;
};

// The range from `minimum` to `maximum`; a maximum below the minimum leaves the minimum as the
// only position, as a track bar whose range is set the wrong way round has it.
TrackBarRange trackBarRange(int minimum, int maximum);

// The range a parameter's track bar has when the window is created, and where it stands then
// (position 0, brought into that range).
TrackBarRange initialTrackBarRange(const ParameterInfo& info);
int initialTrackBarPosition(const ParameterInfo& info);

// The position a track bar takes for `value`: floor(value * factor), limited to the range. The
// product is taken as a double before the floor, so 0.3 * 1000 gives 300.
int trackBarPosition(const ParameterInfo& info, double value, TrackBarRange range);

// The value a position stands for, which the track bar's change handling puts into the model.
double positionValue(const ParameterInfo& info, int position);

// Whether an edit box takes `value`: times the factor it lies within the track bar's range.
// Anything else is refused with the range in a message.
bool withinTrackBarRange(const ParameterInfo& info, double value, TrackBarRange range);

// The value the model holds after the program moves a track bar standing at `from` for `wanted`:
// the change handling runs exactly when the position changes and puts the new position's value
// into the model; a bar that stays where it stands leaves `unmoved` (a fraction below the next
// position survives that way).
double valueAfterTrackBarMove(const ParameterInfo& info, int from, double wanted,
                              TrackBarRange range, double unmoved);

// The receptive field's radius track bar reaches from 0 to the radius in whole pixels and stands
// at its end; the model keeps the radius as the chain computed it.
TrackBarRange receptiveFieldRadiusRange(double radius);

// The two track bars of the averaged bins reach from 0 to the bin where the stimulus is switched
// off.
TrackBarRange averagedBinRange(int turnOffBin);

// The averaged bins as the experiment takes them from the two track bars' positions: a begin
// beyond the end swaps the two positions, and then both bins take their new positions (the begin's
// change handling first, then the end's).
struct BinPair {
    int begin = 0;
    int end = 0;
    bool operator==(const BinPair&) const = default;
};
bool binPositionsReversed(BinPair positions);
BinPair binPositionsInOrder(BinPair positions);

// The averaged bins of a run started right after the window starts with `bins`: the start moves
// both track bars from position 0 within averagedBinRange(turnOffBin), then the run puts them in
// order. This is what a run without a window averages over.
BinPair averagedBinsForRun(BinPair bins, int turnOffBin);

// The value an edit box goes back to when a typed value is refused: the value last applied, by
// Enter, by the track bar, a reset, the start or a loaded file. A value the range check refuses
// is computed with, but is no value to go back to. Nothing is applied before the start.
class AppliedValue {
  public:
    double value() const { return m_value; }
    void apply(double value) { m_value = value; }
    void applyWithinRange(const ParameterInfo& info, double value, TrackBarRange range) {
        if (withinTrackBarRange(info, value, range)) m_value = value;
    }
    // The model holds a value accepted on leaving the box but not yet applied.
    bool heldUnapplied(double current) const { return current != m_value; }

  private:
    double m_value = 0;
};

} // namespace velmora
