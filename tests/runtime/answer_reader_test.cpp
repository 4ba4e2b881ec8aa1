// List-directed answers: values, null answers, skipped lines and every fatal text.
#include "runtime/answer_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/fatal_error.h"

namespace runtime {
namespace {

std::string fatal_text(const std::function<void()>& read) {
  try {
    read();
  } catch (const FatalError& error) {
    EXPECT_EQ(error.where, "standard input");
    return error.what;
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
      {"1.5-1\n", 0.15},    {"1.5x\n", 1.5}, {"0.1 0.2\n", 0.1}, {"1e400\n", HUGE_VAL},
  };
  for (const Case& c : cases) {
    AnswerReader reader{std::string_view(c.input)};
    EXPECT_EQ(reader.read_real(), c.expected) << c.input;
  }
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
    const char* input;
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

}  // namespace
}  // namespace runtime
