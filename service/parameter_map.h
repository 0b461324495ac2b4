#pragma once
// A parameter map: one value of a parameter set (a size-tuning metric of its variable-radius
// experiment, or its average response) over a plane of two varied parameters, on top of one base
// set. Written without Qt, so that velmora-cli, the Python module and the window compute a map
// the same way; each cell is computed exactly as a sweep computes that parameter set, so a map
// and a sweep of the same grid give the same numbers to the last bit.

#include "parameter_set.h"
#include "sweep_grid.h"
#include "sweep_run.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::map {

// What a cell shows: one of the five size-tuning metrics of the experiment, or the average spike
// frequency of the parameter set's own PSTH over the averaged bin range.
enum class MapMetric {
    PreferredRadius,
    PeakResponse,
    SummationRadius,
    LargestRadiusResponse,
    SuppressionIndex,
    AverageResponse,
};

// The metrics' names as typed and shown ("SuppressionIndex"), in the enum's order.
const std::vector<std::string_view>& metricNames();
std::string_view metricName(MapMetric metric);
// The metric of a name, letter case aside.
std::optional<MapMetric> findMetric(std::string_view name);

// A map bigger than this is refused: 250,000 cells take hours even on every core, which is more
// likely a typing error than a plan, and no screen shows that many.
inline constexpr std::size_t kMaxMapCells = 250'000;

// A bad axis, metric or size: one line for the user.
using MapError = service::ServiceError;

// "KEY=FROM:TO:STEP" (or "KEY=V1,V2,...") as a sweep reads a varied parameter, with a
// did-you-mean for a misspelt key; its errors are about `axis` (Input::MapX or Input::MapY).
// Throws MapError.
sweep::SweepAxis parseMapAxis(service::Input axis, std::string_view text);
// The metric of a name, with a did-you-mean when it is misspelt. Throws MapError.
MapMetric parseMapMetric(std::string_view name);

struct MapRequest {
    ParameterValues base{};
    sweep::SweepAxis x; // across: columns
    sweep::SweepAxis y; // upwards: rows
    MapMetric metric = MapMetric::SuppressionIndex;
};

// Checks the two axes together (different keys, at most kMaxMapCells cells). Throws MapError.
void checkMapRequest(const MapRequest& request);

struct ParameterMap {
    MapRequest request;
    // Row-major by y: the cell of x value i and y value j at j * columns() + i. NaN where the set
    // has no value (the model refused it, or its curve has no metrics).
    std::vector<double> values;
    // Why a cell has no value, in the same order; empty for cells that have one.
    std::vector<std::string> messages;
    bool cancelled = false; // the run was cancelled: values and messages are empty

    std::size_t columns() const { return request.x.values.size(); }
    std::size_t rows() const { return request.y.values.size(); }
    double at(std::size_t column, std::size_t row) const {
        return values[row * columns() + column];
    }
    // The parameter set of a cell: the base with the cell's two values.
    ParameterValues parameterSet(std::size_t column, std::size_t row) const;
};

// The sweep grid the map covers: x varied, then y (x changes slowest), so that sweep row
// column * rows() + row is the map's cell (column, row).
sweep::SweepGrid mapGrid(const MapRequest& request);

// The value of one parameter set for the metric, computed on `simulation` (a sweep's worker keeps
// one for all its sets); NaN with the reason in `message` when there is none.
double mapValue(Simulation& simulation, const ParameterValues& values, MapMetric metric,
                std::string& message);

struct MapControl {
    int jobs = 1; // worker threads, each with a model of its own (at most one per cell)
    // Called on the calling thread a few times a second and once at the end: cells done so far.
    sweep::Progress progress;
    // Asked on the calling thread a few times a second; true ends the run soon after, with
    // cancelled set and no values.
    std::function<bool()> cancelRequested;
};

// The whole map. Throws MapError for a bad request, and rethrows what a worker threw.
ParameterMap computeMap(const MapRequest& request, const MapControl& control = {});

} // namespace velmora::map
