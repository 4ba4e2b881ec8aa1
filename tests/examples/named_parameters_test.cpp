// Named parameters against the answer files of examples/: for every file, the parameters that
// say the same (worked out here from its answers, and written by hand for five) print that
// file's answers with --print-answers, and the run by name, the run of the printed file, and the
// run of the shipped file on standard input and by --answers give the same console, standard
// error, status and files, on 1 and 4 threads.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;
using test_support::list_files;
using test_support::read_file;
using test_support::run_program;
using test_support::TempDir;

using Words = std::vector<std::string>;

// The first word of every line.
Words answers_of(const std::string& annotated) {
  // A blank line still adds an empty word, because word is fresh for each line. Positions
  // therefore stay in step with the lines, which the callers rely on when they index the answers.
  std::istringstream in(annotated);
  Words words;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    words.push_back(word);
  }
  return words;
}

// The menu's texture names, 0 to 11.
const char* const kTextures[] = {
    "random",  "cube",        "goss",         "brass",        "copper",  "cube-goss-brass-copper",
    "a-fibre", "hot-rolling", "cold-rolling", "tensile-test", "r-fibre", "e-orientation"};

// Comma-separated, as --fractions takes its values: joined({"3", "0.1", "0.2"}, 1, 2) gives
// "0.1,0.2", and a count of 0 gives an empty text. Nothing checks the range, so from + count must
// not exceed words.size().
std::string joined(const Words& words, std::size_t from, std::size_t count) {
  std::string text;
  for (std::size_t i = from; i < from + count; ++i) text += (i == from ? "" : ",") + words[i];
  return text;
}

// The loading's answers from a[0]; returns the index after them.
std::size_t loading_options(const Words& a, Words& options) {
  // The comma operator drops the iterator that insert returns, so the function returns 1, the
  // single answer used.
  if (a[0] == "1") return options.insert(options.end(), {"--loading", "tension"}), 1;
  if (a[0] == "2") return options.insert(options.end(), {"--loading", "compression"}), 1;
  // TENSOR(1), (2), (3), (5), (6), (9), then "Y": the nine numbers row by row.
  const std::string nine = a[1] + "," + a[2] + "," + a[3] + "," + a[2] + "," + a[4] + "," + a[5] +
                           "," + a[3] + "," + a[5] + "," + a[6];
  // The six numbers fill a symmetric tensor, so a[2], a[3] and a[5] appear twice: 0.3 -0.2 0.5 1.1
  // 0.7 -0.4 becomes 0.3,-0.2,0.5,-0.2,1.1,0.7,0.5,0.7,-0.4.
  options.insert(options.end(), {"--tensor", nine});
  // The loading code, six numbers and the "Y" make eight answers.
  return 8;
}

// k walks the answers in dialogue order, so each k++ must match an answer that is present. "1 4 10
// 1 110 300 3 0.1 0.1 0.1 Y" gives tension, copper, scatter 10, family 110, count 300 and three
// fractions. With a list there are no texture, scatter or count answers to step over.
Words texpole_options(const Words& a, bool list) {
  Words options;
  std::size_t k = loading_options(a, options);
  if (!list) {
    const std::string texture = a[k++];
    options.insert(options.end(), {"--texture", kTextures[std::stoi(texture)]});
    // Texture 0 (random) has no scatter answer; reading one here would shift every later answer by
    // one.
    if (texture != "0") options.insert(options.end(), {"--scatter", a[k++]});
  }
  // The answer is consumed whatever its value, but only "2" needs an option.
  if (a[k++] == "2") options.push_back("--section45");
  options.insert(options.end(), {"--family", a[k++]});
  if (!list) options.insert(options.end(), {"--count", a[k++]});
  // The number of variants has no option of its own here: the length of the --fractions list
  // carries it.
  const std::size_t variants = std::stoul(a[k++]);
  options.insert(options.end(), {"--fractions", joined(a, k, variants)});
  return options;
}

// Same walk as texpole_options, but a texture other than random takes two answers, and the
// fractions come in one of two forms. "1 4 20 1 300 3 Y 0.3 Y" gives --max-angle 20 --interval 1
// --count 300 --variants 3 --equal-total 0.3.
Words strainsweep_options(const Words& a) {
  Words options;
  std::size_t k = loading_options(a, options);
  const std::string texture = a[k++];
  options.insert(options.end(), {"--texture", kTextures[std::stoi(texture)]});
  if (texture != "0") {
    options.insert(options.end(), {"--max-angle", a[k], "--interval", a[k + 1]});
    k += 2;
  }
  options.insert(options.end(), {"--count", a[k++]});
  const std::string variants = a[k++];
  // After "Y" a single total follows, so the number of variants must be passed too; otherwise one
  // fraction per variant follows and the list's length gives the number.
  if (a[k++] == "Y") {
    options.insert(options.end(), {"--variants", variants, "--equal-total", a[k]});
  } else {
    options.insert(options.end(), {"--fractions", joined(a, k, std::stoul(variants))});
  }
  return options;
}

// The count comes before the loading here, so loading_options, which reads its code from a[0],
// does not fit.
Words axisprobe_options(const Words& a) {
  return {"--count", a[0], "--loading", a[1] == "1" ? "tension" : "compression"};
}

struct Program {
  std::string exe;
  Words inputs;  // --grains FILE for the answer files of a list
  // False leaves --threads off the command line, as for axisprobe.
  bool threads = true;
};

