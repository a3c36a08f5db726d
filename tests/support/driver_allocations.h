#pragma once
// The video and GL drivers keep a few allocations of their one-time set-up until the process ends (some from
// libraries they unload again). Code that starts or stops a driver runs inside a DriverAllocations scope, so
// the leak checker looks at everything else.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PLATESTACK_LSAN 1
#endif
#endif

namespace ps {

class DriverAllocations {
 public:
#ifdef PLATESTACK_LSAN
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  // User-provided, so that a scope object is not reported as unused.
  DriverAllocations() {}   // NOLINT(modernize-use-equals-default)
  ~DriverAllocations() {}  // NOLINT(modernize-use-equals-default)
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace ps
