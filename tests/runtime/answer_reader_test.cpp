// List-directed answers: values, null answers, skipped lines and every fatal text.
#include "runtime/answer_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "runtime/fatal_error.h"

namespace runtime {
namespace {

std::string fatal_text(const std::function<void()>& read) {
  try {
    read();
  } catch (const FatalError& error) {
    EXPECT_EQ(error.where, "standard input");
    return error.message();
  }
  return "no error";
}

TEST(AnswerReader, Integers) {
  struct Case {
    const char* input;
    std::int32_t expected;
  } cases[] = {
      {"7\n", 7},
      {"  -12  \n", -12},
      {"+3", 3},
      {"\n\n \t\n42\n", 42},
      {"5 6\n", 5},
      {"5,6\n", 5},
      {"3*4\n", 3},
      {"12abc\n", 12},
      {"2147483647\n", 2147483647},
      {"-2147483648\n", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    EXPECT_EQ(reader.read_integer(), c.expected) << c.input;
  }
}

TEST(AnswerReader, Reals) {
  struct Case {
    const char* input;
    double expected;
  } cases[] = {
      {"45\n", 45.0},       {"0.5\n", 0.5},  {".25\n", 0.25},    {"5.\n", 5.0},
      {"-1.5e2\n", -150.0}, {"1d-1\n", 0.1}, {"2.5D+1\n", 25.0}, {"1.5+2\n", 150.0},
      {"1.5-1\n", 0.15},    {"1.5x\n", 1.5}, {"0.1 0.2\n", 0.1},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    EXPECT_EQ(reader.read_real(), c.expected) << c.input;
  }
}

// Values too small for a double, and spellings at the edges of the grammar: the same bits as the
// classic C conversion gives, sign of zero included. Values too large are refused (below).
TEST(AnswerReader, RealsBeyondTheRangeAndEdgeSpellings) {
  const double tiniest = std::numeric_limits<double>::denorm_min();
  const std::string many_zeros(400, '0');
  struct Case {
    std::string input;
    double expected;
  } cases[] = {
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"2e-324", 0.0},
      {"0." + many_zeros + "1", 0.0},
      {"-0." + many_zeros + "1e10", -0.0},
      {"1" + many_zeros + "e-800", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"1e-310", 1e-310},
      {"4.9e-324", tiniest},
      {"0e99999999999999999999", 0.0},
      {"-0", -0.0},
      {"+0.5", 0.5},
      {"+.5", 0.5},
      {"0x1p3", 0.0},  // the x ends the value
      {"1.5q", 1.5},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input + "\n")};
    const double value = reader.read_real().value();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.expected))
        << c.input.substr(0, 40) << " gave " << value;
  }
}

// Random answers of the real grammar against the C library's conversion in the "C" locale:
// the same bits for every one, whatever the locale of the program.
TEST(AnswerReader, RealsMatchTheCConversion) {
  std::mt19937 draw(12345);
  auto digits = [&](int most) {
    std::string text;
    const int count = static_cast<int>(draw() % static_cast<unsigned>(most + 1));
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + draw() % 10);
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = (draw() % 3 == 0) ? "-" : (draw() % 4 == 0 ? "+" : "");
    std::string mantissa = digits(25);
    if (draw() % 2) mantissa += "." + digits(25);
    if (mantissa.find_first_of("0123456789") == std::string::npos) mantissa += "7";
    text += mantissa;
    if (draw() % 2) {
      text += "eEdD"[draw() % 4];
      if (draw() % 2) text += (draw() % 2) ? "-" : "+";
      text += std::to_string(draw() % 700);
    }
    std::string classic = text;
    for (char& ch : classic) {
      if (ch == 'd' || ch == 'D') ch = 'e';
    }
    const double expected = std::strtod(classic.c_str(), nullptr);
    AnswerReader reader{std::string_view(text + "\n")};
    if (std::isinf(expected)) {
      ASSERT_EQ(fatal_text([&] { reader.read_real(); }),
                "invalid number: incomprehensible list input")
          << text;
      continue;
    }
    const double value = reader.read_real().value();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

// Every kind of answer may carry a note after it on its line, as the shipped answer files do:
// the note is never read, whatever it holds.
TEST(AnswerReader, ANoteAfterTheAnswerIsDiscarded) {
  AnswerReader reader{
      std::string_view("1      tension, along [100]S / RD\n"
                       "0.1\tfraction of the variant ranked 1: 0.2 or 3\n"
                       "-1.5e2    a real with its exponent, then 'quoted' words\n"
                       ",      keep the last answer, 5\n"
                       "/      keep this one too\n"
                       "Y      final confirmation\n"
                       "'N'    a quoted text answer, N\n"
                       "42\n")};
  EXPECT_EQ(reader.read_integer(), 1);
  EXPECT_EQ(reader.read_real(), 0.1);
  EXPECT_EQ(reader.read_real(), -150.0);
  EXPECT_EQ(reader.read_integer(), std::nullopt);
  EXPECT_EQ(reader.read_text(2), std::nullopt);
  EXPECT_EQ(reader.read_text(2), "Y ");
  EXPECT_EQ(reader.read_text(2), "N ");
  EXPECT_EQ(reader.read_integer(), 42);
}

TEST(AnswerReader, Texts) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"Y\n", "Y "},   {"N\n", "N "},     {"y\n", "y "},
      {"YES\n", "YE"}, {"'Y'\n", "Y "},   {"Y and more words\n", "Y "},
      {"Y,N\n", "Y "}, {"\"N\"\n", "N "}, {"'it''s'\n", "it"},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    EXPECT_EQ(reader.read_text(2), c.expected) << c.input;
  }
}

