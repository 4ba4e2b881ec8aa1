// List-directed input of one answer per read: an integer, a real or a short text.
// Blank lines are skipped, the value ends at a blank, tab, comma, slash or line end, and the
// rest of its line is discarded. A lone comma or slash is a null answer (std::nullopt).
// Malformed answers and the end of input throw FatalError with the runtime's texts, and with
// the place of the answer: its line of input (lines counted from 1, empty ones included) and
// what was wrong with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class AnswerReader {
 public:
  // Reads from a descriptor the reader does not own (standard input).
  explicit AnswerReader(int fd);
  // Reads from a copy of text (in-process drivers, fuzzing).
  explicit AnswerReader(std::string_view text);

  std::optional<std::int32_t> read_integer();
  std::optional<double> read_real();
  // The text cut to length characters or padded with blanks.
  std::optional<std::string> read_text(std::size_t length);

  // The line of the first answer read whose line ends in a carriage return, once: the next
  // calls return nothing.
  std::optional<std::int64_t> take_carriage_return_line();

 private:
  int peek();        // next byte, or -1 at the end of input
  int peek_after();  // the byte after it
  int get();
  void skip_to_value();  // skips blanks, tabs and line ends; end of input is fatal
  void discard_line();
  bool take_null_answer();  // a lone comma or slash: its line is discarded
  bool fill();
  [[noreturn]] void fail(const char* what);
  std::int64_t line_of(std::size_t index) const;   // the line that holds buffer_[index]
  std::int64_t line_count() const;                 // the lines of the input read so far
  void note_carriage_return(std::size_t lineEnd);  // lineEnd: the '\n' or the end of the input

  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  // The current answer starts at buffer_[value_]; fill() keeps it in the buffer.
  std::size_t value_ = 0;
  std::int64_t linesBefore_ = 0;         // line ends dropped from the front of the buffer
  char lastDropped_ = '\n';              // the last byte dropped (a line end when none was)
  std::int64_t carriageReturnLine_ = 0;  // 0: none seen yet
  bool carriageReturnTaken_ = false;
};

}  // namespace runtime
