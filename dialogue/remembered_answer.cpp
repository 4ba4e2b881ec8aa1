// Null answers of the dialogue: the question's last answer is kept, or the piece's own
// fallback applies when the question has never been answered.
#include "dialogue/remembered_answer.h"

namespace dialogue {

std::optional<std::int32_t> read_choice(runtime::Console& console, Remembered<std::int32_t>& last,
                                        std::string_view question) {
  if (const std::optional<std::int32_t> answer = console.read_integer(question)) last = *answer;
  return last;
}

std::int32_t read_integer_value(runtime::Console& console, Remembered<std::int32_t>& last,
                                std::string_view question) {
  if (const std::optional<std::int32_t> answer = console.read_integer(question)) last = *answer;
  if (!last) last = 0;
  return *last;
}

double read_real_value(runtime::Console& console, Remembered<double>& last,
                       std::string_view question) {
  if (const std::optional<double> answer = console.read_real(question)) last = *answer;
  if (!last) last = 0.0;
  return *last;
}

}  // namespace dialogue
