#pragma once
// What every fuzz target does with its input: the bytes as text through a property, and a broken
// property written to stderr and ended with abort(), which libFuzzer keeps as a crash with the
// input that caused it. When the target ends, it says how many inputs it ran and how quickly, so
// that a replay of the corpus shows a slow-down of the code under test (a read that reserves far
// more memory than the file needs, which the address checks fill on every input).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmora::testing {

// The inputs one target ran and since when; the line goes to stderr as the target ends.
class Throughput {
  public:
    explicit Throughput(const char* name) : m_name(name) {}
    Throughput(const Throughput&) = delete;
    Throughput& operator=(const Throughput&) = delete;
    ~Throughput() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        std::fprintf(stderr, "%s: %llu executions in %.3f s, %.0f executions per second\n", m_name,
                     m_runs, seconds, seconds > 0 ? double(m_runs) / seconds : 0.0);
    }
    void count() { ++m_runs; }

  private:
    const char* m_name;
    unsigned long long m_runs = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// failureOf(text) is empty when the property holds, else what broke; name says which property.
template <typename FailureOf>
int checkProperty(const char* name, const std::uint8_t* data, std::size_t size,
                  FailureOf&& failureOf) {
    static Throughput throughput(name);
    throughput.count();
    const std::string failure =
        failureOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
        std::abort();
    }
    return 0;
}

} // namespace velmora::testing
