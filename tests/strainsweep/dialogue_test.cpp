// strainsweep's dialogue driven in-process from a string in a fresh folder: the run settings
// after the final "Y", the row count, the texture vectors and the strain file of each choice.
#include "strainsweep/dialogue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/channel.h"
#include "runtime/console.h"
#include "strainsweep/strain_file.h"
#include "strainsweep/sweep_range_prompt.h"
#include "tests/support/dialogue_script.h"
#include "tests/support/program_runner.h"

namespace strainsweep {
namespace {

// The step count expected where the quotient has no 32-bit value: -2147483648.
constexpr std::int32_t kNoRow = std::numeric_limits<std::int32_t>::min();

// The dialogue on the answers, with its strain file created in a folder of its own.
struct Driven {
  // Declared first, so the folder is there before the other members are set up and is destroyed
  // after them.
  test_support::TempDir dir;
  bool confirmed = false;
  RunSettings settings;
  std::string out;
  std::vector<std::string> files;  // the folder's content after the dialogue

  // Runs the whole dialogue in the constructor, so a test only reads the results. The folder is
  // passed as a descriptor, which lets the strain file be created there without changing the
  // process's working directory, and it has to stay open until the dialogue returns.
  explicit Driven(const std::string& answers) {
    const int dirFd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    runtime::Console console(answers, &out);
    runtime::Channel strainFile;
    confirmed = run_dialogue(console, settings, strainFile, dirFd);
    // The console buffers its output, so it is flushed before a test searches the text in out.
    console.out().flush();
    strainFile.close();
    close(dirFd);
    files = test_support::list_files(dir.path());
  }
};

using Files = std::vector<std::string>;

TEST(StrainsweepDialogue, FillsEveryFieldAfterYes) {
  // The "N" refuses equal fractions, so two separate ones follow. 0.25 and 0.5 are exact in
  // binary, and so is their sum 0.75, which allows the exact comparisons below.
  const Driven d(std::string(test_support::kTensorAnswers) +  // stress tensor, confirmed
                 "1\n3\n1\n"                                  // Cube, maximum 3, interval 1
                 "250\n2\nN\n0.25\n0.5\nY\n");
  ASSERT_TRUE(d.confirmed);
  const RunSettings& s = d.settings;
  test_support::expect_answered_tensor(s);
  EXPECT_EQ(s.textureChoice, 1);
  EXPECT_TRUE(s.textured);
  // Cube has the direction (1, 0, 0) and the normal (0, 0, 1).
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.idealDirection.v[i], i == 0 ? 1.0 : 0.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.idealNormal.v[i], i == 2 ? 1.0 : 0.0);
  EXPECT_EQ(s.maxRotationAngle, 3.0);
  EXPECT_EQ(s.angleInterval, 1.0);
  EXPECT_EQ(s.stepCount, 3);
  EXPECT_EQ(s.grainCount, 250);
  EXPECT_EQ(s.variantCount, 2);
  EXPECT_EQ(s.volumeFractions[0], 0.25);
  EXPECT_EQ(s.volumeFractions[1], 0.5);
  EXPECT_EQ(s.totalFraction, 0.75);
  EXPECT_EQ(d.files, Files{"STRAIN-CUBE.TXT"});
}

TEST(StrainsweepDialogue, StepCountIsTheTruncatedQuotient) {
  struct Row {
    const char* maximum;
    const char* interval;
    std::int32_t steps;
  };
  // 0.3 / 0.1 is 2.9999999999999996 in double; a zero interval gives no row.
  const Row rows[] = {{"180", "1", 180},  {"1", "1", 1},     {"0.5", "1", 0},
                      {"1", "0", kNoRow}, {"0.3", "0.1", 2}, {"-5", "2", -2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.maximum) + " / " + row.interval);
    // Only the two range answers vary. Around them stand deformation 1, texture 2, one grain, one
    // variant, an equal share of a total of 1 and the final "Y".
    const Driven d(std::string("1\n2\n") + row.maximum + "\n" + row.interval + "\n1\n1\nY\n1\nY\n");
    ASSERT_TRUE(d.confirmed);
    // The quotient is cut toward zero, not rounded down: -5 / 2 is -2.5 and gives -2, and 0.5 / 1
    // gives 0. Such counts do not stop the dialogue from being confirmed.
    EXPECT_EQ(d.settings.stepCount, row.steps);
  }
}

