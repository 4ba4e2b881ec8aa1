// Any bytes as answers: every read gives a value, a null answer or one of the four fatal texts
// of list-directed input, agrees with the console conventions written out again below, and
// ends; the input comes from a string or, as in the programs, through a descriptor.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/answer_reader.h"
#include "runtime/fatal_error.h"

namespace {

// The conventions for one answer, stated on their own terms: what the next read of each kind
// must give, and where the following answer starts.
class Conventions {
 public:
  explicit Conventions(std::string_view text) : text_(text) {}

  struct Outcome {
    std::string error;  // empty when the read gives a value or a null answer
    bool null = false;
    std::int32_t integer = 0;
    double real = 0.0;
    std::string text;
  };

  Outcome integer() {
    Outcome o;
    if (!start(o)) return o;
    std::size_t p = pos_;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
    const std::size_t first = p;
    while (p < text_.size() && digit(text_[p])) ++p;
    if (p == first) {
      // A real such as .5 where an integer is wanted is the integer error; a lone point is not.
      const bool real = p + 1 < text_.size() && text_[p] == '.' && digit(text_[p + 1]);
      return error(o, real ? kBadInteger : kBadNumber);
    }
    if (p < text_.size() && (text_[p] == '.' || exponent_letter(text_[p]))) {
      return error(o, kBadInteger);
    }
    // A magnitude beyond 32 bits has no value: the same error as a stray character.
    const std::string digits(text_.substr(first, p - first));
    const std::size_t significant = digits.find_first_not_of('0');
    const std::string trimmed = significant == std::string::npos ? "0" : digits.substr(significant);
    const bool negative = text_[pos_] == '-';
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    if (trimmed.size() > 10 || std::stoll(trimmed) > limit) return error(o, kBadInteger);
    o.integer = static_cast<std::int32_t>(negative ? -std::stoll(trimmed) : std::stoll(trimmed));
    next_line(p);
    return o;
  }

  Outcome real() {
    Outcome o;
    if (!start(o)) return o;
    std::size_t p = pos_;
    std::string number;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) number += text_[p++];
    std::size_t digits = 0;
    while (p < text_.size() && digit(text_[p])) number += text_[p++], ++digits;
    if (p < text_.size() && text_[p] == '.') {
      number += text_[p++];
      while (p < text_.size() && digit(text_[p])) number += text_[p++], ++digits;
    }
    if (digits == 0) return error(o, kBadNumber);
    if (p < text_.size() && (exponent_letter(text_[p]) || text_[p] == '+' || text_[p] == '-')) {
      // E, e, D or d with an optionally signed integer, or a sign with an integer.
      number += 'e';
      if (exponent_letter(text_[p])) ++p;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) number += text_[p++];
      if (p >= text_.size() || !digit(text_[p])) return error(o, kBadExponent);
      while (p < text_.size() && digit(text_[p])) number += text_[p++];
    }
    o.real = std::strtod(number.c_str(), nullptr);
    // A value too large for a double is refused, as an infinity spelled out is.
    if (std::isinf(o.real)) return error(o, kBadNumber);
    next_line(p);
    return o;
  }

  Outcome text(std::size_t length) {
    Outcome o;
    if (!start(o)) return o;
    std::size_t p = pos_;
    const char quote = text_[p];
    if (quote == '\'' || quote == '"') {
      // Quoted: up to the closing quote or the line end; a doubled quote stands for one.
      for (++p; p < text_.size() && text_[p] != '\n'; ++p) {
        if (text_[p] == quote) {
          if (p + 1 < text_.size() && text_[p + 1] == quote) {
            o.text += quote;
            ++p;
            continue;
          }
          ++p;
          break;
        }
        o.text += text_[p];
      }
    } else {
      while (p < text_.size() && !ends_value(text_[p])) o.text += text_[p++];
    }
    o.text.resize(length, ' ');
    next_line(p);
    return o;
  }

  static constexpr const char* kEndOfFile = "list in: end of file";
  static constexpr const char* kBadNumber = "invalid number: incomprehensible list input";
  static constexpr const char* kBadInteger = "invalid integer: read unexpected character";
  static constexpr const char* kBadExponent = "exponent field: incomprehensible list input";

 private:
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  static bool exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
  static bool ends_value(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '/' || c == '\n';
  }

  // Skips blanks, tabs and line ends; the end of input is fatal; a lone comma or slash is a
  // null answer. Returns true when a value starts at pos_.
  bool start(Outcome& o) {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
      ++pos_;
    if (pos_ == text_.size()) {
      o.error = kEndOfFile;
      return false;
    }
    if (text_[pos_] == ',' || text_[pos_] == '/') {
      o.null = true;
      next_line(pos_);
      return false;
    }
    return true;
  }
  // The rest of the line is never read by the next answer.
  void next_line(std::size_t p) {
    const std::size_t end = text_.find('\n', p);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  }
  static Outcome& error(Outcome& o, const char* what) {
    o.error = what;
    return o;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool same_double(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The reader over a descriptor, as the programs use it: a memory file holding the answers.
int answers_descriptor(std::string_view text) {
  const int fd = memfd_create("answers", MFD_CLOEXEC);
  fuzz::require(fd >= 0, "a memory file can be made");
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    fuzz::require(n > 0, "the answers can be written to the memory file");
    done += static_cast<std::size_t>(n);
  }
  fuzz::require(::lseek(fd, 0, SEEK_SET) == 0, "the memory file can be rewound");
  return fd;
}

}  // namespace

