// The answer file of named parameters.
#include "runtime/answer_file.h"

#include <charconv>

namespace runtime {

std::string answer_file_text(const std::vector<AnswerLine>& lines) {
  constexpr std::size_t kNoteColumn = 7;
  std::string text;
  for (const AnswerLine& line : lines) {
    text += line.answer;
    // A three-character answer gets four blanks; one of seven or more gets a single blank, which
    // still ends the word for the dialogue.
    text.append(line.answer.size() < kNoteColumn ? kNoteColumn - line.answer.size() : 1, ' ');
    text += line.note + "\n";
  }
  return text;
}

std::string real_answer(double value) {
  char text[32];
  // The shortest form of a double needs at most 24 characters, so it fits; no terminator is
  // written.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace runtime
