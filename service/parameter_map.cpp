/*
 * Computes one metric for each cell of a grid that varies two parameters over a base set. The
 * parse functions turn texts into the parts of a request; computeMap checks the request and starts
 * workers, which take cell indices from a shared CellQueue and write into the cell's own slots.
 * Meanwhile the calling thread reports progress and polls for a cancel, then joins the workers and
 * rethrows the first error. A parameter set that yields no value leaves NaN and a message in its
 * cell, and the map goes on.
 */
#include "parameter_map.h"

#include "closest_name.h"
#include "number_format.h"
#include "parameter_table.h"
#include "simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

namespace velmora::map {

namespace {

// Also the initial content of each cell. NaN compares unequal even to itself, so test for it with
// std::isnan.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// " (did you mean X?)" when `name` is a likely misspelling of one of `candidates`.
std::string didYouMean(std::string_view name, std::span<const std::string_view> candidates) {
    const auto closest = closestName(name, candidates);
    return closest ? " (did you mean " + std::string(*closest) + "?)" : std::string();
}

std::vector<std::string_view> parameterKeys() {
    std::vector<std::string_view> keys;
    for (const ParameterInfo& info : parameterTable())
        keys.push_back(info.key);
    return keys;
}

// The average spike frequency of the set's own PSTH over its averaged bins, the range read in
// either order and limited to the bins that exist.
double averageResponse(Simulation& simulation, const ParameterValues& values,
                       std::string& message) {
    const PsthResult result = simulation.psth(values);
    if (!result.computed()) {
        message = *result.refusal;
        return kNoValue;
    }
    // Limits in double before converting to int. The bin count itself is a permitted result
    // because the end of the range is exclusive.
    const auto bin = [&](ParameterId id) {
        return static_cast<int>(
            std::clamp<double>(valueOf(result.parameters, id), 0, double(result.bins.size())));
    };
    // With 50 bins, a begin of 80 and an end of 20 become 50 and 20, so bins 20 to 49 are summed
    // and divided by 30.
    const int first = std::min(bin(ParameterId::BeginBin), bin(ParameterId::EndBin));
    const int end = std::max(bin(ParameterId::BeginBin), bin(ParameterId::EndBin));
    // Reached when both ends are equal, or fall together once limited: 60 and 70 with 50 bins both
    // become 50. It also keeps the division below from having a zero divisor.
    if (end <= first) {
        message = "the PSTH range to average holds no bin";
        return kNoValue;
    }
    double sum = 0;
    for (int b = first; b < end; ++b)
        sum += result.bins[std::size_t(b)];
    return sum / (end - first);
}

// What the workers share: the next cell to take, a stop flag, and the count of finished cells
// that the calling thread waits on. Values go to their own slots, which no two workers write.
class CellQueue {
  public:
    explicit CellQueue(std::size_t total) : m_total(total) {}

    // Hands out each index once. After the last cell the counter keeps growing, so callers must
    // test for an index below the total, not for equality with it.
    std::size_t take() { return m_stopped ? m_total : m_next.fetch_add(1); }
    void stop() { m_stopped = true; }

    void finished() { ++m_done; }

    // Several workers may fail at about the same time; the first error to get the lock is kept and
    // the others are dropped.
    void failed(std::exception_ptr error) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error) m_error = error;
        }
        stop(); // the other workers end after their current cell
    }

    // Each worker must call this as its last step, after a failure too, or computeMap would wait
    // forever. The count changes under the mutex so that the waiting thread cannot miss it between
    // its check and its sleep.
    void workerEnded() {
        {
            std::lock_guard lock(m_mutex);
            ++m_endedWorkers;
        }
        m_changed.notify_one();
    }

    // Waits until every one of `workers` has ended, for at most `wait`; whether they have.
    bool waitForWorkers(std::chrono::milliseconds wait, std::size_t workers) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, wait, [&] { return m_endedWorkers == workers; });
    }

    std::size_t done() const { return m_done; }

    std::exception_ptr error() {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

  private:
    const std::size_t m_total;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<std::size_t> m_done{0};
    std::size_t m_endedWorkers = 0;
    std::exception_ptr m_error;
};

} // namespace

// The order is part of the contract: a MapMetric value is an index into this list, and mapValue
// uses the same index on namedTuningMetrics. AverageResponse is no tuning metric and therefore has
// to stay behind them all.
const std::vector<std::string_view>& metricNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const NamedTuningMetric& metric : namedTuningMetrics(TuningMetrics{}))
            list.push_back(metric.name);
        list.push_back("AverageResponse");
        return list;
    }();
    return names;
}

std::string_view metricName(MapMetric metric) {
    return metricNames()[static_cast<std::size_t>(metric)];
}

std::optional<MapMetric> findMetric(std::string_view name) {
    const auto& names = metricNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (editDistance(name, names[i]) == 0) return static_cast<MapMetric>(i);
    return std::nullopt;
}

sweep::SweepAxis parseMapAxis(service::Input axis, std::string_view text) {
    const std::size_t equals = text.find('=');
    // The key is looked up before parsing only to add a spelling suggestion. A text with no equals
    // sign, or with nothing before it, goes straight to parseAxis.
    if (equals != std::string_view::npos && equals > 0) {
        const std::string_view key = text.substr(0, equals);
        if (!findParameter(key)) {
            const auto keys = parameterKeys();
            throw MapError::unknownKey(axis, key, didYouMean(key, keys));
        }
    }
    try {
        return sweep::parseAxis(text);
    } catch (const sweep::GridError& error) {
        throw error.concerning(axis);
    }
}

