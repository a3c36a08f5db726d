#pragma once
// Starting one of the project's programs from a test: its standard error on a pipe, its standard output kept
// or thrown away, extra environment variables set in the child only.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace ps {

struct Child {
  pid_t pid = -1;
  int stderrFd = -1;
  int stdoutFd = -1;  // -1 when standard output goes nowhere
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            bool keepStdout = false);
// Waits for the child; returns its exit code (or 128 + signal) and what it wrote to standard error (and to
// standard output, when kept and `out` is given).
int Wait(Child c, std::string* err, std::string* out = nullptr);

}  // namespace ps
