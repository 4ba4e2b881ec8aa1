// Values at the ends of the double range, end to end on 1 and 4 threads: listed weights and
// stress tensors at any finite scale give the report and the files of the same run at scale 1;
// an answer too large for a double is refused; a negative volume fraction is asked again.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::run_program;
using test_support::RunResult;
using test_support::TempDir;
using test_support::write_file;

// The options with these arguments.
test_support::RunOptions with_arguments(std::vector<std::string> arguments) {
  test_support::RunOptions options;
  options.arguments = std::move(arguments);
  return options;
}

// A run of one program in a fresh folder: its console and the files it wrote.
struct ProgramRun {
  RunResult result;
  std::map<std::string, std::string> files;
};

ProgramRun run_in_folder(const char* exe, const std::string& answers,
                         const test_support::RunOptions& options, const std::string& list = "") {
  TempDir dir;
  test_support::RunOptions withList = options;
  if (!list.empty()) {
    write_file(dir / "grains.lst", list);
    withList.arguments.insert(withList.arguments.begin(), {"--grains", "grains.lst"});
  }
  ProgramRun run;
  run.result = run_program(exe, answers, dir.path(), withList);
  for (const std::string& name : test_support::list_files(dir.path())) {
    if (name != "grains.lst") run.files[name] = read_file(dir / name);
  }
  return run;
}

// The report's lines of elongation, in order.
std::string elongations(const std::string& console) {
  std::string lines;
  for (const std::string& line : lines_of(console)) {
    if (line.find("elongation") != std::string::npos) lines += line + "\n";
  }
  return lines;
}

bool holds_no_infinity_or_nan(const std::string& text) {
  for (const char* word : {"inf", "Inf", "nan", "NaN"}) {
    if (text.find(word) != std::string::npos) return false;
  }
  return true;
}

// ORIENTATIONS.TXT without its force column (the fourth field of each row).
// The file without its force column and without the header line that records the tensor as
// typed.
std::string without_forces(const std::string& text) {
  std::string kept;
  for (const std::string& line : lines_of(text)) {
    if (line.starts_with("# run: tensor = ")) continue;
    if (line.empty() || line[0] == '#') {
      kept += line + "\n";
      continue;
    }
    std::istringstream fields(line);
    std::string field;
    for (int k = 1; fields >> field; ++k) {
      if (k != 4) kept += field + " ";
    }
    kept += "\n";
  }
  return kept;
}

// The shortest text that reads back as x.
std::string shortest(double x) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

class ScaleEdge : public ::testing::TestWithParam<int> {};

// Twelve grains with weights of several sizes (each written with an exponent: the scale).
const char* const kWeightedGrains[][2] = {
    {"10 20 30", "1"},   {"200 35 45", "2.5"}, {"80 60 10", "0.125"}, {"300 100 200", "7"},
    {"45 45 45", "0.3"}, {"1 2 3", "1"},       {"90 10 300", "4.75"}, {"15 150 75", "0.01"},
    {"120 80 5", "3"},   {"270 30 60", "1.5"}, {"33 66 99", "0.7"},   {"5 175 355", "2"},
};

std::string weighted_list(int power) {
  std::string list = "# phi1 Phi phi2 weight\n";
  for (const auto& grain : kWeightedGrains) {
    list += std::string(grain[0]) + " " + grain[1] + "e" + std::to_string(power) + "\n";
  }
  return list;
}

// Tension, full Euler space, {110}, three variants.
const char kListAnswers[] = "1\n1\n110\n3\n0.2\n0.1\n0.05\nY\n";

