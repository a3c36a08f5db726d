#pragma once
// The engine's logger. The game switches it off at start; `--log` switches it on again. Errors are counted
// whether or not they are printed, so that a test or the autoplayer can tell a clean run from a faulty one.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace ps {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void SetEnabled(bool enabled);
  // Keeps the logger on whatever SetEnabled says (the --log option).
  static void SetAlwaysOn(bool alwaysOn);
  static bool IsEnabled();
  // Replaces where printed lines go (standard error by default); an empty sink restores it.
  static void SetSink(Sink sink);
  // Every warning and error also reaches the observer, printed or not (tests and the autoplayer count them).
  static void SetObserver(Sink observer);

  static void Write(LogLevel level, std::string_view message);
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();
};

template <class... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  if (Log::IsEnabled()) Log::Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  Log::Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  Log::Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace ps
