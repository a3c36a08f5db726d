/*
 * Latches SIGINT and SIGTERM in a flag that can be polled.
 */
#include "host/app/quit_signal.h"

#include <csignal>

namespace ps {
namespace {

// A handler may portably write this type.
volatile std::sig_atomic_t g_quit = 0;

extern "C" void OnQuitSignal(int /*signal*/) { g_quit = 1; }

}  // namespace

void InstallQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() { return g_quit != 0; }

}  // namespace ps
