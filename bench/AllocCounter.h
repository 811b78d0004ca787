#pragma once
// Counts heap allocations made by this process (the benchmark binary replaces the global
// operator new once, in AllocCounter.cpp, and routes Bullet's allocations through a counting
// hook). Benchmarks report allocations per iteration.
#include <cstddef>

namespace BenchAlloc {
std::size_t Count();
}  // namespace BenchAlloc