TEST(AnswerReader, NullAnswersAndTheRestOfTheLine) {
  AnswerReader reader{std::string_view(",\n/ 5\n1 2\n\n  3\n, 9\nY Z\nN\n")};
  EXPECT_EQ(reader.read_integer(), std::nullopt);
  EXPECT_EQ(reader.read_real(), std::nullopt);  // the 5 after the slash is discarded
  EXPECT_EQ(reader.read_integer(), 1);          // the 2 is never read
  EXPECT_EQ(reader.read_integer(), 3);          // after a blank line
  EXPECT_EQ(reader.read_text(2), std::nullopt);
  EXPECT_EQ(reader.read_text(2), "Y ");
  EXPECT_EQ(reader.read_text(2), "N ");
  EXPECT_EQ(fatal_text([&] { reader.read_integer(); }), "list in: end of file");
}

TEST(AnswerReader, FatalTexts) {
  const std::string end = "list in: end of file";
  const std::string number = "invalid number: incomprehensible list input";
  const std::string integer = "invalid integer: read unexpected character";
  const std::string exponent = "exponent field: incomprehensible list input";
  struct Case {
    std::string input;
    char kind;  // i integer, r real, t text
    std::string expected;
  } cases[] = {
      {"", 'i', end},
      {"\n \n", 'r', end},
      {"", 't', end},
      {"1.5\n", 'i', integer},
      {"3e2\n", 'i', integer},
      {"7D\n", 'i', integer},
      {"abc\n", 'i', number},
      {".5\n", 'i', integer},
      {"-.5\n", 'i', integer},
      {"+\n", 'i', number},
      {".\n", 'i', number},
      {"x\n", 'r', number},
      {"-\n", 'r', number},
      {".\n", 'r', number},
      {"'1'\n", 'r', number},
      {"1.5e\n", 'r', exponent},
      {"2d+\n", 'r', exponent},
      {"3-\n", 'r', exponent},
      {"1ex\n", 'r', exponent},
      {"inf\n", 'r', number},
      {"nan\n", 'r', number},
      {"+inf\n", 'r', number},
      // A value too large for a double is refused as an infinity spelled out is.
      {"1e400\n", 'r', number},
      {"-1e400\n", 'r', number},
      {"+1e400 more\n", 'r', number},
      {"1.7976931348623159e308\n", 'r', number},
      {std::string("1") + std::string(400, '0') + "\n", 'r', number},
      {"1e99999999999999999999\n", 'r', number},
      {"99999999999\n", 'i', integer},
      {"2147483648\n", 'i', integer},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    const std::string text = fatal_text([&] {
      if (c.kind == 'i') reader.read_integer();
      if (c.kind == 'r') reader.read_real();
      if (c.kind == 't') reader.read_text(2);
    });
    EXPECT_EQ(text, c.expected) << '"' << c.input << "\" as " << c.kind;
  }
}

