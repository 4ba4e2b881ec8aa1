// texpole's dialogue driven in-process from a string: the run settings after the final "Y",
// field by field, and what null answers keep.
#include "texpole/dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/console.h"
#include "tests/support/dialogue_script.h"

namespace texpole {
namespace {

struct Driven {
  bool confirmed = false;
  RunSettings settings;
  std::string out;
};

// Runs the dialogue on the answers, one per line; settings start from start.
Driven drive(const std::string& answers, const RunSettings& start = {}) {
  Driven d;
  d.settings = start;
  runtime::Console console(answers, &d.out);
  d.confirmed = run_dialogue(console, d.settings);
  console.out().flush();
  return d;
}

void expect_vec(const kernel::Vec3& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.v[0], x);
  EXPECT_DOUBLE_EQ(v.v[1], y);
  EXPECT_DOUBLE_EQ(v.v[2], z);
}

TEST(TexpoleDialogue, FillsEveryFieldAfterYes) {
  const Driven d = drive(std::string(test_support::kTensorAnswers) +  // stress tensor, confirmed
                         "4\n12.5\n2\n111\n"  // Copper, scatter, 45 section, {111}
                         "1000\n3\n0.1\n0.2\n0.3\nY\n");
  ASSERT_TRUE(d.confirmed);
  const RunSettings& s = d.settings;
  test_support::expect_answered_tensor(s);
  EXPECT_EQ(s.textureChoice, 4);
  EXPECT_TRUE(s.textured);
  const double r3 = std::sqrt(3.0), r6 = std::sqrt(6.0);
  expect_vec(s.idealDirection, 1 / r3, 1 / r3, -1 / r3);
  expect_vec(s.idealNormal, 1 / r6, 1 / r6, 2 / r6);
  EXPECT_EQ(s.maxRotationAngle, 12.5);
  EXPECT_EQ(s.eulerOutput, 2);
  EXPECT_EQ(s.poleFamily, 111);
  EXPECT_EQ(s.grainCount, 1000);
  EXPECT_EQ(s.variantCount, 3);
  EXPECT_EQ(s.volumeFractions[0], 0.1);
  EXPECT_EQ(s.volumeFractions[1], 0.2);
  EXPECT_EQ(s.volumeFractions[2], 0.3);
  EXPECT_EQ(s.totalFraction, (0.1 + 0.2) + 0.3);  // in entry order: 0.6000000000000001
}

struct TextureCase {
  const char* answer;
  int choice;
  bool textured;
  kernel::Vec3 d, n;  // expected, normalised
};

TEST(TexpoleDialogue, TextureMenuSetsTheIdealOrientation) {
  const double r2 = std::sqrt(2.0);
  const TextureCase cases[] = {
      {"0", 0, false, {{1, 0, 0}}, {{0, 0, 1}}},
      {"1", 1, true, {{1, 0, 0}}, {{0, 0, 1}}},
      {"2", 2, true, {{0, 0, 1}}, {{1 / r2, 1 / r2, 0}}},
  };
  for (const TextureCase& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string scatter = c.textured ? "30\n" : "";
    const Driven d = drive(std::string("2\n") + c.answer + "\n" + scatter + "1\n100\n1\n1\n1\nY\n");
    ASSERT_TRUE(d.confirmed);
    EXPECT_EQ(d.settings.loadingCode, -1);
    EXPECT_EQ(d.settings.textureChoice, c.choice);
    EXPECT_EQ(d.settings.textured, c.textured);
    expect_vec(d.settings.idealDirection, c.d.v[0], c.d.v[1], c.d.v[2]);
    expect_vec(d.settings.idealNormal, c.n.v[0], c.n.v[1], c.n.v[2]);
  }
  // The mixed and fibre textures leave d and n to the grains.
  for (const char* answer : {"3", "5", "6", "7", "8", "9", "10"}) {
    SCOPED_TRACE(answer);
    RunSettings start;
    start.idealDirection = kernel::Vec3{{7, 8, 9}};
    const Driven d = drive(std::string("1\n") + answer + "\n30\n1\n100\n1\n1\n1\nY\n", start);
    ASSERT_TRUE(d.confirmed);
    EXPECT_TRUE(d.settings.textured);
    expect_vec(d.settings.idealDirection, 7, 8, 9);
  }
}

TEST(TexpoleDialogue, QuitReturnsFalseAfterTheMenu) {
  const Driven d = drive("0\n");
  EXPECT_FALSE(d.confirmed);
  const std::string menuEnd = "     0 : QUIT\n";
  EXPECT_EQ(d.out.substr(d.out.size() - menuEnd.size()), menuEnd);
}

TEST(TexpoleDialogue, TheLastPassDecides) {
  const Driven d = drive(
      "3\n1\n2\n3\n5\n6\n9\nY\n4\n12.5\n2\n111\n1000\n3\n0.1\n0.2\n0.3\nN\n"
      "1\n0\n1\n100\n5\n1\n0.4\nY\n");
  ASSERT_TRUE(d.confirmed);
  const RunSettings& s = d.settings;
  EXPECT_EQ(s.loadingCode, 1);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.stressTensor.a[k], k % 4 == 0 ? 1.0 : 0.0);
  EXPECT_EQ(s.textureChoice, 0);
  EXPECT_FALSE(s.textured);
  expect_vec(s.idealDirection, 1, 0, 0);
  expect_vec(s.idealNormal, 0, 0, 1);
  EXPECT_EQ(s.eulerOutput, 1);
  EXPECT_EQ(s.poleFamily, 100);
  EXPECT_EQ(s.grainCount, 5);
  EXPECT_EQ(s.variantCount, 1);
  EXPECT_EQ(s.volumeFractions[0], 0.4);
  EXPECT_EQ(s.totalFraction, 0.4);
  // Not asked again, so left from the first pass and unused.
  EXPECT_EQ(s.maxRotationAngle, 12.5);
  EXPECT_EQ(s.volumeFractions[1], 0.2);
}

