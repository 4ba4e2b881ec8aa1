// The console of a program: standard output for prompts, menus and reports, standard input
// for answers, standard error for notes on the answers. Every prompt is on the console before
// the program waits for its answer. Each read names its question, for the error that an answer
// which cannot be read ends with.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "runtime/answer_reader.h"
#include "runtime/channel.h"

namespace runtime {

class Console {
 public:
  // The process console: fd 0 and fd 1; notes go to fd 2 at once, after "<program>: ".
  explicit Console(std::string_view program);
  // An in-process console: answers from a string, output into *out, notes kept for
  // take_notes().
  Console(std::string_view answers, std::string* out);

  Channel& out() { return out_; }
  void say(std::string_view text) { out_.say(text); }
  void write(const Format& format, std::initializer_list<double> values) {
    out_.write(format, values);
  }
  void write(const Format& format) { out_.write(format); }

  // question: what the answer is, as the notes of the answer files name it ("number of
  // grains"). A fatal error of the read carries it in its AnswerPlace.
  std::optional<std::int32_t> read_integer(std::string_view question);
  std::optional<double> read_real(std::string_view question);
  std::optional<std::string> read_text(std::size_t length, std::string_view question);

  // The notes of an in-process console so far, each a line without the program's name; emptied.
  std::string take_notes() { return std::exchange(notes_, {}); }

 private:
  template <class Read>
  auto read(std::string_view question, Read read_answer);
  void note_answers();

  Channel out_;
  AnswerReader in_;
  std::string program_;  // empty for an in-process console
  std::string notes_;
};

}  // namespace runtime
