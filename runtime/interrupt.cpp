// SIGINT sets a flag and nothing else; the programs look at it where it is safe to stop.
#include "runtime/interrupt.h"

#include <signal.h>

#include <csignal>

#include "runtime/fatal_error.h"

namespace runtime {
namespace {
volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) {
  interrupted = 1;
}
}  // namespace

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read blocked on the console returns EINTR
  sigaction(SIGINT, &action, nullptr);
  // A closed pipe or the file-size limit makes write() fail, which the runtime reports.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool interrupt_requested() {
  return interrupted != 0;
}

void check_interrupt() {
  if (interrupted != 0) throw Interrupted{};
}

void clear_interrupt() {
  interrupted = 0;
}

}  // namespace runtime
