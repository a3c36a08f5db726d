/*
 * Replaces the global operator new and delete with malloc and free, adding one to a running total
 * for each allocation; callers compare two readings.
 */
#include "bench/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
int64_t g_allocations = 0;
}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATESTACK_NO_ALLOCATION_COUNT
#endif
#endif

#ifndef PLATESTACK_NO_ALLOCATION_COUNT
void* operator new(std::size_t size) {
  ++g_allocations;
  // A request for zero bytes must still give a non-null pointer.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace ps {

int64_t AllocationCount() { return g_allocations; }

}  // namespace ps
