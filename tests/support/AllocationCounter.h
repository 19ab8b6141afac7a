#pragma once
// Counts every heap allocation of the test program, so a test can show that a steady-state frame
// allocates nothing. Include it in exactly one source file of a test executable: it replaces the
// global operator new (and, to stay paired, operator delete).
#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::test {
inline std::atomic<long> g_allocations{0};
inline long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace engine::test

void* operator new(std::size_t size) {
    engine::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The nothrow forms too (std::stable_sort's buffer uses them): whatever the deletes below free
// must have come from malloc, or the sanitizers report a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    engine::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