// The first byte chooses the kinds of the reads (two bits each, in turn) and, by its top bit,
// a descriptor as the source; the other bytes are the answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned plan = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool throughDescriptor = (plan & 0x80) != 0;
  const int fd = throughDescriptor ? answers_descriptor(text) : -1;
  runtime::AnswerReader reader =
      throughDescriptor ? runtime::AnswerReader(fd) : runtime::AnswerReader(text);
  Conventions expected(text);

  // Every read takes at least one byte, so the input runs out after at most size reads.
  for (std::size_t reads = 0;; ++reads) {
    fuzz::require(reads <= text.size(), "every answer takes at least one byte");
    const unsigned kind = (plan >> (2 * (reads % 3))) & 3;
    const std::size_t length = kind == 3 ? 2 : reads % 5;  // the Y/N field, and other lengths
    Conventions::Outcome want = kind == 0   ? expected.integer()
                                : kind == 1 ? expected.real()
                                            : expected.text(length);
    try {
      if (kind == 0) {
        const std::optional<std::int32_t> got = reader.read_integer();
        fuzz::require(want.error.empty(), "an integer answer that must fail gives a value");
        fuzz::require(got.has_value() != want.null, "a null integer answer is null");
        if (got) fuzz::require(*got == want.integer, "the integer answer has its value");
      } else if (kind == 1) {
        const std::optional<double> got = reader.read_real();
        fuzz::require(want.error.empty(), "a real answer that must fail gives a value");
        fuzz::require(got.has_value() != want.null, "a null real answer is null");
        if (got) fuzz::require(same_double(*got, want.real), "the real answer has its value");
      } else {
        const std::optional<std::string> got = reader.read_text(length);
        fuzz::require(want.error.empty(), "a text answer that must fail gives a value");
        fuzz::require(got.has_value() != want.null, "a null text answer is null");
        if (got) fuzz::require(*got == want.text, "the text answer is cut or padded");
      }
    } catch (const runtime::FatalError& error) {
      fuzz::require(fuzz::is_answer_error(error.message()), "the error is a list-input text");
      if (error.message() != want.error) {
        std::fprintf(stderr, "read %zu: \"%s\", expected \"%s\"\n", reads, error.message().c_str(),
                     want.error.c_str());
        fuzz::require(false, "the answer fails with its own error");
      }
      fuzz::require(error.where == "standard input", "the error names standard input");
      break;
    }
  }
  if (fd >= 0) ::close(fd);
  return 0;
}
