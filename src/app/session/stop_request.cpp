/*
 * Two atomic flags carry a stop request from a signal handler or the bot to the running loop,
 * which has to poll for it.
 */
#include "app/session/stop_request.h"

#include <atomic>
#include <csignal>

namespace hs::app {

namespace {

std::atomic<bool> running{false};
std::atomic<bool> stopRequested{false};

void OnStopSignal(int signal) {
  // Restoring the default action first lets a second signal end the program even if the loop never
  // looks at the flag.
  std::signal(signal, SIG_DFL);
  if (!running) {
    std::raise(signal);  // delivered, with the default action, as this handler returns
    return;
  }
  RequestStop();
}

}  // namespace

void InstallStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

void MarkRunning() { running = true; }

void RequestStop() { stopRequested = true; }

bool StopRequested() { return stopRequested; }

}  // namespace hs::app
