// Counts the program's heap allocations (every call of the global operator
// new), for benchmarks that report the allocations of a frame. Include it in
// the one source file of a benchmark program: it replaces the global
// operator new and delete of the whole program.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline std::atomic<uint64_t> g_allocations{0};
inline thread_local uint64_t t_allocations = 0;

// Allocations so far, by every thread.
inline uint64_t Count() { return g_allocations.load(std::memory_order_relaxed); }
// Allocations so far by the calling thread.
inline uint64_t CountOnThisThread() { return t_allocations; }

}  // namespace benchalloc

// The replacements pair new with malloc and delete with free, which GCC
// cannot see through where it inlines them into their callers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    benchalloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++benchalloc::t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
