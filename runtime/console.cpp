// The console: prompts are flushed before every read; notes on the answers go to standard
// error.
#include "runtime/console.h"

#include <unistd.h>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {

Console::Console(std::string_view program) : in_(STDIN_FILENO), program_(program) {
  Channel::attach(out_, STDOUT_FILENO, "standard output");
}

Console::Console(std::string_view answers, std::string* out) : in_(answers) {
  Channel::capture(out_, out, "standard output");
}

// A note is given once per run: the first answer whose line ends in a carriage return, which
// the reader takes as part of the answer.
void Console::note_answers() {
  const std::optional<std::int64_t> line = in_.take_carriage_return_line();
  if (!line) return;
  const std::string note =
      "line " + std::to_string(*line) + " ends in a carriage return (Windows line ends?)\n";
  if (program_.empty()) {
    notes_ += note;
    return;
  }
  const std::string text = program_ + ": " + note;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

template <class Read>
auto Console::read(std::string_view question, Read read_answer) {
  out_.flush();
  check_interrupt();
  note_direction(Direction::reading);
  try {
    auto answer = read_answer();
    note_answers();
    return answer;
  } catch (FatalError& error) {
    note_answers();
    if (error.answer) error.answer->question = question;
    throw;
  }
}

std::optional<std::int32_t> Console::read_integer(std::string_view question) {
  return read(question, [&] { return in_.read_integer(); });
}

std::optional<double> Console::read_real(std::string_view question) {
  return read(question, [&] { return in_.read_real(); });
}

std::optional<std::string> Console::read_text(std::size_t length, std::string_view question) {
  return read(question, [&] { return in_.read_text(length); });
}

}  // namespace runtime
