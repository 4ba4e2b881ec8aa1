// The console: prompts are flushed before every read; notes on the answers go to standard
// error.
#include "runtime/console.h"

#include <unistd.h>

#include "runtime/answer_file.h"
#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {

namespace {

// An answer's word as a note shows it, quoted, a control character as '?'.
std::string quoted_word(std::string_view word) {
  std::string text = "'";
  for (const char c : word) {
    // Where char is signed, bytes from 0x80 up would be negative and compare below 0x20; the cast
    // lets UTF-8 letters through unchanged.
    const auto u = static_cast<unsigned char>(c);
    text += u < 0x20 || u == 0x7f ? '?' : c;
  }
  return text + "'";
}

}  // namespace

Console::Console(std::string_view program)
    : in_(STDIN_FILENO), program_(program), noteRefusals_(::isatty(STDIN_FILENO) == 0) {
  Channel::attach(out_, STDOUT_FILENO, "standard output");
}

void Console::take_answers_from(std::string text) {
  in_ = AnswerReader(text);
  // These answers are not typed at a prompt, so refusals are noted even when standard input is a
  // terminal.
  noteRefusals_ = true;
}

void Console::note(const std::string& text) {
  // A console without a program name collects its notes in notes_ instead of writing them to
  // standard error.
  if (program_.empty()) {
    notes_ += text + "\n";
    return;
  }
  const std::string line = program_ + ": " + text + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    // write may take only part of the line, hence the loop. On an error the rest of the note is
    // dropped and the run goes on.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void Console::refuse(std::string_view problem, std::string_view then, std::string_view as) {
  const WrittenAnswer& answer = in_.last_answer();
  const std::string what = quoted_word(answer.word) + " " + std::string(problem);
  if (strict_) {
    throw FatalError{std::string(kRefusedAnswer), "standard input",
                     AnswerPlace{"on line " + std::to_string(answer.line), question_, what}};
  }
  if (!noteRefusals_) return;
  pendingRefusal_ = "line " + std::to_string(answer.line) + " (" + question_ + "): " + what + "; " +
                    std::string(then);
  pendingAs_ = as;
}

void Console::finish_refusal(const std::string& nextPlace) {
  if (pendingRefusal_.empty()) return;
  note(pendingRefusal_ + nextPlace);
  pendingRefusal_.clear();
}

void Console::check_misread(const std::string& value) {
  const WrittenAnswer& answer = in_.last_answer();
  // For "1,5" read as 1, valueLength is 1 and rest is ",5", which gives the comma wording; "1x"
  // gives the other. A word used up entirely by its number returns here without a note.
  if (answer.valueLength == 0 || answer.word.size() <= answer.valueLength) return;
  const std::string_view rest = std::string_view(answer.word).substr(answer.valueLength);
  const bool commaDigits = rest.size() > 1 && rest[0] == ',' && rest[1] >= '0' && rest[1] <= '9';
  const std::string what =
      quoted_word(answer.word) + " was read as " + value +
      (commaDigits ? " (a comma separates values)" : " (what follows the number is left out)");
  if (strict_) {
    throw FatalError{std::string(kRefusedAnswer), "standard input",
                     AnswerPlace{"on line " + std::to_string(answer.line), question_, what}};
  }
  if (noteRefusals_) note("line " + std::to_string(answer.line) + " (" + question_ + "): " + what);
}

Console::Console(std::string_view answers, std::string* out) : in_(answers) {
  Channel::capture(out_, out, "standard output");
}

// A note is given once per run: the first answer whose line ends in a carriage return, which
// the reader takes as part of the answer.
void Console::note_answers() {
  const std::optional<std::int64_t> line = in_.take_carriage_return_line();
  if (!line) return;
  note("line " + std::to_string(*line) + " ends in a carriage return (Windows line ends?)");
}

template <class Read>
auto Console::read(std::string_view question, Read read_answer) {
  out_.flush();
  check_interrupt();
  note_direction(Direction::reading);
  // Set before the read, because refuse() and check_misread() name this question after read() has
  // returned.
  question_ = question;
  try {
    auto answer = read_answer();
    note_answers();
    // last_answer() is the new answer by now, and its line is what a pending refusal of the
    // previous one was waiting for.
    finish_refusal(" and line " + std::to_string(in_.last_answer().line) + " is read as " +
                   pendingAs_);
    return answer;
  } catch (FatalError& error) {
    note_answers();
    if (error.answer) {
      // The error is caught by reference, so the question added here travels on with the bare
      // throw below.
      error.answer->question = question;
      // "on line 8" or "after line 11", where the input ended.
      finish_refusal(error.answer->line.starts_with("on ")
                         ? " and " + error.answer->line.substr(3) + " is read as " + pendingAs_
                         : " and the input ends there");
    }
    throw;
  }
}

std::optional<std::int32_t> Console::read_integer(std::string_view question) {
  const std::optional<std::int32_t> answer = read(question, [&] { return in_.read_integer(); });
  if (answer) check_misread(std::to_string(*answer));
  return answer;
}

std::optional<double> Console::read_real(std::string_view question) {
  const std::optional<double> answer = read(question, [&] { return in_.read_real(); });
  if (answer) check_misread(real_answer(*answer));
  return answer;
}

std::optional<std::string> Console::read_text(std::size_t length, std::string_view question) {
  // No check_misread here: it looks for characters left over after a number, and a text is not
  // read as one.
  return read(question, [&] { return in_.read_text(length); });
}

}  // namespace runtime