// Every weight times a power of ten from 1e-300 to 1e300 changes no digit of the elongations or
// of ORIENTATIONS.TXT; net P, MAGF and MAGA scale with the weights.
TEST_P(ScaleEdge, ListedWeightsAtAnyScaleGiveTheSameElongationsAndOrientations) {
  const test_support::RunOptions options =
      on_threads(GetParam(), with_arguments({"--orientations"}));
  const ProgramRun unit = run_in_folder(TEXPOLE_EXE, kListAnswers, options, weighted_list(0));
  ASSERT_EQ(unit.result.status, 0) << unit.result.err;
  ASSERT_EQ(lines_of(elongations(unit.result.out)).size(), 3u);
  for (const int power : {-300, -200, -170, -100, -1, 1, 100, 155, 200, 300}) {
    SCOPED_TRACE(power);
    const ProgramRun scaled =
        run_in_folder(TEXPOLE_EXE, kListAnswers, options, weighted_list(power));
    ASSERT_EQ(scaled.result.status, 0) << scaled.result.err;
    EXPECT_EQ(elongations(scaled.result.out), elongations(unit.result.out));
    EXPECT_TRUE(scaled.files == unit.files);  // ORIENTATIONS.TXT and the 26 record files
  }
  // A lone subnormal weight, and one weight at the top of the range among weights of 1.
  const ProgramRun subnormal =
      run_in_folder(TEXPOLE_EXE, kListAnswers, options, "10 20 30 5e-324\n");
  const ProgramRun one = run_in_folder(TEXPOLE_EXE, kListAnswers, options, "10 20 30\n");
  ASSERT_EQ(subnormal.result.status, 0) << subnormal.result.err;
  EXPECT_EQ(elongations(subnormal.result.out), elongations(one.result.out));
  EXPECT_TRUE(subnormal.files == one.files);
  const ProgramRun top = run_in_folder(TEXPOLE_EXE, kListAnswers, options,
                                       "10 20 30 1.797e308\n200 35 45\n80 60 10\n");
  ASSERT_EQ(top.result.status, 0) << top.result.err;
  EXPECT_TRUE(holds_no_infinity_or_nan(elongations(top.result.out))) << top.result.out;
  EXPECT_TRUE(holds_no_infinity_or_nan(top.files.at("ORIENTATIONS.TXT")));
}

// A stress tensor of entries t, Cube scattered by 10 degrees, full Euler space, {100}, 30
// grains, two variants.
using Tensor = std::array<double, 6>;
std::string tensor_answers(const Tensor& t) {
  std::string answers = "3\n";
  for (const double entry : t) answers += shortest(entry) + "\n";
  return answers + "Y\n1\n";
}
std::string texpole_tensor_answers(const Tensor& t) {
  return tensor_answers(t) + "10\n1\n100\n30\n2\n0.3\n0.2\nY\n";
}
// The same loading for strainsweep: Cube rows at 0, 1, 2 degrees, 20 grains each.
std::string strainsweep_tensor_answers(const Tensor& t) {
  return tensor_answers(t) + "2\n1\n20\n2\nY\n0.4\nY\n";
}

