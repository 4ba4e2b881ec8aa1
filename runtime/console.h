// The console of a program: standard output for prompts, menus and reports, standard input
// for answers, standard error for notes on the answers. Every prompt is on the console before
// the program waits for its answer. Each read names its question, for the error that an answer
// which cannot be read ends with, and for the notes on the answers that the dialogue refuses.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "runtime/answer_reader.h"
#include "runtime/channel.h"

namespace runtime {

// The first line of the error that --strict ends a run with at a refused or misread answer.
inline constexpr std::string_view kRefusedAnswer = "list in: answer refused (--strict)";

class Console {
 public:
  // The process console: fd 0 and fd 1; notes go to fd 2 at once, after "<program>: ".
  explicit Console(std::string_view program);
  // An in-process console: answers from a string, output into *out, notes kept for
  // take_notes().
  Console(std::string_view answers, std::string* out);

  // The answers come from text instead (named parameters, --answers FILE): notes are given on
  // refused answers whatever standard input is.
  void take_answers_from(std::string text);
  // Prompts and menus (say, write) are left out; what goes to out() directly is not.
  void set_quiet(bool quiet) { quiet_ = quiet; }
  // The first refused or misread answer ends the run (FatalError) instead of a note.
  void set_strict(bool strict) { strict_ = strict; }

  Channel& out() { return out_; }
  void say(std::string_view text) {
    if (!quiet_) out_.say(text);
  }
  void write(const Format& format, std::initializer_list<double> values) {
    if (!quiet_) out_.write(format, values);
  }
  void write(const Format& format) {
    if (!quiet_) out_.write(format);
  }

  // question: what the answer is, as the notes of the answer files name it ("number of
  // grains"). A fatal error of the read carries it in its AnswerPlace.
  std::optional<std::int32_t> read_integer(std::string_view question);
  std::optional<double> read_real(std::string_view question);
  std::optional<std::string> read_text(std::size_t length, std::string_view question);

  // The dialogue refuses the answer read last: a note on standard error (when the answers do not
  // come from a terminal) says "line L (question): 'word' <problem>; <then> and line M is read as
  // <as>", M the line of the next answer read. With set_strict, throws FatalError instead.
  // then: "the question is asked again"; as: "its answer".
  void refuse(std::string_view problem, std::string_view then = "the question is asked again",
              std::string_view as = "its answer");

  // One line on standard error after "<program>: " (in-process: kept for take_notes).
  void note(const std::string& text);

  // The notes of an in-process console so far, each a line without the program's name; emptied.
  std::string take_notes() { return std::exchange(notes_, {}); }

 private:
  template <class Read>
  auto read(std::string_view question, Read read_answer);
  void note_answers();
  // A number read from the start of a longer word ("5,000", "20%") is noted, or ends the run.
  void check_misread(const std::string& value);
  // The refusal waiting for the line of the next answer: that line, or where the input ended.
  void finish_refusal(const std::string& nextPlace);

  Channel out_;
  AnswerReader in_;
  std::string program_;  // empty for an in-process console
  std::string notes_;
  bool noteRefusals_ = true;  // false when the answers come from a terminal
  bool quiet_ = false;
  bool strict_ = false;
  std::string question_;        // of the answer read last
  std::string pendingRefusal_;  // "line L (question): ...; then", waiting for the next line
  std::string pendingAs_;
};

}  // namespace runtime
