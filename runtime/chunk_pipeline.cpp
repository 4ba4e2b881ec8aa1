// The cores a process may use, for the default number of threads.
#include "runtime/chunk_pipeline.h"

#include <sched.h>

#include <algorithm>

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

int default_threads(int cap) {
  return std::clamp(usable_cores(), 1, std::max(cap, 1));
}

}  // namespace runtime
