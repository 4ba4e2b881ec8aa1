// The texture pictures of a measured texture (a map, a list) drawn as it is: its ODF against
// the run that twins it, read before twinning; its counts and notes; the words refused for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "twinplot_runs.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::run_in;

const std::string kMap = TWIN_EXAMPLES "/grain-maps/nickel-map.ang";
const std::string kList = TWIN_EXAMPLES "/grain-lists/copper-brass-300.txt";

// The rows of numbers of a --data file: the '#' lines left out.
std::vector<std::vector<double>> data_rows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<double> row;
    double value = 0.0;
    while (fields >> value) row.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

// The map's ODF drawn directly and that of texpole's run of it before twinning agree at every
// grid point: only the run's angles and weights, rounded to 6 decimals in ORIENTATIONS.TXT, differ.
TEST(MeasuredTexture, OdfOfAMapIsItsRunBeforeTwinning) {
  FixtureFolder folder;
  const std::string command = "cd '" + folder.path().string() +
                              "' && '" TEXPOLE_PROGRAM "' --orientations-only --grains '" + kMap +
                              "' <'" TWIN_EXAMPLES "/map-ang-tension-111.txt' >console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("console.txt");
  const auto direct = run_in(folder, "odf '" + kMap + "' --data map.txt -o map.png");
  ASSERT_EQ(direct.status, 0) << direct.err;
  const auto run = run_in(folder, "odf --before --data run.txt -o run.png");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto measured = data_rows(folder.read("map.txt"));
  const auto twinned = data_rows(folder.read("run.txt"));
  ASSERT_EQ(measured.size(), twinned.size());
  ASSERT_GT(measured.size(), 1000u);
  for (std::size_t k = 0; k < measured.size(); ++k) {
    ASSERT_EQ(measured[k].size(), 4u);
    for (int c = 0; c < 3; ++c) ASSERT_EQ(measured[k][c], twinned[k][c]) << "row " << k;
    ASSERT_NEAR(measured[k][3], twinned[k][3], 1e-4) << "row " << k;
  }
  // The reader's summary on standard error, as texpole says it; the counts are points.
  EXPECT_NE(direct.err.find("twinplot: " + kMap + ": .ang, phase 1 (Nickel, m-3m): 192 points"),
            std::string::npos)
      << direct.err;
  EXPECT_NE(folder.read("map.txt").find(", 171 points; as measured"), std::string::npos);
}

// Every picture of ORIENTATIONS.TXT draws a list, its data counting orientations.
TEST(MeasuredTexture, EveryTexturePictureDrawsAList) {
  FixtureFolder folder;
  for (const std::string picture : {"density", "section45", "odf", "components", "ipf"}) {
    const auto outcome = run_in(folder, picture + " '" + kList + "' -o " + picture + ".svg");
    EXPECT_EQ(outcome.status, 0) << picture << ": " << outcome.err;
  }
  ASSERT_EQ(run_in(folder, "density '" + kList + "' --unweighted --data d.txt").status, 0);
  EXPECT_NE(folder.read("d.txt").find(", 300 orientations\n# as measured: every orientation, "
                                      "unweighted"),
            std::string::npos)
      << folder.read("d.txt");
}

// A map of a phase that is not face-centred is drawn as it is: only a run that twins it needs an
// fcc lattice (texpole refuses the same map).
TEST(MeasuredTexture, AMapOfAnyCubicLatticeIsDrawn) {
  FixtureFolder folder;
  const std::string ferrite = TWIN_EXAMPLES "/../tests/maps/fixtures/ferrite.ang";
  for (const std::string picture : {"odf", "components"}) {
    const auto outcome = run_in(folder, picture + " '" + ferrite + "' -o " + picture + ".svg");
    EXPECT_EQ(outcome.status, 0) << picture << ": " << outcome.err;
    EXPECT_EQ(outcome.err.find("face-centred"), std::string::npos) << outcome.err;
  }
}

// A part of a run asked of a measured texture, or a reading option of one given a run's folder:
// a usage error naming the word, before anything is read or written.
TEST(MeasuredTexture, WordsThatDoNotFitTheInputAreRefused) {
  FixtureFolder folder;
  folder.write("ORIENTATIONS.TXT", {"1 0 0 0 1 10 20 30"});
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"odf '" + kMap + "' --before", "--before picks a part of a run's ORIENTATIONS.TXT"},
      {"ipf '" + kMap + "' --matrix", "--matrix picks a part"},
      {"density '" + kList + "' --twins", "--twins picks a part"},
      {"section45 '" + kList + "' --variant 2", "--variant picks a part"},
      {"odf --phase 1", "--phase reads a measured texture FILE"},
      {"components . --radians", "--radians reads a measured texture FILE"},
      {"odf '" + kMap + "' --rd x --nd x", "--rd x --nd x: RD and ND must be perpendicular"},
      {"odf '" + kMap + "' --min-ci low", "--min-ci low: the least confidence index is a number"},
      {"odf '" + kMap + "' --phase 2", "is not m-3m"},
      {"poles '" + kMap + "' --phase 1", "--phase belongs to density, section45, odf"},
  };
  for (const auto& c : cases) {
    const auto outcome = run_in(folder, c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << ": " << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "odf.png")) << c.arguments;
  }
}

}  // namespace
