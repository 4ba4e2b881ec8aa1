// The direction of the last input or output statement, for the third line of a fatal error, and
// the fourth line that names an answer.
#include "runtime/fatal_error.h"

namespace runtime {
namespace {
Direction last_direction = Direction::writing;
}

FatalError memory_ran_out() {
  return FatalError{"memory ran out: an allocation failed", "memory"};
}

std::string answer_line(std::string_view program, const FatalError& error) {
  if (!error.answer) return {};
  std::string line(program);
  line += ": answer ";
  line += error.answer->line;
  if (!error.answer->question.empty()) line += " (" + error.answer->question + ")";
  line += ": ";
  line += error.answer->problem;
  return line;
}

Direction lately() {
  return last_direction;
}
void note_direction(Direction direction) {
  last_direction = direction;
}

}  // namespace runtime
