// `texpole --grains FILE` end to end: the dialogue of the mode, a listed Cube grain against
// the first grain of a Cube run, weights against repeated lines, bad lists, and the grain rows
// of ORIENTATIONS.TXT read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dialogue_script.h"
#include "tests/support/program_runner.h"

namespace texpole {
namespace {

namespace fs = std::filesystem;
using test_support::list_files;
using test_support::read_file;
using test_support::read_lines;
using test_support::RunResult;
using test_support::TempDir;
using test_support::write_file;

// The deformation menu's answers: tension, compression, or a stress tensor confirmed. A drawn
// run takes the tensor in RD, -TD, ND, a list in RD, TD, ND: kListTensor is kTensor's tensor.
const std::string kTension = "1\n";
const std::string kCompression = "2\n";
const std::string kTensor = "3\n1\n0.3\n0\n0\n0.2\n-1\nY\n";
const std::string kListTensor = "3\n1\n-0.3\n0\n0\n-0.2\n-1\nY\n";

// What follows the Euler-space question in both modes' answers: after the pole family (and, for
// a drawn texture, the grain count) three variants of 0.1 and "Y".
const std::string kVariants = "3\n0.1\n0.1\n0.1\nY\n";

std::string list_answers(const std::string& loading, int family) {
  return loading + "1\n" + std::to_string(family) + "\n" + kVariants;
}

RunResult run_texpole(const std::string& input, const fs::path& dir,
                      std::vector<std::string> arguments = {}) {
  test_support::RunOptions options;
  options.arguments = std::move(arguments);
  return test_support::run_program(TEXPOLE_EXE, input, dir, options);
}

std::string report_tail(const std::string& out) {
  const auto start = out.find("--------------------------------------------------\nnet P:");
  return start == std::string::npos ? "" : out.substr(start);
}

std::vector<std::string> output_files(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : list_files(dir)) {
    if (name != "ORIENTATIONS.TXT") names.push_back(name);
  }
  return names;
}

TEST(TexpoleGrainListRun, DialogueAsksNeitherTextureNorScatterNorGrainCount) {
  TempDir dir;
  write_file(dir / "LIST", "0 0 0\n");
  TempDir run;
  // An invalid pole family goes back to the Euler-space question; "N" starts again.
  test_support::DialogueScript s;
  s.banner().deformation_menu("1").euler_space("1").pole_family("1").says("  WARNING INPUT!!!!");
  s.euler_space("3").pole_family("111").variant_count("1").fractions({"1"});
  s.final_confirmation("N").deformation_menu("0");
  const RunResult result = run_texpole(s.input, run.path(), {"--grains", (dir / "LIST").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_TRUE(list_files(run.path()).empty());
}

TEST(TexpoleGrainListRun, OneCubeOrientationIsTheFirstGrainOfACubeRun) {
  struct Case {
    const char* name;
    std::string loading;
    std::string listLoading;
    int family;
  };
  const Case cases[] = {{"tension", kTension, kTension, 100},
                        {"compression", kCompression, kCompression, 110},
                        {"tensor", kTensor, kListTensor, 111}};
  TempDir lists;
  write_file(lists / "CUBE", "# Cube\n0 0 0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir drawn, listed;
    const std::string family = std::to_string(c.family);
    const RunResult cube =
        run_texpole(c.loading + "1\n10\n1\n" + family + "\n1\n" + kVariants, drawn.path());
    ASSERT_EQ(cube.status, 0) << cube.err;
    const RunResult list = run_texpole(list_answers(c.listLoading, c.family), listed.path(),
                                       {"--grains", (lists / "CUBE").string()});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(report_tail(list.out), report_tail(cube.out));
    ASSERT_EQ(list_files(listed.path()), list_files(drawn.path()));
    for (const std::string& name : list_files(drawn.path())) {
      EXPECT_EQ(read_file(listed / name), read_file(drawn / name)) << name;
    }
  }
}

TEST(TexpoleGrainListRun, WeightTwoIsTheLineTwice) {
  // Assorted orientations, some near a Cube, Goss or Copper grain.
  const char* angles[] = {"0 0 0",         "0 45 0",     "135 35.264 270", "17.5 63.2 301.9",
                          "210 170 5",     "90 90 90",   "3 2 1",          "300.25 44.9 12.75",
                          "45 54.7356 45", "359 179 359"};
  std::string twice, weighted;
  for (const char* line : angles) {
    twice += std::string(line) + "\n" + line + "\n";
    weighted += std::string(line) + " 2\n";
  }
  TempDir lists;
  write_file(lists / "TWICE", twice);
  write_file(lists / "WEIGHTED", weighted);
  for (const std::string& loading : {kTension, kTensor}) {
    TempDir a, b;
    const RunResult first =
        run_texpole(list_answers(loading, 110), a.path(), {"--grains", (lists / "TWICE").string()});
    const RunResult second = run_texpole(list_answers(loading, 110), b.path(),
                                         {"--grains", (lists / "WEIGHTED").string()});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_NE(report_tail(first.out), "");
    EXPECT_NE(report_tail(first.out).find("MAGA=     20.0000"), std::string::npos);
    EXPECT_EQ(report_tail(first.out), report_tail(second.out));
  }
}

TEST(TexpoleGrainListRun, BadListEndsBeforeAnyPromptAndAnyFile) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file of that name; "/": a folder
    std::string err;
  };
  const Case cases[] = {
      {"text in a number field", "10 20 30\n10 twenty 30\n",
       "LIST:2: Phi 'twenty' is not a number"},
      {"NaN", "# measured\n10 nan 30\n", "LIST:2: Phi 'nan' is not a finite angle"},
      {"negative weight", "10 20 30 1\n10 20 30 -1\n", "LIST:2: weight '-1' is negative"},
      {"all weights 0", "10 20 30 0\n10 20 30 0.0\n", "LIST: every weight is 0: no grain to twin"},
      {"empty", "", "LIST: the file is empty"},
      {"missing", nullptr, "LIST: cannot be opened: No such file or directory"},
      {"folder", "/", "LIST: is a folder, not a list of orientations"},
      // What the file holds is shown with its control bytes and invalid UTF-8 escaped.
      {"invalid UTF-8", "10 \xff 30\n", "LIST:1: Phi '\\xff' is not a number"},
      {"terminal escapes in a phase name",
       "# MaterialName Ni\x1b[31mRED\a\n# Symmetry 62\n0 0 0 0 0 1 1 1\n",
       "LIST has no m-3m phase, and only m-3m phases are twinned; its phases: 1 "
       "Ni\\x1b[31mRED\\x07 (6/mmm) (see texpole --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.text != nullptr && std::string(c.text) == "/") {
      fs::create_directory(dir / "LIST");
    } else if (c.text != nullptr) {
      write_file(dir / "LIST", c.text);
    }
    const auto before = list_files(dir.path());
    const RunResult result =
        run_texpole(list_answers(kTension, 100), dir.path(), {"--grains", "LIST"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "texpole: " + c.err + "\n");
    EXPECT_EQ(list_files(dir.path()), before);
  }
}

// A map's m-3m phase whose header does not show a face-centred lattice ends the run before any
// prompt, naming what the header shows; --assume-fcc twins it, noted on standard error and in
// the run's header. A face-centred phase (palladium's reflectors) is twinned without a word.
TEST(TexpoleGrainListRun, MapPhaseNotShownFaceCentredIsRefusedUnlessAssumed) {
  struct Case {
    const char* file;
    const char* shows;  // nullptr: face-centred
  };
  const Case cases[] = {
      {"ferrite.ang",
       "phase 1 (Iron (Alpha), m-3m): not face-centred (reflector {110}: a "
       "body-centred lattice)"},
      {"four-phase.ctf",
       "phase 4 (Pyrope, m-3m): lattice not shown (space group 11, outside "
       "the cubic groups 195-230, which contradicts its Laue group m-3m)"},
      {"palladium.ang", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string map = std::string(MAP_FIXTURES) + "/" + c.file;
    TempDir dir;
    const RunResult plain =
        run_texpole(list_answers(kTension, 111), dir.path(), {"--grains", map, "--orientations"});
    if (c.shows == nullptr) {
      EXPECT_EQ(plain.status, 0);
      EXPECT_EQ(plain.err.find("assume-fcc"), std::string::npos) << plain.err;
      EXPECT_EQ(read_file(dir / "ORIENTATIONS.TXT").find("assume-fcc"), std::string::npos);
      continue;
    }
    EXPECT_EQ(plain.status, 2);
    EXPECT_EQ(plain.out, "");
    EXPECT_NE(plain.err.find("texpole: " + map + ": " + c.shows + ", and only face-centred"),
              std::string::npos)
        << plain.err;
    EXPECT_NE(plain.err.find("say so with --assume-fcc"), std::string::npos);
    EXPECT_TRUE(list_files(dir.path()).empty());

    const RunResult assumed = run_texpole(list_answers(kTension, 111), dir.path(),
                                          {"--grains", map, "--orientations", "--assume-fcc"});
    EXPECT_EQ(assumed.status, 0) << assumed.err;
    EXPECT_NE(assumed.err.find("texpole: note: " + map + ": " + c.shows +
                               "; twinned as face-centred, as --assume-fcc says\n"),
              std::string::npos)
        << assumed.err;
    const std::string orientations = read_file(dir / "ORIENTATIONS.TXT");
    EXPECT_NE(orientations.find("\n# run: map = yes\n"), std::string::npos);
    EXPECT_NE(orientations.find("\n# run: assume-fcc = yes\n"), std::string::npos);
  }
}

// The fields of a line, read as numbers (NaN as written).
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  for (std::string field; in >> field;) values.push_back(std::strtod(field.c_str(), nullptr));
  return values;
}

// Printed values of two runs of the same texture: within one unit of the last digit (1e-4),
// or, for a folded Euler angle below 1 degree, where its arc cosine turns the last bits of the
// orientation into a larger change, within 0.01. NaN matches NaN, and in the Euler files also an
// angle within 0.01 of 0 or 90 degrees: there the arc cosine's argument lies at 1 or -1, and its
// last bit decides between an angle and NaN.
bool close(double a, double b, bool euler) {
  if (std::isnan(a) && std::isnan(b)) return true;
  if (std::isnan(a) || std::isnan(b)) {
    const double angle = std::isnan(a) ? b : a;
    return euler && (std::abs(angle) < 1e-2 || std::abs(angle - 90.0) < 1e-2);
  }
  const double tolerance = euler && std::min(a, b) < 1.0 ? 1e-2 : 1.0001e-4;
  return std::abs(a - b) <= tolerance;
}

struct OrientationRow {
  std::vector<double> fields;  // grain variant system force weight phi1 Phi phi2
  std::string line;
};

std::vector<OrientationRow> orientation_rows(const fs::path& file) {
  std::vector<OrientationRow> rows;
  for (const std::string& line : read_lines(file)) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back({numbers(line), line});
  }
  return rows;
}

TEST(TexpoleGrainListRun, GrainRowsOfOrientationsReadBackGiveTheSameTexture) {
  // Copper with a 10-degree scatter under each loading, then the same loading on its grain rows.
  for (const std::string& loading : {kTension, kTensor}) {
    SCOPED_TRACE(loading);
    TempDir first;
    const RunResult drawn =
        run_texpole(loading + "4\n10\n1\n111\n200\n" + kVariants, first.path(), {"--orientations"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    if (!fs::exists(first / "ORIENTATIONS.TXT")) {
      GTEST_SKIP() << "this texpole does not write ORIENTATIONS.TXT";
    }
    const auto rows = orientation_rows(first / "ORIENTATIONS.TXT");
    std::string grains = "# the grain rows of a Copper run\n";
    for (const OrientationRow& row : rows) {
      ASSERT_EQ(row.fields.size(), 8u) << row.line;
      if (row.fields[1] == 0.0) grains += row.line + "\n";
    }
    TempDir lists, second;
    write_file(lists / "GRAINS", grains);
    // The rows are in RD, TD, ND, and so is the list's tensor.
    const RunResult listed =
        run_texpole(list_answers(loading == kTensor ? kListTensor : loading, 111), second.path(),
                    {"--grains", (lists / "GRAINS").string(), "--orientations"});
    ASSERT_EQ(listed.status, 0) << listed.err;

    // The elongations (the net axes and MAGA are those times the grains' weight, 1 - f).
    const auto elongations = [](const std::string& out) {
      std::vector<double> values;
      std::istringstream in(report_tail(out));
      for (std::string line; std::getline(in, line);) {
        if (line.starts_with("the total")) values.push_back(std::stod(line.substr(45)));
      }
      return values;
    };
    const auto e1 = elongations(drawn.out), e2 = elongations(listed.out);
    ASSERT_EQ(e1.size(), 3u);
    ASSERT_EQ(e2.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(e1[k], e2[k], 1.0001e-4);

    // Grains whose driving forces tie at two consecutive ranks (to the printed digits), as the
    // unrotated first grain's do: the tied variants may come in either order, so their twin
    // records are left out.
    std::set<int> tied;
    int grainCount = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& x = rows[i].fields;
      if (x[1] == 0.0) ++grainCount;
      if (x[1] >= 2.0 && std::abs(x[3] - rows[i - 1].fields[3]) < 2e-6) {
        tied.insert(static_cast<int>(x[0]));
      }
    }
    ASSERT_EQ(grainCount, 200);
    EXPECT_LT(tied.size(), 10u);

    ASSERT_EQ(output_files(second.path()), output_files(first.path()));
    for (const std::string& name : output_files(first.path())) {
      const auto a = read_lines(first / name), b = read_lines(second / name);
      ASSERT_EQ(a.size(), b.size()) << name;
      const bool euler = name.starts_with("PHIS");
      const bool twin = name.find("TWIN") != std::string::npos;
      const std::size_t perGrain = a.size() / static_cast<std::size_t>(grainCount);
      int differing = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (twin && tied.contains(static_cast<int>(i / perGrain) + 1)) continue;
        const auto x = numbers(a[i]), y = numbers(b[i]);
        bool same = x.size() == y.size();
        for (std::size_t k = 0; same && k < x.size(); ++k) same = close(x[k], y[k], euler);
        if (!same && ++differing <= 5) {
          ADD_FAILURE() << name << ":" << i + 1 << ": " << a[i] << " | " << b[i];
        }
      }
    }

    // The same twin systems in the same rank order, their forces, and the rows' weights.
    const auto back = orientation_rows(second / "ORIENTATIONS.TXT");
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& x = rows[i].fields;
      const auto& y = back[i].fields;
      ASSERT_EQ(y.size(), 8u) << back[i].line;
      EXPECT_EQ(x[0], y[0]) << back[i].line;
      EXPECT_EQ(x[1], y[1]) << back[i].line;
      if (!tied.contains(static_cast<int>(x[0]))) {
        EXPECT_EQ(x[2], y[2]) << rows[i].line << " | " << back[i].line;
      }
      EXPECT_NEAR(x[3], y[3], 1.0001e-6) << rows[i].line << " | " << back[i].line;
      EXPECT_NEAR(x[4], y[4], 1.0001e-6) << rows[i].line << " | " << back[i].line;
    }
  }
}

}  // namespace
}  // namespace texpole