// A tensor and its power-of-two multiples, inside [2^-300, 2^300] and beyond it, rank alike:
// the same record files, elongations and strain rows; the force column of ORIENTATIONS.TXT is
// the stress of the tensor as typed, finite. Tensors of powers of ten at the ends of the range
// (whose forces overflowed or gave NaN) decide as the tensor of their direction does.
TEST_P(ScaleEdge, StressTensorsAtAnyScaleRankAsTheirDirection) {
  const test_support::RunOptions options =
      on_threads(GetParam(), with_arguments({"--orientations"}));
  const Tensor base = {1, 0.2, 0, -0.5, 0.1, 0.3};
  const auto times_power_of_two = [&base](int power) {
    Tensor t{};
    for (int k = 0; k < 6; ++k) t[k] = std::ldexp(base[k], power);
    return t;
  };
  const auto texpole = [&](const Tensor& t) {
    return run_in_folder(TEXPOLE_EXE, texpole_tensor_answers(t), options);
  };
  const auto strainsweep = [&](const Tensor& t) {
    return run_in_folder(STRAINSWEEP_EXE, strainsweep_tensor_answers(t), on_threads(GetParam()));
  };
  const ProgramRun unit = texpole(base);
  const ProgramRun unitSweep = strainsweep(base);
  ASSERT_EQ(unit.result.status, 0) << unit.result.err;
  ASSERT_EQ(unitSweep.result.status, 0) << unitSweep.result.err;
  const auto records = [](const ProgramRun& run) {
    std::map<std::string, std::string> files = run.files;
    files.erase("ORIENTATIONS.TXT");
    return files;
  };
  // Down to where the smallest entry, 0.1, would leave the normal numbers.
  for (const int power : {-1018, -700, -301, -300, -100, 100, 300, 301, 700, 1023}) {
    SCOPED_TRACE("2^" + std::to_string(power));
    const ProgramRun scaled = texpole(times_power_of_two(power));
    ASSERT_EQ(scaled.result.status, 0) << scaled.result.err;
    EXPECT_TRUE(records(scaled) == records(unit));
    EXPECT_EQ(elongations(scaled.result.out), elongations(unit.result.out));
    const std::string& orientations = scaled.files.at("ORIENTATIONS.TXT");
    EXPECT_TRUE(holds_no_infinity_or_nan(orientations));
    EXPECT_TRUE(without_forces(orientations) == without_forces(unit.files.at("ORIENTATIONS.TXT")));
    EXPECT_TRUE(strainsweep(times_power_of_two(power)).files == unitSweep.files);
  }
  // diag(s, 0, -s), and the tensor times s, as the runs typed them.
  const ProgramRun diagonal = texpole({1, 0, 0, 0, 0, -1});
  for (const double s : {1e-300, 1e-200, 1e160, 1e300, 1e308}) {
    SCOPED_TRACE(s);
    const ProgramRun scaled = texpole({s, 0, 0, 0, 0, -s});
    EXPECT_TRUE(records(scaled) == records(diagonal));
    EXPECT_EQ(elongations(scaled.result.out), elongations(diagonal.result.out));
    EXPECT_TRUE(holds_no_infinity_or_nan(scaled.files.at("ORIENTATIONS.TXT")));
    if (s > 1e300) continue;  // 1e308 times 1 and 0.2 fits, but not the other entries' sums
    Tensor t{};
    for (int k = 0; k < 6; ++k) t[k] = base[k] * s;
    // Times a power of ten the last bits differ, and with them the order of tied variants, but
    // not what the report says.
    const ProgramRun full = texpole(t);
    EXPECT_EQ(elongations(full.result.out), elongations(unit.result.out));
    EXPECT_TRUE(holds_no_infinity_or_nan(full.files.at("ORIENTATIONS.TXT")));
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, ScaleEdge, ::testing::ValuesIn(kThreadCounts), threads_name);

// A real answer too large for a double is refused as an infinity spelled out is: the reader's
// fatal error, status 2, before any file is made.
TEST(ScaleEdgeAnswers, AnAnswerTooLargeForADoubleIsRefusedAsInfIs) {
  for (const char* angle : {"1e400", "-1e400", "Inf"}) {
    SCOPED_TRACE(angle);
    TempDir dir;
    const RunResult result = run_program(
        TEXPOLE_EXE, std::string("1\n1\n") + angle + "\n1\n100\n5\n1\n0.1\nY\n", dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "invalid number: incomprehensible list input\napparent state: standard input\n"
              "lately reading\ntexpole: answer on line 3 (maximum rotation angle): '" +
                  std::string(angle) + "' is not a number\n");
    EXPECT_TRUE(test_support::list_files(dir.path()).empty());
  }
}

// A negative volume fraction is asked again: the run then twins the fractions answered after
// it, and ORIENTATIONS.TXT holds no negative weight (--grains reads it back).
TEST(ScaleEdgeAnswers, ANegativeFractionIsAskedAgain) {
  TempDir dir;
  const RunResult first =
      run_program(TEXPOLE_EXE, "1\n1\n10\n1\n100\n20\n2\n-0.5\n1.2\n0.3\n0.2\nY\n", dir.path(),
                  with_arguments({"--orientations"}));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find(" WRONG INPUT\n   A VOLUME FRACTION CANNOT BE NEGATIVE\n"),
            std::string::npos);
  const TempDir again;
  fs::copy_file(dir / "ORIENTATIONS.TXT", again / "list.txt");
  const RunResult readBack = run_program(TEXPOLE_EXE, "1\n1\n100\n1\n0.1\nY\n", again.path(),
                                         with_arguments({"--grains", "list.txt"}));
  EXPECT_EQ(readBack.status, 0) << readBack.err;
  // strainsweep's equal fractions: a negative total is asked again too.
  TempDir sweep;
  const RunResult equal =
      run_program(STRAINSWEEP_EXE, "1\n1\n2\n1\n5\n1\nY\n-0.5\n1\nY\n", sweep.path());
  ASSERT_EQ(equal.status, 0) << equal.err;
  EXPECT_NE(equal.out.find("A VOLUME FRACTION CANNOT BE NEGATIVE"), std::string::npos);
}

}  // namespace
}  // namespace faults
