#pragma once
// Memory for the per-point arrays of a model. Each array over the field's points is about 2 MB,
// and a state has several: taken page by page, their first use costs a page fault per 4 KB, which
// is most of what a short command spends. Where the system offers transparent huge pages they
// are asked for here, so an array costs one fault; elsewhere this is plain operator new.

#include <cstddef>
#include <vector>

namespace velmora {

// `bytes` of memory for one array (std::bad_alloc when there is none), and its release with the
// same `bytes`.
void* allocateFieldMemory(std::size_t bytes);
void releaseFieldMemory(void* memory, std::size_t bytes) noexcept;

template <typename T> struct FieldAllocator {
    using value_type = T;
    FieldAllocator() = default;
    template <typename U> FieldAllocator(const FieldAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(allocateFieldMemory(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        releaseFieldMemory(memory, count * sizeof(T));
    }
    friend bool operator==(FieldAllocator, FieldAllocator) { return true; }
};

// An array over the field's points, used like any std::vector.
template <typename T> using FieldArray = std::vector<T, FieldAllocator<T>>;

} // namespace velmora
