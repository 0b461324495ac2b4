#include "model_pool.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace velmora::python {

namespace {

std::atomic<ModelPool*> g_pool{nullptr};

} // namespace

// Around a fork the pool is held still: the child copies it between two whole changes, never
// in the middle of one, and takes over the models that were free. The parent's pool, its lock
// held by the forking thread in the child, is left behind there (its lent models can never be
// given back), never used and never freed.
struct ForkHandlers {
    static void prepare() {
        if (ModelPool* pool = g_pool.load()) pool->m_mutex.lock();
    }
    static void parent() {
        if (ModelPool* pool = g_pool.load()) pool->m_mutex.unlock();
    }
    static void child() {
        ModelPool* old = g_pool.load();
        if (!old) return;
        auto* fresh = new ModelPool;
        fresh->m_idle = std::move(old->m_idle);
        fresh->m_made = static_cast<long long>(fresh->m_idle.size());
        g_pool.store(fresh);
    }
};

ModelPool::ModelPool() : m_limit(std::max(1u, std::thread::hardware_concurrency())) {}

ModelPool::Lease ModelPool::take() {
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_made < m_limit; });
    if (m_idle.empty()) {
        ++m_made;
        lock.unlock();
        try {
            return Lease(*this, std::make_unique<Simulation>());
        } catch (...) {
            lock.lock();
            --m_made;
            throw;
        }
    }
    auto model = std::move(m_idle.back());
    m_idle.pop_back();
    return Lease(*this, std::move(model));
}

long long ModelPool::made() {
    std::lock_guard lock(m_mutex);
    return m_made;
}

void ModelPool::giveBack(std::unique_ptr<Simulation> model) {
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(model));
    }
    m_returned.notify_one();
}

ModelPool& models() {
    // Made with the module (its import is one thread's), kept for the life of the process.
    static const bool registered = [] {
        g_pool.store(new ModelPool);
        pthread_atfork(&ForkHandlers::prepare, &ForkHandlers::parent, &ForkHandlers::child);
        return true;
    }();
    (void)registered;
    return *g_pool.load();
}

} // namespace velmora::python
