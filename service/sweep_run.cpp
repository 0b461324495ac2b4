#include "sweep_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace velmora::sweep {

namespace {

// What the workers share: the next sets to take, and the count of finished sets that the calling
// thread waits on. Results go to their own slots, which no two workers write.
//
// A worker takes a run of neighbouring sets at a time: neighbours in the grid mostly share their
// neuron, whose field a worker's model then keeps instead of computing it again, so two workers
// do no more work than one. The runs are short enough for a worker slowed by another process to
// leave the rest of the grid to the others.
class WorkQueue {
  public:
    WorkQueue(std::size_t total, std::size_t workers)
        : m_total(total), m_run(std::max<std::size_t>(total / (workers * 16), 1)) {}

    struct Run {
        std::size_t first, end;
    };
    // The next sets to compute, an empty run when none is left.
    Run take() {
        const std::size_t first = std::min(m_next.fetch_add(m_run), m_total);
        return {first, std::min(first + m_run, m_total)};
    }
    bool stopped() const { return m_stopped; }
    void stop() { m_stopped = true; }

    // The calling thread is woken for the last set only: it reports progress on its own few
    // times a second, and waking it after every set would take a core from the workers.
    void finished() {
        bool last = false;
        {
            std::lock_guard lock(m_mutex);
            last = ++m_done >= m_total;
        }
        if (last) m_changed.notify_one();
    }

    void failed(std::exception_ptr error) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error) m_error = error;
            m_done = m_total;
        }
        m_stopped = true; // the other workers stop after their current set
        m_changed.notify_one();
    }

    // Waits for more progress (or the end) for at most `wait`; returns the sets done.
    std::size_t waitForProgress(std::chrono::milliseconds wait) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, wait, [&] { return m_done >= m_total; });
        return m_done;
    }

    std::exception_ptr error() {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

  private:
    const std::size_t m_total;
    const std::size_t m_run;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_done = 0;
    std::exception_ptr m_error;
};

} // namespace

std::size_t availableMemory() {
    // MemAvailable counts the page cache the system would give up; free pages alone would
    // understate it badly on a machine that has run for a while.
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::size_t kilobytes = 0;
    std::string unit;
    while (meminfo >> name >> kilobytes >> unit)
        if (name == "MemAvailable:") return kilobytes * 1024;
#ifdef _SC_AVPHYS_PAGES
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) return std::size_t(pages) * std::size_t(pageSize);
#endif
    return 0;
}

int usableWorkers(int requested, std::size_t sets, std::size_t memory) {
    std::size_t workers =
        std::min<std::size_t>(std::max(requested, 1), std::max<std::size_t>(sets, 1));
    if (memory > 0) workers = std::min(workers, std::max<std::size_t>(memory / kWorkerMemory, 1));
    return static_cast<int>(workers);
}

std::vector<std::jthread> startWorkers(std::size_t count, const std::function<void()>& work) {
    std::vector<std::jthread> workers;
    workers.reserve(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            if (workers.empty()) throw;
            break;
        }
    }
    return workers;
}

std::vector<ParameterSetResult> runSweepPart(Simulation& simulation, const ParameterValues& base,
                                             const SweepGrid& grid, std::size_t first,
                                             std::size_t end) {
    std::vector<ParameterSetResult> results;
    if (first >= end) return results;
    results.reserve(end - first);
    for (std::size_t index = first; index < end; ++index)
        results.push_back(computeParameterSet(simulation, grid.parameterSet(base, index)));
    return results;
}

std::vector<ParameterSetResult> runSweep(const ParameterValues& base, const SweepGrid& grid,
                                         int jobs, const Progress& progress,
                                         const CancelRequest& cancelled) {
    const std::size_t total = grid.size();
    std::vector<ParameterSetResult> results(total);
    const auto threadCount = std::min<std::size_t>(std::max(jobs, 1), total);
    WorkQueue queue(total, threadCount);

    const auto work = [&] {
        try {
            Simulation simulation;
            for (auto run = queue.take(); run.first < run.end; run = queue.take())
                for (std::size_t index = run.first; index < run.end && !queue.stopped(); ++index) {
                    results[index] =
                        computeParameterSet(simulation, grid.parameterSet(base, index));
                    queue.finished();
                }
        } catch (...) {
            queue.failed(std::current_exception());
        }
    };
    std::vector<std::jthread> workers = startWorkers(threadCount, work);

    try {
        for (std::size_t done = 0; done < total;) {
            done = queue.waitForProgress(std::chrono::milliseconds(250));
            if (done < total && cancelled && cancelled()) throw SweepCancelled();
            if (progress) progress(done, total);
        }
    } catch (...) {
        queue.stop(); // the workers are joined as they go, each after its current set
        throw;
    }
    workers.clear(); // joins
    if (const auto error = queue.error()) std::rethrow_exception(error);
    return results;
}

} // namespace velmora::sweep
