#include "field_memory.h"

#include <cstdint>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define VELMORA_HUGE_PAGES 1
#endif

namespace velmora {

namespace {

#ifdef VELMORA_HUGE_PAGES
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this an array is left to operator new: a huge page would mostly stay unused.
constexpr std::size_t kHugePageThreshold = kHugePage / 4;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// A mapping of whole huge pages that starts on a huge-page boundary, or nullptr. The kernel
// places a mapping on any page, so one huge page more is mapped and the ends cut off.
void* mapHugePages(std::size_t bytes) {
    const std::size_t length = roundedUp(bytes);
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* memory = reinterpret_cast<void*>(aligned);
    madvise(memory, length, MADV_HUGEPAGE); // a refusal leaves ordinary pages, which also work
    return memory;
}
#endif

} // namespace

void* allocateFieldMemory(std::size_t bytes) {
#ifdef VELMORA_HUGE_PAGES
    if (bytes >= kHugePageThreshold) {
        if (void* memory = mapHugePages(bytes)) return memory;
        throw std::bad_alloc();
    }
#endif
    return ::operator new(bytes);
}

void releaseFieldMemory(void* memory, [[maybe_unused]] std::size_t bytes) noexcept {
#ifdef VELMORA_HUGE_PAGES
    if (bytes >= kHugePageThreshold) {
        munmap(memory, roundedUp(bytes));
        return;
    }
#endif
    ::operator delete(memory);
}

} // namespace velmora
