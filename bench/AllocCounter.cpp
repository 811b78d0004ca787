#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletMemory.h"

namespace {
std::atomic<std::size_t> g_count{0};
}  // namespace

// Bullet allocates through its own hooks, which the engine points at its block pool: what the
// pool takes from the system heap counts too.
std::size_t BenchAlloc::Count() {
    return g_count.load(std::memory_order_relaxed) + Engine::BulletMemory::SystemAllocations();
}

void* operator new(std::size_t n) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
