// An answer file as the programs write it for --print-answers: one answer a line, and after it,
// from the eighth column, a note that says which question it answers (as in examples/). The
// dialogue reads the first word of each line only.
#pragma once

#include <string>
#include <vector>

namespace runtime {

struct AnswerLine {
  std::string answer;
  std::string note;
};

std::string answer_file_text(const std::vector<AnswerLine>& lines);

// A real as an answer: the shortest decimal that reads back as the same double.
std::string real_answer(double value);

}  // namespace runtime