TEST(StrainsweepDialogue, StepCountWithoutA32BitValueIsTheMostNegative) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(step_count(0.0, 0.0), kNoRow);  // NaN
  EXPECT_EQ(step_count(nan, 1.0), kNoRow);
  EXPECT_EQ(step_count(-1.0, 0.0), kNoRow);  // -Inf
  // The quotient overflows to infinity, although both operands are finite.
  EXPECT_EQ(step_count(1e300, 1e-300), kNoRow);
  // One above the largest 32-bit value; the next line is one below the smallest.
  EXPECT_EQ(step_count(2147483648.0, 1.0), kNoRow);
  EXPECT_EQ(step_count(-2147483649.0, 1.0), kNoRow);
  // The truncated quotient decides: these still have a 32-bit value.
  EXPECT_EQ(step_count(2147483647.5, 1.0), 2147483647);
  // The fraction is dropped before the range matters, so this becomes -2147483647 and stays
  // distinct from the value that means no row.
  EXPECT_EQ(step_count(-2147483647.5, 1.0), -2147483647);
  EXPECT_EQ(step_count(-0.9, 1.0), 0);
}

TEST(StrainsweepDialogue, EOrientationVectorsAreNormalised) {
  const Driven d("1\n11\n1\n1\n1\n1\nY\n1\nY\n");
  ASSERT_TRUE(d.confirmed);
  EXPECT_EQ(d.settings.textureChoice, 11);
  EXPECT_TRUE(d.settings.textured);
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
  const kernel::Vec3& dir = d.settings.idealDirection;
  const kernel::Vec3& normal = d.settings.idealNormal;
  // The direction is (1, 1, 0) over the root of 2 and the normal (1, -1, 1) over the root of 3;
  // they are perpendicular, as 1 - 1 + 0 is 0. The nonzero parts may differ in the last bits with
  // the way they are computed, but the zero must be exact.
  EXPECT_DOUBLE_EQ(dir.v[0], 1 / r2);
  EXPECT_DOUBLE_EQ(dir.v[1], 1 / r2);
  EXPECT_EQ(dir.v[2], 0.0);
  EXPECT_DOUBLE_EQ(normal.v[0], 1 / r3);
  EXPECT_DOUBLE_EQ(normal.v[1], -1 / r3);
  EXPECT_DOUBLE_EQ(normal.v[2], 1 / r3);
  EXPECT_EQ(d.files, Files{"STRAIN-E.TXT"});
}

TEST(StrainsweepDialogue, EveryTextureHasAStrainFileOfItsOwn) {
  // The position in this list is the texture's number in the menu, so the order matters.
  const char* names[12] = {"STRAIN-RANDOM.TXT",
                           "STRAIN-CUBE.TXT",
                           "STRAIN-GOSS.TXT",
                           "STRAIN-BRASS.TXT",
                           "STRAIN-COPPER.TXT",
                           "STRAIN-MULTI.TXT",
                           "a-FIBRE.TXT",
                           "STRAIN-HOT-ROLLING.TXT",
                           "STRAIN-COLD-ROLLING.TXT",
                           "STRAIN-TENSILE-TEST.TXT",
                           "r-FIBRE.TXT",
                           "STRAIN-E.TXT"};
  for (int choice = 0; choice < 12; ++choice) {
    SCOPED_TRACE(choice);
    // The random texture asks no range. Sending these two lines for it would shift every later
    // answer by two questions.
    const std::string range = choice == 0 ? "" : "2\n1\n";
    const Driven d("1\n" + std::to_string(choice) + "\n" + range + "1\n1\nY\n1\nY\n");
    ASSERT_TRUE(d.confirmed);
    EXPECT_EQ(d.settings.textureChoice, choice);
    EXPECT_EQ(d.settings.textured, choice != 0);
    EXPECT_EQ(d.files, Files{names[choice]});
  }
}

// The random texture is asked no range and gets one row at angle 0, on every pass.
TEST(StrainsweepDialogue, RandomTextureGetsOneRowAtAngleZero) {
  // The first pass chooses Cube with 180 rows at interval 1 and is turned down with "N"; the
  // second chooses texture 0. The one row and the zero interval must replace the Cube settings
  // instead of being left over from them.
  const Driven d("1\n1\n180\n1\n1\n1\nY\n1\nN\n1\n0\n1\n1\nY\n1\nY\n");
  ASSERT_TRUE(d.confirmed);
  EXPECT_FALSE(d.settings.textured);
  EXPECT_EQ(d.settings.stepCount, 1);
  EXPECT_EQ(d.settings.angleInterval, 0.0);
  // Only the Cube pass asked the range.
  const std::size_t asked = d.out.find("MAXIMUM_ROTATION_ANGLE?");
  ASSERT_NE(asked, std::string::npos);
  // Searching from just after the first hit shows that the prompt occurs once.
  EXPECT_EQ(d.out.find("MAXIMUM_ROTATION_ANGLE?", asked + 1), std::string::npos);
  EXPECT_EQ(d.files, (Files{"STRAIN-CUBE.TXT", "STRAIN-RANDOM.TXT"}));
}

