#pragma once
// Counts heap allocations made by this process (the benchmark binary replaces the global
// operator new once, in AllocCounter.cpp, and adds what Bullet's block pool takes from the
// heap). Benchmarks report allocations per iteration.
#include <cstddef>

namespace BenchAlloc {
std::size_t Count();
}  // namespace BenchAlloc
