// List-directed reading of one value per answer, with the runtime's fatal texts.
#include "runtime/answer_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {
namespace {

const char kEndOfFile[] = "list in: end of file";
const char kBadNumber[] = "invalid number: incomprehensible list input";
const char kBadInteger[] = "invalid integer: read unexpected character";
const char kBadExponent[] = "exponent field: incomprehensible list input";

// An exponent beyond any that a double can use; longer ones are held at it.
constexpr std::int64_t kExponentBound = 1'000'000'000;

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
bool is_exponent_letter(int c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool ends_value(int c) {
  return c == -1 || c == ' ' || c == '\t' || c == ',' || c == '/' || c == '\n';
}

// The most characters of an answer's word kept for the notes.
constexpr std::size_t kWrittenWord = 64;

// The most characters of an answer that the fourth line of an error shows.
constexpr std::size_t kShownAnswer = 40;

// The answer as the error shows it, quoted: a control character as '?', a long one cut.
std::string quoted(std::string_view answer) {
  std::string text = "'";
  for (std::size_t i = 0; i < answer.size() && i < kShownAnswer; ++i) {
    const unsigned char c = static_cast<unsigned char>(answer[i]);
    text += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (answer.size() > kShownAnswer) text += "...";
  return text + "'";
}

// A signed run of digits: an integer that no 32-bit integer holds.
bool is_integer_text(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c); });
}

std::string problem_of(std::string_view what, std::string_view answer) {
  if (what == kBadInteger) {
    return quoted(answer) + (is_integer_text(answer)
                                 ? " is not an integer from -2147483648 to 2147483647"
                                 : " is not an integer");
  }
  if (what == kBadExponent) return quoted(answer) + " is not a number (no digits in its exponent)";
  return quoted(answer) + " is not a number";
}

}  // namespace

AnswerReader::AnswerReader(int fd) : fd_(fd) {}

AnswerReader::AnswerReader(std::string_view text) : buffer_(text), eof_(true) {}

bool AnswerReader::fill() {
  if (eof_) return false;
  if (keep_ > 0) {
    line_of(keep_);  // the line ends of the bytes dropped are counted first
    lastDropped_ = buffer_[keep_ - 1];
    buffer_.erase(0, keep_);
    pos_ -= keep_;
    value_ -= std::min(value_, keep_);
    countedTo_ -= keep_;
    keep_ = 0;
  }
  char chunk[4096];
  for (;;) {
    wait_for_input(fd_);  // a stop signal at the prompt ends the wait
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) {
      check_interrupt();
      continue;
    }
    eof_ = true;  // end of input, or a console that can no longer be read
    return false;
  }
}