TEST(StrainsweepDialogue, EqualFractionsShareTheTotal) {
  struct Row {
    const char* answers;  // from the variant count on
    int variants;
    double fraction;
    double total;
  };
  // Each variant gets the total divided by the variant count: 0.4 over 4 is 0.1. In the third row
  // 1.0000001 and -0.5 are both refused, and 0.5 over 2 gives 0.25.
  const Row rows[] = {
      {"4\nY\n0.4\n", 4, 0.1, 0.4},
      {"1\nY\n1\n", 1, 1.0, 1.0},                      // exactly 1 is accepted
      {"2\nY\n1.0000001\n-0.5\n0.5\n", 2, 0.25, 0.5},  // above 1 and negative asked again
      {"3\ny\nYES\nY\n0\n", 3, 0.0, 0.0},              // only "Y " counts
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answers);
    // The five leading answers are deformation, texture, maximum, interval and grain count, so
    // each row starts at the variant count.
    const Driven d(std::string("1\n1\n1\n1\n1\n") + row.answers + "Y\n");
    ASSERT_TRUE(d.confirmed);
    EXPECT_EQ(d.settings.variantCount, row.variants);
    EXPECT_EQ(d.settings.totalFraction, row.total);
    for (int i = 0; i < row.variants; ++i) EXPECT_EQ(d.settings.volumeFractions[i], row.fraction);
  }
  // A negative total is refused with its reason; a total above 1 with "WRONG INPUT" alone.
  const Driven d("1\n1\n1\n1\n1\n2\nY\n-0.5\n1.5\n0.5\nY\n");
  const std::string refusal = " WRONG INPUT\n   A VOLUME FRACTION CANNOT BE NEGATIVE\n";
  const std::size_t negative = d.out.find(refusal);
  ASSERT_NE(negative, std::string::npos);
  EXPECT_EQ(d.out.find(refusal, negative + 1), std::string::npos);
  // The search starts after the first refusal, where 1.5 was answered. The prompt follows "WRONG
  // INPUT" directly, so no reason stands between them.
  EXPECT_NE(d.out.find(" WRONG INPUT\n WHAT IS THE TOTAL", negative + refusal.size()),
            std::string::npos);
  EXPECT_EQ(d.settings.totalFraction, 0.5);
}

TEST(StrainsweepDialogue, NullAnswersOnASecondPassKeepTheFirstPassAnswers) {
  // The first pass answers everything and ends with "N". The eight commas then answer, in order,
  // the deformation, texture, maximum, interval, grain count, variant count, equal fractions and
  // total, and only the final "Y" is new.
  const Driven d("2\n4\n10\n0.5\n20\n3\nY\n0.6\nN\n,\n,\n,\n,\n,\n,\n,\n,\nY\n");
  ASSERT_TRUE(d.confirmed);
  EXPECT_EQ(d.settings.loadingCode, -1);
  EXPECT_EQ(d.settings.textureChoice, 4);
  EXPECT_EQ(d.settings.maxRotationAngle, 10.0);
  EXPECT_EQ(d.settings.angleInterval, 0.5);
  EXPECT_EQ(d.settings.stepCount, 20);
  EXPECT_EQ(d.settings.grainCount, 20);
  EXPECT_EQ(d.settings.variantCount, 3);
  EXPECT_EQ(d.settings.totalFraction, 0.6);
  // Written as a quotient because 0.6 / 3.0 in double is 0.19999999999999998, not the double
  // nearest to 0.2.
  EXPECT_EQ(d.settings.volumeFractions[2], 0.6 / 3.0);
  // Keeping the texture also keeps its open file, so the second pass neither fails on the existing
  // name nor adds another.
  EXPECT_EQ(d.files, Files{"STRAIN-COPPER.TXT"});
}

}  // namespace
}  // namespace strainsweep
