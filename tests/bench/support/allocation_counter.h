#pragma once
// Counts heap allocations, so that a benchmark can report how many a frame makes (none is the aim).
// Under the sanitizer, which brings its own allocator, nothing is counted.
#include <cstdint>

namespace ps {

int64_t AllocationCount();

}  // namespace ps
