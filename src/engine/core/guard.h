#pragma once
// Runs one callback so that an exception ends it alone: logged, and the frame goes on.
#include <exception>

#include "engine/core/log.h"

namespace ps {

template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    LogError("{}: {}", what, e.what());
  } catch (...) {
    LogError("{}: unknown exception", what);
  }
  return false;
}

}  // namespace ps
