/*
 * Spawn starts a program with its stderr, and if wanted its stdout, on pipes; Wait drains them to
 * their end and then collects the exit code. Each Child should be waited for once, since Wait
 * closes its descriptors and reaps the process.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace ps {

Child Spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            bool keepStdout) {
  int errPipe[2];
  // Stays -1 when stdout isn't kept, which tells Wait there is no second pipe.
  int outPipe[2] = {-1, -1};
  if (pipe(errPipe) != 0) return {};
  if (keepStdout && pipe(outPipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    if (keepStdout) {
      dup2(outPipe[1], STDOUT_FILENO);
      close(outPipe[0]);
    } else {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
    }
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit avoids flushing buffers copied from the parent.
    _exit(127);
  }
  // While the parent held a write end, Wait would never see end of file.
  close(errPipe[1]);
  if (keepStdout) close(outPipe[1]);
  return {pid, errPipe[0], outPipe[0]};
}

int Wait(Child c, std::string* err, std::string* out) {
  // Both pipes are read together, so that a child filling one of them never blocks.
  std::vector<pollfd> fds{{c.stderrFd, POLLIN, 0}};
  if (c.stdoutFd >= 0) fds.push_back({c.stdoutFd, POLLIN, 0});
  char buf[4096];
  while (!fds.empty()) {
    if (poll(fds.data(), fds.size(), -1) < 0) break;
    for (size_t i = 0; i < fds.size();) {
      if (fds[i].revents == 0) {
        ++i;
        continue;
      }
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        std::string* sink = fds[i].fd == c.stderrFd ? err : out;
        if (sink) sink->append(buf, static_cast<size_t>(n));
        ++i;
      } else {
        close(fds[i].fd);
        // The next entry moves into slot i, so i stays.
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  int status = 0;
  waitpid(c.pid, &status, 0);
  // A child killed by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace ps
