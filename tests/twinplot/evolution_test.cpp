// texevolve's files in twinplot: EVOLUTION.TXT as lines against the strain (read from its
// columns, a bad row refused with its line), and an ORIENTATIONS.TXT of one part drawn whole,
// its reoriented grains counted as grains, the part options refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_files.h"
#include "picture_scan.h"
#include "runtime/plot_error.h"
#include "twinplot/evolution_curves.h"
#include "twinplot_runs.h"

namespace {

using canvas::ShapeKind;
using twinplot_test::FixtureFolder;

const std::vector<std::string> kEvolution = {
    "# EVOLUTION.TXT (texevolve)",
    "# run: loading = plane-strain",
    "# run: twin-ratio = 1",
    "# run: grains = 3",
    "# step strain M slip twin twin_shear twin_fraction reoriented",
    "     0  0.000000  2.800000  0.800000  0.200000  0.000000  0.000000  0.000000",
    "     1  0.500000  2.700000  0.900000  0.100000  0.100000  0.141421  0.333333",
    "     2  1.000000  2.600000  0.950000  0.050000  0.150000  0.212132  0.333333",
};

TEST(Evolution, LinesOfTheFractionsAgainstStrain) {
  FixtureFolder folder;
  folder.write("EVOLUTION.TXT", kEvolution);
  const twinplot::Evolution table = twinplot::load_evolution(folder / "EVOLUTION.TXT");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[1].strain, 0.5);
  EXPECT_EQ(table.rows[2].twinFraction, 0.212132);
  EXPECT_EQ(table.rows[1].reoriented, 0.333333);
  EXPECT_EQ(table.rows[0].twinShare, 0.2);
  const canvas::Picture picture = twinplot::draw_evolution(table);
  // Each line has a point per row, rising with the strain from the plot's left edge.
  const canvas::Shape& twins =
      twinplot_test::only_shape(picture, ShapeKind::polyline, {"series", "twin-fraction"});
  ASSERT_EQ(twins.points.size(), 3u);
  EXPECT_LT(twins.points[0][0], twins.points[2][0]);
  EXPECT_GT(twins.points[0][1], twins.points[2][1]);  // page y grows downwards
  twinplot_test::text_shape(picture, "plane-strain, twin ratio r = 1, 3 grains");
}

TEST(Evolution, ARowThatIsNotOneIsRefusedWithItsLine) {
  FixtureFolder folder;
  std::vector<std::string> lines = kEvolution;
  lines[6] = "     1  0.500000  2.700000";
  folder.write("EVOLUTION.TXT", lines);
  try {
    twinplot::load_evolution(folder / "EVOLUTION.TXT");
    FAIL() << "a short row was read";
  } catch (const runtime::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("EVOLUTION.TXT:7:"), std::string::npos)
        << error.what();
  }
}

TEST(Evolution, AFileOfOnePartIsDrawnWholeAndHasNoParts) {
  // Three grains, the second reoriented into a twin (variant 1): three grains, all of the run.
  FixtureFolder folder;
  folder.write(
      "ORIENTATIONS.TXT",
      {"# run: grains = 3", "# run: parts = 1", "# grain variant system force weight phi1 Phi phi2",
       "       1  0  0   0.100000  1.000000  10.000000  20.000000  30.000000",
       "       2  1  4   0.600000  1.000000  40.000000  50.000000  60.000000",
       "       3  0  0   0.000000  1.000000  70.000000  80.000000  10.000000"});
  const twinplot_test::Outcome odf = twinplot_test::run_in(folder, "odf");
  EXPECT_EQ(odf.status, 0) << odf.err;
  EXPECT_EQ(odf.err.find("cut short"), std::string::npos) << odf.err;
  const twinplot_test::Outcome components = twinplot_test::run_in(folder, "components");
  EXPECT_EQ(components.status, 0) << components.err;
  for (const char* part :
       {"odf --before", "ipf --twins", "density --matrix", "section45 --variant 1"}) {
    const twinplot_test::Outcome refused =
        twinplot_test::run_in(folder, std::string(part) + " --force");
    EXPECT_EQ(refused.status, 2) << part;
    EXPECT_NE(refused.err.find("ORIENTATIONS.TXT is one part"), std::string::npos) << refused.err;
  }
}

}  // namespace
