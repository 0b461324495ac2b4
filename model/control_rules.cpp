/*
 * Converts between parameter values and whole track bar positions and applies the window's rules
 * for ranges and averaged bins. A value times its factor, floored and limited to a TrackBarRange,
 * is a position; dividing by the factor leads back, so a round trip drops what lies below one
 * position. Nothing here keeps state: averagedBinsForRun chains the other rules from the bins
 * passed in.
 */
#include "control_rules.h"

#include "number_format.h"

#include <algorithm>

namespace velmora {

int TrackBarRange::limit(int position) const {
    // std::clamp is undefined when the minimum exceeds the maximum, so a range filled in by hand
    // must keep them in order as trackBarRange does.
    return std::clamp(position, minimum, maximum);
}

TrackBarRange trackBarRange(int minimum, int maximum) {
    return {minimum, std::max(minimum, maximum)};
}

TrackBarRange initialTrackBarRange(const ParameterInfo& info) {
    return trackBarRange(info.minimum, info.maximum);
}

int initialTrackBarPosition(const ParameterInfo& info) {
    return initialTrackBarRange(info).limit(0);
}

int trackBarPosition(const ParameterInfo& info, double value, TrackBarRange range) {
    return range.limit(floorToInt(value * info.factor));
}

double positionValue(const ParameterInfo& info, int position) {
    return static_cast<double>(position) / info.factor;
}

bool withinTrackBarRange(const ParameterInfo& info, double value, TrackBarRange range) {
    const double scaled = value * info.factor;
    // The product is compared before any floor: with a maximum of 10 and a factor of 1, 10.5 is
    // refused although trackBarPosition would turn it into 10.
    return scaled >= range.minimum && scaled <= range.maximum;
}

double valueAfterTrackBarMove(const ParameterInfo& info, int from, double wanted,
                              TrackBarRange range, double unmoved) {
    const int position = trackBarPosition(info, wanted, range);
    // With a factor of 100 and `from` 0, a wanted 0.256 gives position 25 and so 0.25, while 0.004
    // gives position 0 and returns `unmoved`.
    return position == from ? unmoved : positionValue(info, position);
}

TrackBarRange receptiveFieldRadiusRange(double radius) {
    return trackBarRange(0, floorToInt(radius));
}

TrackBarRange averagedBinRange(int turnOffBin) {
    return trackBarRange(0, turnOffBin);
}

bool binPositionsReversed(BinPair positions) {
    return positions.end < positions.begin;
}

BinPair binPositionsInOrder(BinPair positions) {
    if (!binPositionsReversed(positions)) return positions;
    return {positions.end, positions.begin};
}

BinPair averagedBinsForRun(BinPair bins, int turnOffBin) {
    const TrackBarRange range = averagedBinRange(turnOffBin);
    const ParameterInfo& beginInfo = parameterInfo(ParameterId::BeginBin);
    const ParameterInfo& endInfo = parameterInfo(ParameterId::EndBin);
    const int start = range.limit(0);
    // With a turn-off bin of 50 and factors of 1, bins 60 and 20 give positions 50 and 20,
    // returned below as 20 and 50.
    const BinPair positions{trackBarPosition(beginInfo, bins.begin, range),
                            trackBarPosition(endInfo, bins.end, range)};
    // Reversed positions swap, and both bins take them; otherwise each bin keeps what the start
    // left it.
    if (binPositionsReversed(positions)) return binPositionsInOrder(positions);
    return {
        static_cast<int>(valueAfterTrackBarMove(beginInfo, start, bins.begin, range, bins.begin)),
        static_cast<int>(valueAfterTrackBarMove(endInfo, start, bins.end, range, bins.end))};
}

} // namespace velmora
