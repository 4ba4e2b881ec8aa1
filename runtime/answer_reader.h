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

// An answer as it was written: its line and its word (its characters up to the first blank, tab
// or line end), for the notes on refused and misread answers.
struct WrittenAnswer {
  std::int64_t line = 0;
  std::string word;             // the first 64 characters of the word; "," or "/" for a null answer
  std::size_t valueLength = 0;  // the characters of the word that the value was read from
};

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

  // The answer read last.
  const WrittenAnswer& last_answer() const { return last_; }

 private:
  int peek();        // next byte, or -1 at the end of input
  int peek_after();  // the byte after it
  int get();
  void skip_to_value();  // skips blanks, tabs and line ends; end of input is fatal
  void discard_line();
  bool take_null_answer();  // a lone comma or slash: its line is discarded
  bool fill();
  [[noreturn]] void fail(const char* what);
  // The line that holds buffer_[index], for an index at or after the last one asked.
  std::int64_t line_of(std::size_t index);
  std::int64_t line_count();    // the lines of the input read so far
  void note_carriage_return();  // the current answer's line ends in one

  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  // fill() drops the bytes before buffer_[keep_]: those of the answers read, and of the
  // current answer none, so that an error can show it. It starts at buffer_[value_], on line
  // valueLine_.
  std::size_t keep_ = 0;
  std::size_t value_ = 0;
  std::int64_t valueLine_ = 0;
  // The line ends before buffer_[countedTo_], those dropped included.
  std::size_t countedTo_ = 0;
  std::int64_t linesCounted_ = 0;
  char lastDropped_ = '\n';              // the last byte dropped (a line end when none was)
  std::int64_t carriageReturnLine_ = 0;  // 0: none seen yet
  bool carriageReturnTaken_ = false;
  WrittenAnswer last_;
};

}  // namespace runtime