int AnswerReader::peek() {
  if (pos_ >= buffer_.size() && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int AnswerReader::peek_after() {
  if (pos_ + 1 >= buffer_.size() && !fill()) return -1;
  return pos_ + 1 < buffer_.size() ? static_cast<unsigned char>(buffer_[pos_ + 1]) : -1;
}

int AnswerReader::get() {
  const int c = peek();
  if (c != -1) ++pos_;
  return c;
}

// The count goes forward only, so that reading a long input counts each line end once.
std::int64_t AnswerReader::line_of(std::size_t index) {
  if (index > countedTo_) {
    linesCounted_ += std::count(buffer_.begin() + countedTo_, buffer_.begin() + index, '\n');
    countedTo_ = index;
  }
  return linesCounted_ + 1;
}

std::int64_t AnswerReader::line_count() {
  const char last = buffer_.empty() ? lastDropped_ : buffer_.back();
  return line_of(buffer_.size()) - (last == '\n' ? 1 : 0);
}

void AnswerReader::note_carriage_return() {
  if (carriageReturnLine_ == 0) carriageReturnLine_ = valueLine_;
}

std::optional<std::int64_t> AnswerReader::take_carriage_return_line() {
  if (carriageReturnLine_ == 0 || carriageReturnTaken_) return std::nullopt;
  carriageReturnTaken_ = true;
  return carriageReturnLine_;
}

// The answer shown runs from its start to the first byte that ends a value (or a carriage
// return); only its line's bytes already read are searched for the line end.
void AnswerReader::fail(const char* what) {
  FatalError error{what, "standard input"};
  if (what == kEndOfFile) {
    error.answer = AnswerPlace{"after line " + std::to_string(line_count()), "", "the input ended"};
    throw error;
  }
  int c;
  while (!ends_value(c = peek()) && c != '\r') ++pos_;
  const std::string_view answer = std::string_view(buffer_).substr(value_, pos_ - value_);
  error.answer = AnswerPlace{"on line " + std::to_string(valueLine_), "", problem_of(what, answer)};
  // The line of the answer starts at or before value_, so the byte before its end is its own.
  const std::size_t lineEnd = buffer_.find('\n', pos_);
  if (lineEnd != std::string::npos || eof_) {
    const std::size_t end = lineEnd == std::string::npos ? buffer_.size() : lineEnd;
    if (end > value_ && buffer_[end - 1] == '\r') note_carriage_return();
  }
  throw error;
}

void AnswerReader::skip_to_value() {
  for (;;) {
    const int c = peek();
    if (c == -1) fail(kEndOfFile);
    if (c != ' ' && c != '\t' && c != '\n') {
      value_ = keep_ = pos_;
      valueLine_ = line_of(value_);
      return;
    }
    keep_ = ++pos_;
  }
}

bool AnswerReader::take_null_answer() {
  const int c = peek();
  if (c != ',' && c != '/') return false;
  discard_line();
  return true;
}

// The answer is read: what is left of its line goes as it is read, but for the byte before the
// line end, which tells a carriage return.
// The answer's word is kept as the line goes.
void AnswerReader::discard_line() {
  int previous = pos_ > value_ ? static_cast<unsigned char>(buffer_[pos_ - 1]) : -1;
  last_.line = valueLine_;
  last_.valueLength = pos_ - value_;
  last_.word.assign(buffer_, value_, std::min(last_.valueLength, kWrittenWord));
  bool inWord = true;
  for (;;) {
    keep_ = pos_;
    const int c = get();
    if (c == -1 || c == '\n') {
      if (previous == '\r') note_carriage_return();
      return;
    }
    inWord = inWord && c != ' ' && c != '\t' && c != '\r';
    if (inWord && last_.word.size() < kWrittenWord) last_.word += static_cast<char>(c);
    previous = c;
  }
}

std::optional<std::int32_t> AnswerReader::read_integer() {
  skip_to_value();
  if (take_null_answer()) return std::nullopt;
  int c = peek();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++pos_;
  }
  if (!is_digit(peek())) {
    // A real where an integer is wanted (".5") is the integer error; a lone point is not.
    if (peek() == '.' && is_digit(peek_after())) fail(kBadInteger);
    fail(kBadNumber);
  }
  std::int64_t magnitude = 0;
  bool too_large = false;
  while (is_digit(c = peek())) {
    if (!too_large) {
      magnitude = magnitude * 10 + (c - '0');
      too_large = magnitude > 2147483648LL;
    }
    ++pos_;
  }
  if (c == '.' || is_exponent_letter(c)) fail(kBadInteger);
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (too_large || value > 2147483647LL) fail(kBadInteger);  // no 32-bit integer holds it
  discard_line();
  return static_cast<std::int32_t>(value);
}

std::optional<double> AnswerReader::read_real() {
  skip_to_value();
  if (take_null_answer()) return std::nullopt;
  // text is the value as std::from_chars reads it: no leading '+', 'e' for any exponent letter.
  // The place of the first nonzero digit tells which way a value that no double holds is out.
  int c = peek();
  std::string text;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    if (negative) text += '-';
    ++pos_;
  }
  std::int64_t integerDigits = 0;  // after its leading zeros
  std::int64_t fractionZeros = 0;  // before its first nonzero digit
  bool significant = false;
  int digits = 0;
  while (is_digit(c = peek())) {
    text += static_cast<char>(c);
    ++digits;
    significant = significant || c != '0';
    if (significant) ++integerDigits;
    ++pos_;
  }
  if (c == '.') {
    text += '.';
    ++pos_;
    while (is_digit(c = peek())) {
      text += static_cast<char>(c);
      ++digits;
      significant = significant || c != '0';
      if (!significant) ++fractionZeros;
      ++pos_;
    }
  }
  if (digits == 0) fail(kBadNumber);
  std::int64_t exponent = 0;  // held at kExponentBound
  // An exponent: a letter with an optionally signed integer, or a sign with an integer.
  if (is_exponent_letter(c) || c == '+' || c == '-') {
    ++pos_;
    text += 'e';
    bool negativeExponent = false;
    if (c == '+' || c == '-') {
      text += static_cast<char>(c);
      negativeExponent = c == '-';
    } else if ((c = peek()) == '+' || c == '-') {
      text += static_cast<char>(c);
      negativeExponent = c == '-';
      ++pos_;
    }
    if (!is_digit(peek())) fail(kBadExponent);
    while (is_digit(c = peek())) {
      text += static_cast<char>(c);
      exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kExponentBound);
      ++pos_;
    }
    if (negativeExponent) exponent = -exponent;
  }
  double value = 0.0;
  const std::from_chars_result result =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The rest of the line goes after the range is known, so that a refusal shows the answer.
  if (result.ec != std::errc::result_out_of_range) discard_line();
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is refused, as an infinity spelled out is; too small gives a zero with the sign
    // of the answer. The first nonzero digit stands for 10^lead; out of range means lead is far
    // from 0 either way.
    const std::int64_t lead =
        exponent + (integerDigits > 0 ? integerDigits - 1 : -fractionZeros - 1);
    if (lead > 0) fail(kBadNumber);
    value = negative ? -0.0 : 0.0;
    discard_line();
  }
  return value;
}

std::optional<std::string> AnswerReader::read_text(std::size_t length) {
  skip_to_value();
  if (take_null_answer()) return std::nullopt;
  int c = peek();
  std::string text;
  if (c == '\'' || c == '"') {
    const int quote = c;
    ++pos_;
    for (;;) {
      c = peek();
      if (c == -1 || c == '\n') break;
      ++pos_;
      if (c == quote) {
        if (peek() != quote) break;  // a doubled quote stands for one
        ++pos_;
      }
      text += static_cast<char>(c);
    }
  } else {
    while (!ends_value(c = peek())) {
      text += static_cast<char>(c);
      ++pos_;
    }
  }
  discard_line();
  text.resize(length, ' ');
  return text;
}

}  // namespace runtime
