#pragma once

#include <cstdint>

/// Heap allocations made by the whole benchmark program so far (every operator new).
std::uint64_t AllocationCount();
