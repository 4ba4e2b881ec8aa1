// The direction of the last input or output statement, for the third line of a fatal error.
#include "runtime/fatal_error.h"

namespace runtime {
namespace {
Direction last_direction = Direction::writing;
}

Direction lately() {
  return last_direction;
}
void note_direction(Direction direction) {
  last_direction = direction;
}

}  // namespace runtime
