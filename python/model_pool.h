#pragma once
// The models the module's calls compute on: at most one per core, each made when first needed
// and kept (its arrays are large, and setting them up on every call would cost more than most
// computations). A call takes a free model, or waits for one, so that more threads than cores do
// not take turns on the cores with their models evicting one another from the caches. Each
// computation starts from its parameters alone, so no call sees another's.
//
// A process forked while calls compute (os.fork(), multiprocessing's fork start) gets a pool of
// its own: the models lent out at the fork belong to threads the child does not have and would
// never come back, so the child starts from the models that were free.

#include "simulation.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace velmora::python {

class ModelPool {
  public:
    // A model for the duration of one computation.
    class Lease {
      public:
        Lease(ModelPool& pool, std::unique_ptr<Simulation> model)
            : m_pool(pool), m_model(std::move(model)) {}
        ~Lease() { m_pool.giveBack(std::move(m_model)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Simulation& simulation() { return *m_model; }

      private:
        ModelPool& m_pool;
        std::unique_ptr<Simulation> m_model;
    };

    ModelPool();

    // Waits without the GIL's help: call it with the GIL released.
    Lease take();
    long long made();

  private:
    friend struct ForkHandlers;
    void giveBack(std::unique_ptr<Simulation> model);

    const long long m_limit;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<Simulation>> m_idle;
    long long m_made = 0;
};

// The pool of this process.
ModelPool& models();

} // namespace velmora::python
