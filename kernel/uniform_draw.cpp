#include "kernel/uniform_draw.h"

#include <random>

namespace kernel {
namespace {
std::mt19937 engine;
}

double uniform_draw() {
  const unsigned i = static_cast<unsigned>(engine() >> 17);
  return static_cast<double>(static_cast<float>(i / 32767.0));
}

void restart_uniform_draws() {
  engine = std::mt19937();
}

}  // namespace kernel
