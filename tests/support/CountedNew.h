#pragma once
// The program's own operator new, counting while `counting` is set: a test includes this in one
// of its files only (it replaces the global operator new of the whole test program).
#include <atomic>
#include <cstdlib>
#include <new>

namespace counted_new {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Out of line, so a debugger can stop where a counted allocation happens (break on `counted`).
[[gnu::noinline]] inline void counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

// Out of line too: inlined into operator new, the compiler would pair its malloc with delete.
[[gnu::noinline]] inline void* allocate(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) counted();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace counted_new

void* operator new(std::size_t n) {
    return counted_new::allocate(n);
}
void* operator new[](std::size_t n) {
    return counted_new::allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
