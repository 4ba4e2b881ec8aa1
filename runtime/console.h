// The console of a program: standard output for prompts, menus and reports, standard input
// for answers. Every prompt is on the console before the program waits for its answer.
#pragma once

#include <string>
#include <string_view>

#include "runtime/answer_reader.h"
#include "runtime/channel.h"

namespace runtime {

class Console {
 public:
  // The process console: fd 0 and fd 1.
  Console();
  // An in-process console: answers from a string, output into *out.
  Console(std::string_view answers, std::string* out);

  Channel& out() { return out_; }
  void say(std::string_view text) { out_.say(text); }
  void write(const Format& format, std::initializer_list<double> values) {
    out_.write(format, values);
  }
  void write(const Format& format) { out_.write(format); }

  std::optional<std::int32_t> read_integer();
  std::optional<double> read_real();
  std::optional<std::string> read_text(std::size_t length);

 private:
  Channel out_;
  AnswerReader in_;
};

}  // namespace runtime
