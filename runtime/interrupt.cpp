// A stop signal sets an atomic and nothing else; the programs look at it where it is safe to stop.
#include "runtime/interrupt.h"

#include <poll.h>
#include <pthread.h>

#include <atomic>
#include <csignal>

#include "runtime/fatal_error.h"

namespace runtime {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read by any thread: it must be lock-free to be safe in a handler.
std::atomic<int> first_stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_stop_signal(int signal) {
  int none = 0;
  first_stop_signal.compare_exchange_strong(none, signal);  // a later signal changes nothing
}

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  action.sa_mask = stop_signal_set();  // one handler at a time
  action.sa_flags = 0;                 // no SA_RESTART: a blocked read or write returns EINTR
  for (int signal : kStopSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  // A closed pipe or the file-size limit makes write() fail, which the runtime reports.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

int stop_signal() {
  return first_stop_signal.load();
}

void check_interrupt() {
  const int signal = stop_signal();
  if (signal != 0) throw Interrupted{signal};
}

void wait_for_input(int fd) {
  const sigset_t stops = stop_signal_set();
  sigset_t unblocked;
  pthread_sigmask(SIG_BLOCK, &stops, &unblocked);
  if (stop_signal() == 0) {
    pollfd input{fd, POLLIN, 0};
    ::ppoll(&input, 1, nullptr, &unblocked);  // EINTR: a signal came; the check below sees it
  }
  pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
  check_interrupt();
}

void clear_interrupt() {
  first_stop_signal.store(0);
}

void end_by_signal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

}  // namespace runtime
