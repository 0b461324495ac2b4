#pragma once
// A sweep on every core: the parameter sets of a grid shared out to worker threads, each with a
// model of its own, and the results put back in grid order.

#include "parameter_set.h"
#include "simulation.h"
#include "sweep_grid.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace velmora::sweep {

// What one worker's model holds in memory: its arrays over the field's points, about 23 MB.
inline constexpr std::size_t kWorkerMemory = std::size_t(24) << 20;

// The memory the system can still hand out without swapping, in bytes; 0 when it cannot tell.
std::size_t availableMemory();

// How many workers a sweep of `sets` parameter sets runs when `requested` are asked for: no more
// than there are sets, nor than `memory` bytes hold models for (0: not limited by memory), and at
// least one.
int usableWorkers(int requested, std::size_t sets, std::size_t memory);

// Up to `count` threads (at least one) each running `work`. Where the system will not start
// another thread (its limit on threads or memory), the workers already running share the work;
// only when not even one starts is that an error. The threads are joined when the vector goes.
std::vector<std::jthread> startWorkers(std::size_t count, const std::function<void()>& work);

// Called on the calling thread, never on a worker: how many sets are done so far, of `total`.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Asked on the calling thread a few times a second while sets remain: true ends the sweep.
using CancelRequest = std::function<bool()>;

// What runSweep throws once a cancel request was granted.
struct SweepCancelled : std::exception {
    const char* what() const noexcept override { return "the sweep was cancelled"; }
};

// The result of every set of `grid` on top of `base`, in grid order, computed by `jobs` threads
// (at least one, at most one per set; fewer when the system will not start more threads). The
// order of the results does not depend on `jobs`.
// Progress, if given, is reported a few times a second and once at the end. When `cancelled`
// says so, or when `progress` or `cancelled` throws, the workers end after the set each is on,
// and runSweep throws (SweepCancelled, or what was thrown) once they have.
std::vector<ParameterSetResult> runSweep(const ParameterValues& base, const SweepGrid& grid,
                                         int jobs, const Progress& progress = {},
                                         const CancelRequest& cancelled = {});

// Sets [first, end) of `grid` on `simulation`, on the calling thread; what each worker runs.
std::vector<ParameterSetResult> runSweepPart(Simulation& simulation, const ParameterValues& base,
                                             const SweepGrid& grid, std::size_t first,
                                             std::size_t end);

} // namespace velmora::sweep
