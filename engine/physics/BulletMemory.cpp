#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Engine::BulletMemory {

namespace {

// Small blocks are carved from slabs in classes of 16 bytes, each behind a 16-byte header
// holding its class (so blocks stay 16-byte aligned).
constexpr std::size_t kHeader = 16;
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestSmall = 256;
constexpr std::size_t kClasses = kLargestSmall / kStep;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[kClasses + 1] = {};
    // Slabs by start address, to tell the pool's blocks from heap blocks.
    std::vector<char*> slabs;
    char* cursor = nullptr;
    char* end = nullptr;
    std::atomic<std::size_t> systemAllocations{0};

    bool Owns(const void* p) const {
        const char* c = static_cast<const char*>(p);
        auto it = std::upper_bound(slabs.begin(), slabs.end(), c);
        return it != slabs.begin() && c < *(it - 1) + kSlabBytes;
    }
    char* Carve(std::size_t bytes) {
        if (cursor == nullptr || static_cast<std::size_t>(end - cursor) < bytes) {
            char* slab = static_cast<char*>(std::aligned_alloc(kStep, kSlabBytes));
            if (!slab) return nullptr;
            systemAllocations.fetch_add(1, std::memory_order_relaxed);
            slabs.insert(std::upper_bound(slabs.begin(), slabs.end(), slab), slab);
            cursor = slab;
            end = slab + kSlabBytes;
        }
        char* block = cursor;
        cursor += bytes;
        return block;
    }
};

Pool& ThePool() {
    // Never destroyed: Bullet objects of static lifetime may free blocks at exit.
    static Pool* pool = new Pool;
    return *pool;
}

void* BulletAlloc(std::size_t bytes) { return Allocate(bytes); }
void BulletFree(void* block) { Free(block); }

}  // namespace

void Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        ThePool();
        btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    });
}

std::size_t SystemAllocations() {
    return ThePool().systemAllocations.load(std::memory_order_relaxed);
}

void* Allocate(std::size_t bytes) {
    Pool& pool = ThePool();
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestSmall) {
        pool.systemAllocations.fetch_add(1, std::memory_order_relaxed);
        return std::malloc(bytes);
    }
    const std::size_t cls = (bytes + kStep - 1) / kStep;
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (FreeBlock* b = pool.free[cls]) {
        pool.free[cls] = b->next;
        return b;
    }
    char* raw = pool.Carve(kHeader + cls * kStep);
    if (!raw) return nullptr;
    *reinterpret_cast<std::size_t*>(raw) = cls;
    return raw + kHeader;
}

void Free(void* block) {
    if (!block) return;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.Owns(block)) {
            const std::size_t cls =
                *reinterpret_cast<const std::size_t*>(static_cast<char*>(block) - kHeader);
            auto* b = static_cast<FreeBlock*>(block);
            b->next = pool.free[cls];
            pool.free[cls] = b;
            return;
        }
    }
    std::free(block);  // a large block, or one from before the pool was installed
}

}  // namespace Engine::BulletMemory