// Where a failed answer stood and what was wrong with it: lines counted from 1 with empty and
// skipped ones, the answer shown up to its end, and after the last line at the end of input.
TEST(AnswerReader, ThePlaceOfAFailedAnswer) {
  struct Case {
    std::string input;
    int goodAnswers;  // integers read before the failing one
    char kind;        // i integer, r real
    std::string line;
    std::string problem;
  } cases[] = {
      {"1\n4\n10\n1\n111\n1e3\n", 5, 'i', "on line 6", "'1e3' is not an integer"},
      {"\n\n  \n1.5  a note\n", 0, 'i', "on line 4", "'1.5' is not an integer"},
      {"1\n2\n", 2, 'i', "after line 2", "the input ended"},
      {"1\n2", 2, 'i', "after line 2", "the input ended"},
      {"1\n2\n\n\n", 2, 'r', "after line 4", "the input ended"},
      {"", 0, 'i', "after line 0", "the input ended"},
      {"3000000000\n", 0, 'i', "on line 1",
       "'3000000000' is not an integer from -2147483648 to 2147483647"},
      {"7\nabc,def\n", 1, 'r', "on line 2", "'abc' is not a number"},
      {"1.5e+ x\n", 0, 'r', "on line 1", "'1.5e+' is not a number (no digits in its exponent)"},
      {"1e3\r\n", 0, 'i', "on line 1", "'1e3' is not an integer"},
      {"\x01" + std::string(50, 'x') + "\n", 0, 'r', "on line 1",
       "'?" + std::string(39, 'x') + "...' is not a number"},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    for (int i = 0; i < c.goodAnswers; ++i) reader.read_integer();
    try {
      c.kind == 'i' ? (void)reader.read_integer() : (void)reader.read_real();
      ADD_FAILURE() << "no error: " << c.input;
    } catch (const FatalError& error) {
      ASSERT_TRUE(error.answer.has_value()) << c.input;
      EXPECT_EQ(error.answer->line, c.line) << c.input;
      EXPECT_EQ(error.answer->problem, c.problem) << c.input;
    }
  }
}

// From a descriptor the input comes in chunks, and the bytes of the answers read are dropped:
// the lines are still counted from the start, and an answer across two chunks is shown whole.
TEST(AnswerReader, ThePlaceOfAFailedAnswerInALongInput) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string input;
  for (int i = 0; i < 3000; ++i) input += i % 2 == 0 ? "7   a note\n" : "\n";
  input += std::string((4096 + 4090 - input.size() % 4096) % 4096, ' ') + "12345.678\r\n";
  ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), file), input.size());
  std::fflush(file);
  std::rewind(file);
  AnswerReader reader(fileno(file));
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(reader.read_integer(), 7);
  try {
    reader.read_integer();
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    ASSERT_TRUE(error.answer.has_value());
    EXPECT_EQ(error.answer->line, "on line 3001");
    EXPECT_EQ(error.answer->problem, "'12345.678' is not an integer");
  }
  EXPECT_EQ(reader.take_carriage_return_line(), 3001);
  std::fclose(file);
}

// The first answer whose line ends in a carriage return is told once, whether it is read or
// refused; answers on lines without one tell nothing.
TEST(AnswerReader, TellsTheFirstLineEndingInACarriageReturnOnce) {
  AnswerReader reader{std::string_view("1\n\n2 a note\r\nY\r\n3\r")};
  EXPECT_EQ(reader.read_integer(), 1);
  EXPECT_EQ(reader.take_carriage_return_line(), std::nullopt);
  EXPECT_EQ(reader.read_integer(), 2);
  EXPECT_EQ(reader.take_carriage_return_line(), 3);
  EXPECT_EQ(reader.read_text(2), "Y\r");
  EXPECT_EQ(reader.read_integer(), 3);
  EXPECT_EQ(reader.take_carriage_return_line(), std::nullopt);

  AnswerReader refused{std::string_view("x\r\n")};
  EXPECT_EQ(fatal_text([&] { refused.read_real(); }),
            "invalid number: incomprehensible list input");
  EXPECT_EQ(refused.take_carriage_return_line(), 1);
}

}  // namespace
}  // namespace runtime
