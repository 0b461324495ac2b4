#include "computations.h"

#include <cmath>
#include <numbers>

namespace velmora {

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

void computeReceptiveFieldPoints(ModelState& state) {
    const double k = 2 * std::numbers::pi / (state.Parameter1 * state.Parameter2);
    const double d2 = state.DistanceToSoma * state.DistanceToSoma;
    const double radius = state.RadiusOfReceptiveField;
    auto& table = state.Radial;
    std::fill(table.known.begin(), table.known.end(), 0);

    for (int x = 0; x < state.FieldWidth; ++x) {
        const int column = x * state.FieldHeight;
        for (int y = 0; y < state.FieldHeight; ++y) {
            const int r2 = planarDistanceSquared(x, y);
            const int index = column + y;
            if (!table.known[r2]) {
                table.known[r2] = 1;
                if (std::sqrt(static_cast<double>(r2)) <= radius) {
                    const double d = std::sqrt(r2 + d2);
                    const double weight = std::exp(-state.ExponentialDecay * d) * std::cos(k * d);
                    table.dendriticDistance[r2] = d;
                    table.delay[r2] = d / state.Parameter1;
                    table.weight[r2] = weight;
                    table.secondaryWeight[r2] = std::exp(-2 * state.ExponentialDecay * d) * weight;
                } else {
                    table.dendriticDistance[r2] = -1;
                    table.delay[r2] = 0;
                    table.weight[r2] = 0;
                    table.secondaryWeight[r2] = 0;
                }
            }
            state.DendriticDistance[index] = table.dendriticDistance[r2];
            state.PropagationDelay[index] = table.delay[r2];
            state.ReceptiveFieldWeight[index] = table.weight[r2];
            state.SecondaryWeight[index] = table.secondaryWeight[r2];
        }
    }
}

} // namespace velmora
