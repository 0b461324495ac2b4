#include "computations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

int largestSquareWithin(double radius, int limit) {
    if (!(radius >= 0)) return -1;
    const auto within = [&](long long q) { return std::sqrt(static_cast<double>(q)) <= radius; };
    if (radius * radius >= static_cast<double>(limit)) return within(limit) ? limit : limit - 1;
    long long q = static_cast<long long>(radius * radius);
    while (q + 1 <= limit && within(q + 1))
        ++q;
    while (q >= 0 && !within(q))
        --q;
    return static_cast<int>(q);
}

int halfChord(int squaredLimit, int dx2) {
    if (dx2 > squaredLimit) return -1;
    int h = static_cast<int>(std::sqrt(static_cast<double>(squaredLimit - dx2)));
    while (dx2 + (h + 1) * (h + 1) <= squaredLimit)
        ++h;
    while (h > 0 && dx2 + h * h > squaredLimit)
        --h;
    return h;
}

void computeReceptiveFieldRadius(ModelState& state) {
    const double wavelength = state.Parameter1 * state.Parameter2;
    const double k = 2 * std::numbers::pi / wavelength;
    const double d2 = state.DistanceToSoma * state.DistanceToSoma;
    const int cx = state.FieldWidth / 2;
    for (int x = 0; x < state.FieldWidth; ++x) {
        const int dx = cx - x;
        state.ReceptiveFieldProfile[x] = std::cos(k * std::sqrt(dx * dx + d2));
    }

    // The field ends at the first column right of the centre where the cosine has changed its
    // sign for the second time; the first column always counts as a change.
    double radius = 0;
    int previousSign = 0;
    int changes = 0;
    for (int x = cx; x < state.FieldWidth; ++x) {
        const int sign = state.ReceptiveFieldProfile[x] < 0 ? -1 : 1;
        if (sign != previousSign) ++changes;
        if (changes > 2) {
            radius = std::fabs(state.FieldWidth / 2.0 - x);
            break;
        }
        previousSign = sign;
    }
    state.RadiusOfReceptiveField = radius;
    state.MaximalDelay = std::sqrt(radius * radius + d2) / state.Parameter1;
}

namespace {

// The rows [first, end) of a column that lie within the squared planar distance `limit` of the
// centre; empty when none does.
struct ColumnRun {
    int first = 0;
    int end = 0;
};

ColumnRun insideRun(const ModelState& state, int limit, int dx2) {
    const int cy = state.FieldHeight / 2;
    const int h = halfChord(limit, dx2);
    const int first = std::clamp(cy - h, 0, state.FieldHeight);
    const int end = h < 0 ? first : std::clamp(cy + h + 1, first, state.FieldHeight);
    return {first, end};
}

int squaredColumnDistance(const ModelState& state, int x) {
    const int dx = state.FieldWidth / 2 - x;
    return dx * dx;
}

// The delays in point order again. The sort that put them in order left them in DelayScratch,
// unless something sorted them again since: then they are written from the table.
void restorePointOrderDelays(ModelState& state) {
    auto& table = state.Radial;
    if (table.scratchPointOrder) {
        state.PropagationDelay.swap(state.DelayScratch);
        table.scratchPointOrder = false;
        table.pointOrder = true;
        return;
    }
    const int cy = state.FieldHeight / 2;
    double* delay = state.PropagationDelay.data();
    std::fill(delay, delay + state.PointCount, 0.0);
    for (int x = 0; x < state.FieldWidth; ++x) {
        const int dx2 = squaredColumnDistance(state, x);
        const ColumnRun run = insideRun(state, table.insideLimit, dx2);
        for (int y = run.first; y < run.end; ++y)
            delay[x * state.FieldHeight + y] = table.delay[dx2 + (cy - y) * (cy - y)];
    }
    table.pointOrder = true;
}

// Zeros in both per-point arrays at every point outside the field about to be computed, writing
// as little as it can: the weights are 0 outside the last field, and so are the delays when they
// are in point order (put back from DelayScratch when the last sort left them there), so only
// the last field's points need clearing. The points inside are written afterwards.
void clearForNewField(ModelState& state) {
    auto& table = state.Radial;
    if (!table.pointOrder && table.scratchPointOrder) {
        state.PropagationDelay.swap(state.DelayScratch);
        table.scratchPointOrder = false;
        table.pointOrder = true;
    }
    const bool delaysCleared = table.pointOrder;
    if (!delaysCleared)
        std::fill(state.PropagationDelay.begin(), state.PropagationDelay.end(), 0.0);
    for (int x = 0; x < state.FieldWidth; ++x) {
        const ColumnRun run = insideRun(state, table.insideLimit, squaredColumnDistance(state, x));
        const std::size_t column = static_cast<std::size_t>(x) * state.FieldHeight;
        std::fill(state.ReceptiveFieldWeight.begin() + (column + run.first),
                  state.ReceptiveFieldWeight.begin() + (column + run.end), 0.0);
        if (delaysCleared)
            std::fill(state.PropagationDelay.begin() + (column + run.first),
                      state.PropagationDelay.begin() + (column + run.end), 0.0);
    }
}

} // namespace

// Inside the field every value depends only on the squared planar distance r2, so each distinct
// r2 is computed once; a column's inside points are one run of rows around the centre row, and
// the rest of the column holds 0.
void computeReceptiveFieldPoints(ModelState& state) {
    auto& last = state.Radial;
    const bool sameInputs =
        last.distance == state.DistanceToSoma && last.parameter1 == state.Parameter1 &&
        last.parameter2 == state.Parameter2 && last.decay == state.ExponentialDecay &&
        last.radius == state.RadiusOfReceptiveField;
    if (sameInputs && last.pointOrder) return;
    if (sameInputs) {
        restorePointOrderDelays(state);
        return;
    }
    clearForNewField(state);
    last.distance = state.DistanceToSoma;
    last.parameter1 = state.Parameter1;
    last.parameter2 = state.Parameter2;
    last.decay = state.ExponentialDecay;
    last.radius = state.RadiusOfReceptiveField;

    const double k = 2 * std::numbers::pi / (state.Parameter1 * state.Parameter2);
    const double d2 = state.DistanceToSoma * state.DistanceToSoma;
    const int cy = state.FieldHeight / 2;
    const int insideLimit = largestSquareWithin(state.RadiusOfReceptiveField,
                                                static_cast<int>(state.Radial.known.size()) - 1);
    auto& table = state.Radial;
    std::fill(table.known.begin(), table.known.begin() + (insideLimit + 1), 0);

    for (int x = 0; x < state.FieldWidth; ++x) {
        const int column = x * state.FieldHeight;
        const int dx2 = squaredColumnDistance(state, x);
        const ColumnRun run = insideRun(state, insideLimit, dx2);
        for (int y = run.first; y < run.end; ++y) {
            const int r2 = dx2 + (cy - y) * (cy - y);
            if (!table.known[r2]) {
                table.known[r2] = 1;
                const double d = std::sqrt(r2 + d2);
                table.delay[r2] = d / state.Parameter1;
                table.weight[r2] = std::exp(-state.ExponentialDecay * d) * std::cos(k * d);
            }
            const int index = column + y;
            state.PropagationDelay[index] = table.delay[r2];
            state.ReceptiveFieldWeight[index] = table.weight[r2];
        }
    }
    table.insideLimit = insideLimit;
    table.pointOrder = true;
}

} // namespace velmora
