/*
 * Sends each message through counting, the observer and then printing, with all settings and
 * counts in one shared state. Only the last stage depends on the switches, so counts and observer
 * work with logging off.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace ps {

namespace {
struct LogState {
  bool enabled = true;
  bool alwaysOn = false;
  Log::Sink sink;
  Log::Sink observer;
  int errors = 0;
  int warnings = 0;
};
// Built on first use, so logging works even during the start-up of other static objects.
LogState& State() {
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
void Log::SetAlwaysOn(bool alwaysOn) { State().alwaysOn = alwaysOn; }
bool Log::IsEnabled() { return State().enabled || State().alwaysOn; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
void Log::SetObserver(Sink observer) { State().observer = std::move(observer); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Warning) ++s.warnings;
  if (s.observer && level != LogLevel::Info) s.observer(level, message);
  if (!s.enabled && !s.alwaysOn) return;
  // A sink gets the level and the bare message; the prefix is added only for standard error.
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

int Log::ErrorCount() { return State().errors; }
int Log::WarningCount() { return State().warnings; }
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

}  // namespace ps
