// ORIENTATIONS.TXT: the rows of a known grain to the character, the number fields against
// snprintf over many magnitudes, the edges of the angle ranges, and the file in a whole run.
// The geometry against an outside library is tests/python/test_orientations.py.
#include "texpole/orientation_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "grains/orientation_step.h"
#include "kernel/bunge.h"
#include "kernel/orientation.h"
#include "runtime/command_line.h"
#include "runtime/result_files.h"
#include "tests/support/program_runner.h"

namespace texpole {
namespace {

constexpr twinning::VariantOrder kTableOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

std::string rows_of(const kernel::Mat3& g, const std::array<double, 12>& forces,
                    const OrientationWeights& weights, double grainWeight = 1.0,
                    std::int32_t grain = 1) {
  std::vector<char> text(orientation_rows_room(twinning::kStressTensor));
  char* end =
      put_orientation_rows(text.data(), grain, g, kTableOrder, forces, weights, grainWeight);
  return std::string(text.data(), static_cast<std::size_t>(end - text.data()));
}

TEST(OrientationFile, RowsOfTheUnrotatedCopperGrain) {
  kernel::Vec3 d{{1, 1, -1}}, n{{1, 1, 2}};
  kernel::Mat3 G;
  kernel::orientation_matrix(d, n, G);  // normalises d and n
  const kernel::Mat3 g = grains::grain_orientation(G, kernel::identity_matrix());
  // d along RD, n along ND: (112)[11-1] is (270, 35.26, 45); its twin on (111) the Copper twin
  // (552)[-1-15] at (90, 74.21, 45).
  std::array<double, 12> forces{};
  forces[0] = 0.31427;
  forces[11] = -0.157135;
  const OrientationWeights weights = orientation_weights(2, {0.2, 0.1}, 0.3);
  const std::vector<std::string> rows = lines_of(rows_of(g, forces, weights, 0.5, 7));
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "       7  0  0   0.000000  0.350000 270.000000  35.264390  45.000000");
  EXPECT_EQ(rows[1], "       7  1  1   0.314270  0.100000  90.000000  74.206831  45.000000");
  EXPECT_EQ(rows[2], "       7  2  2   0.000000  0.050000  90.000000  74.206831  45.000000");
  EXPECT_EQ(rows[3], "       7  3  3   0.000000  0.000000  90.000000  74.206831  45.000000");
  EXPECT_EQ(rows[12], "       7 12 12  -0.157135  0.000000 270.000000 144.735610 225.000000");
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 68u) << row;
}

