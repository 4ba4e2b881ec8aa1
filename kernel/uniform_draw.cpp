/*
 * Turns the top 15 bits of one engine output into a draw.
 */
#include "kernel/uniform_draw.h"

namespace kernel {

double uniform_draw(DrawStream& stream) {
  const unsigned i = static_cast<unsigned>(stream.engine() >> 17);
  return static_cast<double>(static_cast<float>(i / 32767.0));
}

}  // namespace kernel
