// The cores a process may use, for the default number of threads, the starting of a pool's
// threads, and the note of a pool that could not start all of them.
#include "runtime/chunk_pipeline.h"

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>

namespace runtime {

int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

std::vector<std::thread> start_pool_threads(std::size_t count, const std::function<void()>& body) {
  std::vector<std::thread> started;
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  try {
    started.reserve(count);
    for (std::size_t k = 0; k < count; ++k) started.emplace_back(body);
  } catch (const std::exception&) {
    // std::system_error from the thread, or std::bad_alloc: go on with the threads started.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

int default_threads(int cap) {
  return std::clamp(usable_cores(), 1, std::max(cap, 1));
}

void note_threads_started(std::string_view program, int asked, int started) {
  if (started >= asked) return;
  const std::string note = std::string(program) + ": " + std::to_string(asked - started) + " of " +
                           std::to_string(asked) +
                           " threads could not start; the run goes on with " +
                           std::to_string(started) + " (the same results)\n";
  // A note only: if standard error cannot take it, the run goes on all the same.
  if (::write(STDERR_FILENO, note.data(), note.size()) < 0) return;
}

}  // namespace runtime