TEST(OrientationFile, NumberFieldsAreTheCorrectlyRoundedDecimals) {
  // Forces and weights of every magnitude, ties of the binary value included: the fields are
  // snprintf's "%.6f" (no sign on a value that rounds to zero), at their width when they fit.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-9, 22);
  std::vector<double> values = {0.0,    -0.0,      5e-7,       -5e-7,      0.0000005,
                                2.5e-6, 0.1234565, 99.9999995, -9.9999995, 999.4999999,
                                1e300,  -1e20,     0.5,        1.0 / 3.0,  -2.0 / 3.0};
  for (int i = 0; i < 3000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  const kernel::Mat3 g = kernel::identity_matrix();
  for (std::size_t first = 0; first < values.size(); first += 12) {
    std::array<double, 12> forces{};
    OrientationWeights weights{};
    for (int k = 0; k < 12 && first + k < values.size(); ++k) {
      forces[k] = values[first + k];
      weights[k + 1] = values[values.size() - 1 - first - k];
    }
    const std::vector<std::string> rows = lines_of(rows_of(g, forces, weights));
    for (int v = 1; v <= 12; ++v) {
      const std::vector<std::string> fields = fields_of(rows[v]);
      ASSERT_EQ(fields.size(), 8u) << rows[v];
      for (int column : {3, 4}) {
        const double value = column == 3 ? forces[v - 1] : weights[v];
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.6f", value);
        std::string text = expected;
        if (text == "-0.000000") text = "0.000000";
        EXPECT_EQ(fields[column], text) << value;
      }
      if (std::fabs(forces[v - 1]) < 99.0 && std::fabs(weights[v]) < 9.0) {
        EXPECT_EQ(rows[v].size(), 68u) << rows[v];
      }
    }
  }
  std::array<double, 12> forces{};
  forces[0] = std::nan("");
  EXPECT_EQ(fields_of(lines_of(rows_of(g, forces, {}))[1])[3], "NaN");
}

TEST(OrientationFile, AnglesStayInTheirRanges) {
  struct Case {
    kernel::BungeAngles angles;
    const char* text;  // phi1 Phi phi2 as written
  };
  const Case cases[] = {
      // Rounding up to 360 is written as 0; a hair above 0 stays 0.
      {{359.99999996, 30.0, 10.0}, "   0.000000  30.000000  10.000000"},
      {{20.0, 100.0, 359.9999999}, "  20.000000 100.000000   0.000000"},
      {{1e-9, 45.0, 90.0}, "   0.000000  45.000000  90.000000"},
      // Phi 0 and 180: the turn goes to phi1, phi2 is 0.
      {{30.0, 0.0, 20.0}, "  50.000000   0.000000   0.000000"},
      {{30.0, 180.0, 20.0}, "  10.000000 180.000000   0.000000"},
  };
  for (const Case& c : cases) {
    const std::string row = lines_of(rows_of(kernel::bunge_matrix(c.angles), {}, {}))[0];
    EXPECT_EQ(row.substr(row.size() - 33), c.text) << c.angles.phi1 << " " << c.angles.phi2;
  }
}

TEST(OrientationFile, WeightsOfTheRun) {
  const OrientationWeights weights = orientation_weights(3, {0.25, 0.125, 0.0625, 7.0}, 0.4375);
  const OrientationWeights expected = {0.5625, 0.25, 0.125, 0.0625, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(weights, expected);
}

TEST(OrientationFile, HeaderEndsWithTheRunAndTheColumnNames) {
  const std::vector<std::string> header =
      lines_of(orientation_file_header("# run: version = 1\n# run: loading = tension\n"));
  ASSERT_GE(header.size(), 5u);
  for (const std::string& line : header) EXPECT_EQ(line[0], '#') << line;
  EXPECT_EQ(header[header.size() - 3], "# run: version = 1");
  EXPECT_EQ(header[header.size() - 2], "# run: loading = tension");
  EXPECT_EQ(header.back(), "# grain variant system force weight phi1 Phi phi2");
}

TEST(OrientationFile, WholeRunWritesOneMoreFile) {
  // Copper, tension, no scatter, full Euler space, {111}, 4 grains, 2 variants.
  const std::string answers = "1\n4\n0\n1\n111\n4\n2\n0.2\n0.1\nY\n";
  test_support::TempDir with, without;
  test_support::RunOptions options;
  options.arguments = {"--orientations"};
  const auto a = test_support::run_program(TEXPOLE_EXE, answers, with.path(), options);
  const auto b = test_support::run_program(TEXPOLE_EXE, answers, without.path());
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  std::vector<std::string> names = test_support::list_files(without.path());
  ASSERT_EQ(names.size(), 26u);
  for (const std::string& name : names) {
    EXPECT_EQ(test_support::read_file(with / name), test_support::read_file(without / name))
        << name;
  }
  names.push_back(std::string(runtime::kOrientationFileName));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(test_support::list_files(with.path()), names);
  const std::string text =
      test_support::read_file(with / std::string(runtime::kOrientationFileName));
  // The run's answers, one `# run:` line a key.
  const std::string run =
      "# run: version = " + std::string(runtime::suite_version()) +
      "\n# run: loading = tension\n# run: texture = copper\n# run: scatter = 0\n"
      "# run: grains = 4\n# run: family = 111\n# run: variants = 2\n# run: fractions = 0.2 0.1\n"
      "# run: ties = rank\n# run: seed = 5489\n";
  ASSERT_TRUE(text.starts_with(orientation_file_header(run)));
  const std::vector<std::string> rows = lines_of(text.substr(orientation_file_header(run).size()));
  ASSERT_EQ(rows.size(), 4u * 13u);
  // Every grain is the unrotated Copper grain under the same loading: the same 13 rows but for
  // the grain number.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].substr(8), rows[k % 13].substr(8)) << k;
  }
  EXPECT_EQ(rows[0], "       1  0  0   0.000000  0.700000 270.000000  35.264390  45.000000");
}

TEST(OrientationFile, OrientationsOnlyWritesThatFileAloneAndTheSameReport) {
  // A scattered Copper run of 300 grains on 1 and 4 threads, with --orientations and with
  // --orientations-only: the same console and the same ORIENTATIONS.TXT, and no other file.
  const std::string answers = "1\n4\n10\n1\n111\n300\n2\n0.2\n0.1\nY\n";
  for (const char* threads : {"1", "4"}) {
    test_support::TempDir full, only;
    test_support::RunOptions options;
    options.arguments = {"--orientations", "--threads", threads};
    const auto a = test_support::run_program(TEXPOLE_EXE, answers, full.path(), options);
    options.arguments = {"--orientations-only", "--threads", threads};
    const auto b = test_support::run_program(TEXPOLE_EXE, answers, only.path(), options);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const std::string name(runtime::kOrientationFileName);
    EXPECT_EQ(test_support::list_files(only.path()), std::vector<std::string>{name});
    EXPECT_TRUE(test_support::read_file(full / name) == test_support::read_file(only / name));
  }
}

}  // namespace
}  // namespace texpole
