#pragma once
// Bullet's small blocks (broadphase tree nodes above all) come and go whenever an object starts
// or stops moving: Bullet keeps one spare node per tree and hands the rest back to the heap.
// Installed once per process, this allocator keeps freed small blocks on free lists and hands
// them out again, so a steady game frame takes nothing from the system heap.
#include <cstddef>

namespace Engine::BulletMemory {

// Routes Bullet's allocations through the pool; later calls do nothing. Blocks Bullet took
// from the heap before are recognised and given back to the heap.
void Install();

// Blocks taken from the system heap through the pool so far: slabs of small blocks, and every
// large block.
std::size_t SystemAllocations();

// The pool's own entry points (what Bullet calls once installed).
void* Allocate(std::size_t bytes);
void Free(void* block);

}  // namespace Engine::BulletMemory