MapMetric parseMapMetric(std::string_view name) {
    if (const auto metric = findMetric(name)) return *metric;
    std::string list;
    for (const std::string_view known : metricNames())
        list += (list.empty() ? "" : ", ") + std::string(known);
    throw MapError::about(service::Input::Request, "unknown metric " + quoted(name) +
                                                       didYouMean(name, metricNames()) + " (" +
                                                       list + ")");
}

void checkMapRequest(const MapRequest& request) {
    // parameterSet writes the row's value after the column's, so with one shared parameter the
    // column's value would be lost.
    if (request.x.parameter == request.y.parameter)
        throw MapError::led(service::Input::MapAxes, "the axes",
                            "both vary " + request.x.key + "; a map needs two parameters");
    const std::size_t columns = request.x.values.size();
    const std::size_t rows = request.y.values.size();
    // Dividing the limit avoids a product that could overflow, and the zero test comes first to
    // protect the division. Were the limit 10000, 300 columns would allow 33 rows (9900 cells) and
    // refuse 34 (10200).
    if (columns == 0 || rows == 0 || rows > kMaxMapCells / columns)
        throw MapError::about(service::Input::Request,
                              "the map would have " + std::to_string(columns) + " x " +
                                  std::to_string(rows) + " cells, more than " +
                                  formatInteger(static_cast<long long>(kMaxMapCells)));
}

ParameterValues ParameterMap::parameterSet(std::size_t column, std::size_t row) const {
    ParameterValues set = request.base;
    valueOf(set, request.x.parameter) = request.x.values[column];
    valueOf(set, request.y.parameter) = request.y.values[row];
    return set;
}

sweep::SweepGrid mapGrid(const MapRequest& request) {
    return sweep::SweepGrid({request.x, request.y});
}

double mapValue(Simulation& simulation, const ParameterValues& values, MapMetric metric,
                std::string& message) {
    if (metric == MapMetric::AverageResponse) return averageResponse(simulation, values, message);
    // The sweep's own computation of a set, so that both give the same bits.
    const ParameterSetResult result = computeParameterSet(simulation, values);
    if (!result.metrics) {
        message = result.message;
        return kNoValue;
    }
    // The index is valid because AverageResponse, which has no entry in this list, has already
    // returned above.
    return namedTuningMetrics(*result.metrics)[static_cast<std::size_t>(metric)].value;
}

ParameterMap computeMap(const MapRequest& request, const MapControl& control) {
    checkMapRequest(request);
    const sweep::SweepGrid grid = mapGrid(request);
    const std::size_t total = grid.size();
    // All slots exist before a worker starts, so the vectors never reallocate while threads write
    // to them.
    ParameterMap map{request, std::vector<double>(total, kNoValue), std::vector<std::string>(total),
                     false};
    const std::size_t rows = map.rows();
    CellQueue queue(total);

    const auto work = [&] {
        // An exception that left the thread function would terminate the program. The Simulation
        // is made inside the try so that a failure there is passed on as well.
        try {
            Simulation simulation;
            // With 3 columns and 4 rows, index 6 is column 1, row 2, and is stored in cell 2 * 3 +
            // 1 = 7.
            for (std::size_t index = queue.take(); index < total; index = queue.take()) {
                // Sweep index column * rows + row; the map is stored row by row.
                const std::size_t cell = (index % rows) * map.columns() + index / rows;
                map.values[cell] = mapValue(simulation, grid.parameterSet(request.base, index),
                                            request.metric, map.messages[cell]);
                queue.finished();
            }
        } catch (...) {
            queue.failed(std::current_exception());
        }
        queue.workerEnded();
    };
    // A job count below 1 becomes 1, and there are never more threads than cells.
    const auto threadCount = std::min<std::size_t>(std::max(control.jobs, 1), total);
    std::vector<std::jthread> workers = sweep::startWorkers(threadCount, work);

    // Progress and the cancel request are handled here, on the calling thread, ten times a
    // second; a cancel that comes after the last cell cancels nothing.
    for (bool ended = false; !ended;) {
        // Returns early once the last worker ends, so a short map does not use up the full wait.
        ended = queue.waitForWorkers(std::chrono::milliseconds(100), workers.size());
        if (!ended && !map.cancelled && control.cancelRequested && control.cancelRequested()) {
            // The loop keeps waiting after this, since workers still finish the cell they are on.
            map.cancelled = true;
            queue.stop();
        }
        // This runs once more after the workers have ended, so a map without error or cancel
        // reports its full total at the end.
        if (control.progress && !map.cancelled) control.progress(queue.done(), total);
    }
    // The workers refer to the queue, the grid and the map by reference, so they must be gone
    // before the results are cleared or returned.
    workers.clear(); // joins
    // An error takes precedence over a cancel.
    if (const auto error = queue.error()) std::rethrow_exception(error);
    // A cancelled map keeps its request but holds no cells, so check `cancelled` before indexing
    // the values.
    if (map.cancelled) {
        map.values.clear();
        map.messages.clear();
    }
    return map;
}

} // namespace velmora::map
