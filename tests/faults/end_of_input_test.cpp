// The end of input at every prompt of the three programs: "list in: end of file", status 2, a
// fourth line naming the question waited for, the console as far as that prompt, and the files
// created so far on disk as they were.
#include <gtest/gtest.h>

#include "tests/faults/fault_runs.h"

namespace faults {
namespace {

using test_support::list_files;
using test_support::run_program;
using test_support::TempDir;

struct Script {
  const char* name;
  const char* exe;
  std::vector<std::string> answers;    // one line each, through every prompt of a path
  std::vector<std::string> questions;  // the question of each answer, as the error names it
  // A file that exists from the time the first `after` answers have been read.
  struct Created {
    std::size_t after;
    std::string file;
  };
  std::vector<Created> created;
};

std::string first_answers(const Script& script, std::size_t count) {
  std::string input;
  for (std::size_t i = 0; i < count; ++i) input += script.answers[i] + "\n";
  return input;
}

void PrintTo(const Script& script, std::ostream* os) {
  *os << script.name;
}

class EndOfInput : public ::testing::TestWithParam<Script> {};

TEST_P(EndOfInput, AtEveryPromptEndsWithTheErrorAndKeepsTheFilesCreated) {
  const Script& script = GetParam();
  TempDir whole;
  const auto full =
      run_program(script.exe, first_answers(script, script.answers.size()), whole.path());
  ASSERT_EQ(full.status, 0) << full.err;

  std::size_t shown = 0;
  for (std::size_t count = 0; count < script.answers.size(); ++count) {
    SCOPED_TRACE("input ends after " + std::to_string(count) + " answers");
    TempDir dir;
    const auto result = run_program(script.exe, first_answers(script, count), dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "list in: end of file\napparent state: standard input\nlately reading\n" +
                  std::string(script.name).substr(0, std::string(script.name).find('_')) +
                  ": answer after line " + std::to_string(count) + " (" + script.questions[count] +
                  "): the input ended\n");
    // The prompt of the answer that never came is on the console, and nothing after it.
    EXPECT_TRUE(starts_with(full.out, result.out));
    EXPECT_GE(result.out.size(), shown);  // the fractions after the first have no prompt
    shown = result.out.size();

    std::vector<std::string> expected;
    for (const auto& created : script.created) {
      if (count >= created.after) expected.push_back(created.file);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list_files(dir.path()), expected);
    for (const std::string& file : expected) EXPECT_EQ(read_file(dir / file), "") << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EndOfInput,
    ::testing::Values(
        // The stress tensor with its echo, a textured choice and every prompt after it.
        Script{"texpole",
               TEXPOLE_EXE,
               {"3", "1", "2", "3", "5", "6", "9", "Y", "1", "10", "1", "100", "2", "2", "0.3",
                "0.2", "Y"},
               {"deformation", "TENSOR(1)", "TENSOR(2)", "TENSOR(3)", "TENSOR(5)", "TENSOR(6)",
                "TENSOR(9)", "the tensor shown is correct", "texture", "maximum rotation angle",
                "full Euler space or the 45 section", "pole figure", "number of grains",
                "twin variants operating", "volume fraction of variant 1",
                "volume fraction of variant 2", "final confirmation"},
               {}},
        // The tensor, the E orientation with its sweep range and the total fraction.
        Script{"strainsweep_equal_fractions",
               STRAINSWEEP_EXE,
               {"3", "1", "2", "3", "5", "6", "9", "Y", "11", "2", "1", "2", "3", "Y", "0.6", "Y"},
               {"deformation", "TENSOR(1)", "TENSOR(2)", "TENSOR(3)", "TENSOR(5)", "TENSOR(6)",
                "TENSOR(9)", "the tensor shown is correct", "texture", "maximum rotation angle",
                "angle interval", "number of grains", "twin variants operating",
                "the variants are equal in volume fraction", "total volume fraction",
                "final confirmation"},
               {{9, "STRAIN-E.TXT"}}},
        // A restart that changes the texture, then the random texture and the fraction entry:
        // the first strain file stays, empty, beside the second.
        Script{
            "strainsweep_restart",
            STRAINSWEEP_EXE,
            {"1", "1", "1", "1", "2", "1", "Y", "1", "N", "2", "0", "3", "2", "N", "0.2", "0.3",
             "Y"},
            {"deformation", "texture", "maximum rotation angle", "angle interval",
             "number of grains", "twin variants operating",
             "the variants are equal in volume fraction", "total volume fraction",
             "final confirmation", "deformation", "texture", "number of grains",
             "twin variants operating", "the variants are equal in volume fraction",
             "volume fraction of variant 1", "volume fraction of variant 2", "final confirmation"},
            {{2, "STRAIN-CUBE.TXT"}, {11, "STRAIN-RANDOM.TXT"}}},
        Script{"axisprobe",
               AXISPROBE_EXE,
               {"3", "1"},
               {"number of random loading directions", "tension or compression"},
               {}}),
    [](const ::testing::TestParamInfo<Script>& paramInfo) {
      return std::string(paramInfo.param.name);
    });

}  // namespace
}  // namespace faults