TEST(TexpoleDialogue, NullNumericAnswersOnAFirstPassTakeZero) {
  RunSettings start;
  start.maxRotationAngle = 99;
  start.eulerOutput = 99;
  start.grainCount = 99;
  start.volumeFractions = {9, 9};
  const Driven d = drive("3\n,\n,\n/\n,\n,\n,\nY\n1\n,\n/\n100\n,\n2\n,\n/\nY\n", start);
  ASSERT_TRUE(d.confirmed);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(d.settings.stressTensor.a[k], 0.0) << k;
  EXPECT_EQ(d.settings.maxRotationAngle, 0.0);
  EXPECT_EQ(d.settings.eulerOutput, 0);
  EXPECT_EQ(d.settings.grainCount, 0);
  EXPECT_EQ(d.settings.volumeFractions[0], 0.0);
  EXPECT_EQ(d.settings.volumeFractions[1], 0.0);
  EXPECT_EQ(d.settings.totalFraction, 0.0);
}

TEST(TexpoleDialogue, NullAnswersOnASecondPassKeepTheFirstPassAnswers) {
  const std::string first = "3\n1\n2\n3\n5\n6\n9\nY\n4\n12.5\n2\n111\n1000\n3\n0.1\n0.2\n0.3\n";
  const Driven once = drive(first + "Y\n");
  // Every answer of the second pass is null except the final "Y".
  const Driven twice = drive(first + "N\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\n,\nY\n");
  ASSERT_TRUE(once.confirmed);
  ASSERT_TRUE(twice.confirmed);
  const RunSettings& a = once.settings;
  const RunSettings& b = twice.settings;
  EXPECT_EQ(b.loadingCode, a.loadingCode);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(b.stressTensor.a[k], a.stressTensor.a[k]) << k;
  EXPECT_EQ(b.textureChoice, a.textureChoice);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.idealNormal.v[i], a.idealNormal.v[i]);
  EXPECT_EQ(b.maxRotationAngle, a.maxRotationAngle);
  EXPECT_EQ(b.eulerOutput, a.eulerOutput);
  EXPECT_EQ(b.poleFamily, a.poleFamily);
  EXPECT_EQ(b.grainCount, a.grainCount);
  EXPECT_EQ(b.variantCount, a.variantCount);
  EXPECT_EQ(b.volumeFractions, a.volumeFractions);
  EXPECT_EQ(b.totalFraction, a.totalFraction);
}

// A null answer keeps what the same question was answered, not what the setting holds: the
// identity of a tension pass is no answer to the tensor components.
TEST(TexpoleDialogue, NullKeepsTheQuestionsAnswerNotTheSetting) {
  const Driven d =
      drive("1\n0\n1\n100\n1\n1\n1\nN\n3\n,\n,\n,\n,\n,\n,\nY\n0\n1\n100\n1\n1\n1\nY\n");
  ASSERT_TRUE(d.confirmed);
  EXPECT_EQ(d.settings.loadingCode, 2);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(d.settings.stressTensor.a[k], 0.0) << k;
}

TEST(TexpoleDialogue, OnlyTheFirstValueOfALineIsRead) {
  const Driven d = drive("1\n0\n1\n100\n1\n2\n0.1 0.2\n0.3\nY\n");
  ASSERT_TRUE(d.confirmed);
  EXPECT_EQ(d.settings.volumeFractions[0], 0.1);
  EXPECT_EQ(d.settings.volumeFractions[1], 0.3);
}

// The fractions are checked once all are read: a negative one is refused with its reason, a sum
// above 1 with "WRONG INPUT" alone, and either asks every fraction again; zero is a fraction.
TEST(TexpoleDialogue, NegativeFractionsAndSumsAbove1AreAskedAgain) {
  struct Row {
    const char* fractions;  // the answers of the entry, refused passes first
    int negativeRefusals;
    int sumRefusals;
    double first, second;
  };
  const Row rows[] = {
      {"-0.5\n1.2\n0.1\n0.2\n", 1, 0, 0.1, 0.2},  // negative, though the sum is below 1
      {"0.2\n-1e-300\n0\n0.5\n", 1, 0, 0.0, 0.5},
      {"-0.5\n2\n0.6\n0.6\n0.5\n0.5\n", 1, 1, 0.5, 0.5},
      {"0\n-0\n", 0, 0, 0.0, -0.0},
  };
  const std::string reason = " WRONG INPUT\n   A VOLUME FRACTION CANNOT BE NEGATIVE\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fractions);
    const Driven d = drive(std::string("1\n0\n1\n100\n1\n2\n") + row.fractions + "Y\n");
    ASSERT_TRUE(d.confirmed);
    EXPECT_EQ(d.settings.volumeFractions[0], row.first);
    EXPECT_EQ(d.settings.volumeFractions[1], row.second);
    std::size_t refusals = 0, asked = 0;
    for (std::size_t at = 0; (at = d.out.find(reason, at)) != std::string::npos; ++at) ++refusals;
    for (std::size_t at = 0; (at = d.out.find("OF EACH TWINS", at)) != std::string::npos; ++at) {
      ++asked;
    }
    EXPECT_EQ(refusals, static_cast<std::size_t>(row.negativeRefusals));
    EXPECT_EQ(asked, static_cast<std::size_t>(1 + row.negativeRefusals + row.sumRefusals));
  }
}

}  // namespace
}  // namespace texpole
