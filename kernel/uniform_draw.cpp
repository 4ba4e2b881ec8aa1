#include "kernel/uniform_draw.h"

#include <random>

namespace kernel {
namespace {

// The stream's state on cache lines of its own: the grain loops draw on one thread while others
// read the constants the linker may place next to it, and a shared line would be handed back and
// forth on every draw.
struct alignas(64) Stream {
  std::mt19937 engine;
};
Stream stream;

}  // namespace

double uniform_draw() {
  const unsigned i = static_cast<unsigned>(stream.engine() >> 17);
  return static_cast<double>(static_cast<float>(i / 32767.0));
}

void restart_uniform_draws() {
  stream.engine = std::mt19937();
}

}  // namespace kernel
