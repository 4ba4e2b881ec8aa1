// The two ways a program ends abnormally (FatalError one kind of runtime::Error). Both unwind to
// main, which prints the message, flushes and closes every output file and returns the exit status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/error.h"

namespace runtime {

// Where an answer that could not be read stood: the line of standard input that held it
// ("on line 6", counting every line from 1, or "after line 11" at the end of the input), the
// question it answered ("number of grains", as the notes of the answer files name it) and what
// was wrong with it ("'1e3' is not an integer").
struct AnswerPlace {
  std::string line;
  std::string question;
  std::string problem;
};

// A fatal runtime error: bad input, end of input, an output file that exists, a failed write.
// On stderr: "<what>", "apparent state: <where>", "lately reading|writing", and for an answer
// that could not be read a fourth line, "<program>: answer <line> (<question>): <problem>".
// Exit status 2.
struct FatalError : Error {
  // message: "list in: end of file".
  FatalError(const std::string& message, std::string place,
             std::optional<AnswerPlace> answered = {})
      : Error(message), where(std::move(place)), answer(std::move(answered)) {}
  std::string where;  // "standard input", "standard output" or "file NAME"
  std::optional<AnswerPlace> answer;
};

// The fourth line of a fatal error, without its line end; empty for an error with no answer.
std::string answer_line(std::string_view program, const FatalError& error);

// A stop signal reached a point where the program checks for it. After SIGINT: "Interrupt" on
// stderr, status 1; after SIGTERM or SIGHUP: nothing on stderr, the process ends by the signal.
struct Interrupted {
  int signal;  // SIGINT, SIGTERM or SIGHUP
};

// Whether the last input or output statement was reading or writing, for the third line.
enum class Direction { reading, writing };
Direction lately();
void note_direction(Direction direction);

}  // namespace runtime
