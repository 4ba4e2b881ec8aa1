// The answer files of examples/: each one runs to its end, and the notes after the answers
// change nothing: the run of the answers alone (the first word of each line) gives the same
// console, the same files byte for byte and the same exit status.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;
using test_support::list_files;
using test_support::read_file;
using test_support::run_program;
using test_support::TempDir;

// Every answer alone on its line.
std::string answers_alone(const std::string& annotated) {
  std::istringstream in(annotated);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string answer;
    words >> answer;
    out += answer + "\n";
  }
  return out;
}

// The program an answer file is for: its name starts with strainsweep- or axisprobe-, or it is
// texpole's.
std::string program_for(const std::string& name) {
  if (name.rfind("strainsweep-", 0) == 0) return STRAINSWEEP_EXE;
  if (name.rfind("axisprobe-", 0) == 0) return AXISPROBE_EXE;
  return TEXPOLE_EXE;
}

// The arguments of an answer file's run: the answer files of texpole --grains twin the shipped
// orientation list (their names start with grains-) or one of the shipped maps (map-ang-,
// map-ctf-).
std::vector<std::string> arguments_for(const std::string& name) {
  static const std::pair<const char*, const char*> kInputs[] = {
      {"grains-", "grain-lists/copper-brass-300.txt"},
      {"map-ang-", "grain-maps/nickel-map.ang"},
      {"map-ctf-", "grain-maps/nickel-map.ctf"},
  };
  for (const auto& [prefix, input] : kInputs) {
    if (name.rfind(prefix, 0) == 0) return {"--grains", std::string(EXAMPLES_DIR) + "/" + input};
  }
  return {};
}

struct Outcome {
  test_support::RunResult result;
  std::map<std::string, std::string> files;
};

Outcome run_in_fresh_folder(const std::string& name, const std::string& input) {
  TempDir dir;
  test_support::RunOptions options;
  options.arguments = arguments_for(name);
  Outcome outcome{run_program(program_for(name), input, dir.path(), options), {}};
  for (const std::string& file : list_files(dir.path())) {
    outcome.files[file] = read_file(dir / file);
  }
  return outcome;
}

TEST(Examples, EachRunsAndItsNotesChangeNothing) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      names.push_back(entry.path().filename());
    }
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string annotated = read_file(fs::path(EXAMPLES_DIR) / name);
    const std::string alone = answers_alone(annotated);
    const Outcome noted = run_in_fresh_folder(name, annotated);
    const Outcome plain = run_in_fresh_folder(name, alone);
    EXPECT_EQ(noted.result.status, 0) << noted.result.err;
    EXPECT_FALSE(noted.files.empty());
    EXPECT_EQ(noted.result.status, plain.result.status);
    EXPECT_EQ(noted.result.out, plain.result.out);
    EXPECT_EQ(noted.result.err, plain.result.err);
    EXPECT_TRUE(noted.files == plain.files) << "the files differ";
  }
}

}  // namespace