// The program of an answer file, as examples_test.cpp picks it.
Program program_for(const std::string& name) {
  if (name.rfind("strainsweep-", 0) == 0) return {STRAINSWEEP_EXE, {}, true};
  if (name.rfind("axisprobe-", 0) == 0) return {AXISPROBE_EXE, {}, false};
  const std::pair<const char*, const char*> kInputs[] = {
      {"grains-", "grain-lists/copper-brass-300.txt"},
      {"map-ang-", "grain-maps/nickel-map.ang"},
      {"map-ctf-", "grain-maps/nickel-map.ctf"},
  };
  for (const auto& [prefix, input] : kInputs) {
    if (name.rfind(prefix, 0) == 0) {
      return {TEXPOLE_EXE, {"--grains", std::string(EXAMPLES_DIR) + "/" + input}, true};
    }
  }
  return {TEXPOLE_EXE, {}, true};
}

Words named_options(const std::string& name, const Words& answers) {
  if (name.rfind("strainsweep-", 0) == 0) return strainsweep_options(answers);
  if (name.rfind("axisprobe-", 0) == 0) return axisprobe_options(answers);
  // Non-empty inputs mean the grains come from a file, which decides the shape of the answers.
  return texpole_options(answers, !program_for(name).inputs.empty());
}

struct Outcome {
  test_support::RunResult result;
  std::map<std::string, std::string> files;
};

// The program's own inputs precede the arguments under test. The files are read into memory before
// dir goes out of scope, so outcomes can be compared after their folders are gone.
Outcome run_in_fresh_folder(const Program& program, const Words& arguments,
                            const std::string& input) {
  TempDir dir;
  test_support::RunOptions options;
  options.arguments = program.inputs;
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  Outcome outcome{run_program(program.exe, input, dir.path(), options), {}};
  for (const std::string& file : list_files(dir.path())) {
    outcome.files[file] = read_file(dir / file);
  }
  return outcome;
}

void expect_same(const Outcome& a, const Outcome& b) {
  EXPECT_EQ(a.result.status, b.result.status);
  EXPECT_EQ(a.result.out, b.result.out);
  EXPECT_EQ(a.result.err, b.result.err);
  // Comparing the maps covers names as well as bytes; a plain EXPECT_EQ would print whole files on
  // failure.
  EXPECT_TRUE(a.files == b.files) << "the files differ";
}

// The run on the shipped file is the reference for the other three, taken afresh for each thread
// setting. A failed ASSERT leaves only this function, so the caller goes on to its next answer
// file.
void check_equivalence(const std::string& name, const Words& named) {
  SCOPED_TRACE(name);
  const Program program = program_for(name);
  const std::string shipped = read_file(fs::path(EXAMPLES_DIR) / name);
  Words printArguments = named;
  printArguments.push_back("--print-answers");
  // Standard input is empty, so the printed answers can come only from the parameters and
  // defaults.
  const Outcome printed = run_in_fresh_folder(program, printArguments, "");
  ASSERT_EQ(printed.result.status, 0) << printed.result.err;
  EXPECT_TRUE(printed.files.empty());
  // Only first words are compared, so the notes after the answers may differ, but the number of
  // lines must match.
  EXPECT_EQ(answers_of(printed.result.out), answers_of(shipped)) << printed.result.out;
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    Words threadArguments;
    if (program.threads) threadArguments = {"--threads", threads};
    Words byName = threadArguments;
    byName.insert(byName.end(), named.begin(), named.end());
    const Outcome fromFile = run_in_fresh_folder(program, threadArguments, shipped);
    ASSERT_EQ(fromFile.result.status, 0) << fromFile.result.err;
    // A clean run says nothing on standard error (a map's run says what it read).
    if (program.inputs.empty()) {
      EXPECT_EQ(fromFile.result.err, "");
    }
    expect_same(run_in_fresh_folder(program, byName, ""), fromFile);
    expect_same(run_in_fresh_folder(program, threadArguments, printed.result.out), fromFile);
    Words fromAnswers = threadArguments;
    fromAnswers.insert(fromAnswers.end(), {"--answers", (fs::path(EXAMPLES_DIR) / name).string()});
    expect_same(run_in_fresh_folder(program, fromAnswers, ""), fromFile);
  }
}

TEST(NamedParameters, EveryAnswerFileByItsParameters) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
    const std::string name = entry.path().filename();
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      names.push_back(name);
    }
  }
  // Without this, a folder with no answer files would pass without checking anything.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    check_equivalence(name,
                      named_options(name, answers_of(read_file(fs::path(EXAMPLES_DIR) / name))));
  }
}

// The defaults fill what is not given.
TEST(NamedParameters, WrittenByHand) {
  // Options left out on purpose test the defaults: the first case names only the texture, so
  // loading, scatter, family, count and fractions must default to that file's answers.
  const std::pair<const char*, Words> kCases[] = {
      {"copper-tension-111.txt", {"--texture", "copper"}},
      {"cube-compression-100.txt",
       {"--loading", "compression", "--texture", "cube", "--scatter", "15", "--family", "100",
        "--count", "500", "--fractions", "0.3"}},
      {"stress-tensor-random-100.txt", {"--tensor", "1,0,0,0,0,0,0,0,-1", "--family", "100"}},
      {"grains-tension-111.txt", {"--loading", "tension"}},
      {"strainsweep-copper-tension.txt", {"--texture", "copper"}},
  };
  for (const auto& [name, named] : kCases) check_equivalence(name, named);
}

}  // namespace
