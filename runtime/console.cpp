// The console: prompts are flushed before every read.
#include "runtime/console.h"

#include <unistd.h>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {

Console::Console() : in_(STDIN_FILENO) {
  Channel::attach(out_, STDOUT_FILENO, "standard output");
}

Console::Console(std::string_view answers, std::string* out) : in_(answers) {
  Channel::capture(out_, out, "standard output");
}

std::optional<std::int32_t> Console::read_integer() {
  out_.flush();
  check_interrupt();
  note_direction(Direction::reading);
  return in_.read_integer();
}

std::optional<double> Console::read_real() {
  out_.flush();
  check_interrupt();
  note_direction(Direction::reading);
  return in_.read_real();
}

std::optional<std::string> Console::read_text(std::size_t length) {
  out_.flush();
  check_interrupt();
  note_direction(Direction::reading);
  return in_.read_text(length);
}

}  // namespace runtime
