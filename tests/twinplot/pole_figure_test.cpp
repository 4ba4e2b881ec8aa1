// The pole figure as a reader sees it: one marker per finite record in its series' colour,
// the sample axes where the labels say, the family and grain count in the title.
#include "twinplot/pole_figure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "canvas/palette.h"
#include "fixture_files.h"
#include "picture_scan.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "twinplot/run.h"

namespace {

using canvas::Picture;
using canvas::Shape;
using canvas::ShapeKind;
using twinplot_test::FixtureFolder;
using twinplot_test::marker_points;
using twinplot_test::only_shape;
using twinplot_test::pole_record;
using twinplot_test::text_shape;

// Family 0 takes the family whose files are in the folder, and variant 0 asks for no single
// variant. A load that throws here ends the test as failed, so loads that must be refused go
// through error_of instead.
Picture draw(const FixtureFolder& folder, int family = 0, int variant = 0) {
  return twinplot::draw_pole_figure(twinplot::load_pole_figure(folder.path(), family, variant));
}

std::string twin_name(int family, int rank) {
  return runtime::pole_file_name(family, rank);
}

// The class pads the rank to two digits, "variant-03", while the legend text says "variant 3"; a
// test needs the right form for each.
std::string variant_class(int rank) {
  char name[32];
  std::snprintf(name, sizeof name, "variant-%02d", rank);
  return name;
}

// Loads without drawing and returns the message of the PlotError, or "no error" if the load
// succeeds, so a search for message text then fails. An exception of another type passes through
// and fails the test.
std::string error_of(const FixtureFolder& folder, int family = 0, int variant = 0) {
  try {
    twinplot::load_pole_figure(folder.path(), family, variant);
  } catch (const runtime::PlotError& error) {
    return error.what();
  }
  return "no error";
}

// The unrotated Cube grain's {100} poles in list order: [010] plots at Y = -1.
const std::vector<std::string> kCubeGrain = {pole_record(1, 0), pole_record(0, -1),
                                             pole_record(0, 0), pole_record(-1, 0),
                                             pole_record(0, 1), pole_record(0, 0)};

// A {100} grain has six records, so each file of 12 records here stands for two grains.
TEST(TwinplotPoles, OneMarkerPerFiniteRecordInTheColourOfItsSeries) {
  FixtureFolder folder;
  std::vector<std::string> matrix = kCubeGrain;
  // The second grain leaves out its last pole and the NaN line takes its place. The file keeps 12
  // records, hence 2 grains, but only 11 can be drawn.
  matrix.insert(matrix.end(), kCubeGrain.begin(), kCubeGrain.end() - 1);
  matrix.push_back("     NaN       NaN");
  // The empty list is for the twin files, which the loop below then overwrites one by one.
  twinplot_test::write_pole_files(folder, 100, matrix, {});
  for (int rank = 1; rank <= 12; ++rank) {
    std::vector<std::string> twin;
    // Within a rank the points differ, and they all stay inside the unit circle: the farthest,
    // rank 12 with k = 11, is (0.60, -0.77), about 0.98 from the centre.
    for (int k = 0; k < 12; ++k) twin.push_back(pole_record(0.05 * rank, -0.07 * k));
    // Fortran prints asterisks for a number too wide for its field. Such a record must be skipped
    // like a NaN, not refused as a bad line, which makes the skipped count 2 with the one of the
    // matrix.
    if (rank == 5) twin[3] = "********    0.1000";
    folder.write(twin_name(100, rank), twin);
  }

  const Picture picture = draw(folder);
  const Shape& matrixMarkers = only_shape(picture, ShapeKind::markers, {"pole", "matrix"});
  EXPECT_EQ(matrixMarkers.points.size(), 11u);
  EXPECT_EQ(matrixMarkers.fill, "#000000");
  // Starting with the matrix's black means that a variant drawn in black would leave 12 colours in
  // the set, not 13.
  std::set<std::string> colours = {"#000000"};
  for (int rank = 1; rank <= 12; ++rank) {
    const Shape& markers = only_shape(picture, ShapeKind::markers, {"pole", variant_class(rank)});
    EXPECT_EQ(markers.points.size(), rank == 5 ? 11u : 12u) << rank;
    EXPECT_EQ(markers.fill, canvas::variant_colour(rank));
    colours.insert(markers.fill);
    // The legend counts grains, as the title does, whatever their poles that are not finite.
    text_shape(picture, "variant " + std::to_string(rank) + " (2)");
  }
  EXPECT_EQ(colours.size(), 13u) << "every series has a colour of its own";
  // 11 matrix markers and 12 series of 12, less the one of asterisks: 154.
  EXPECT_EQ(marker_points(picture, {"pole"}).size(), 11u + 12u * 12u - 1u);
  text_shape(picture, "matrix (2)");
  text_shape(picture, "not finite, skipped: 2");
  text_shape(picture, "{100} pole figure, 2 grains");
}

TEST(TwinplotPoles, PolesAlongTheSampleAxesLieWhereTheLabelsSay) {
  FixtureFolder folder;
  twinplot_test::write_pole_files(folder, 100, kCubeGrain,
                                  std::vector<std::string>(6, pole_record(0.5, -0.25)));
  const Picture picture = draw(folder);
  const Shape& circle = only_shape(picture, ShapeKind::circle, {"unit-circle"});
  const double cx = circle.points[0][0];
  const double cy = circle.points[0][1];
  const double r = circle.r;
  // The markers keep the order of the file, so the indices below are those of kCubeGrain: 0 is (1,
  // 0), 1 is (0, -1), 2 is (0, 0) and 4 is (0, 1).
  const auto marker = marker_points(picture, {"pole", "matrix"});
  ASSERT_EQ(marker.size(), 6u);
  // (1, 0) on the right edge of the circle, (0, 1) on the top, (0, 0) at the centre.
  EXPECT_DOUBLE_EQ(marker[0][0], cx + r);
  EXPECT_DOUBLE_EQ(marker[0][1], cy);
  EXPECT_DOUBLE_EQ(marker[4][0], cx);
  // Page y grows downwards, so the pole's Y changes sign: Y = 1 lands at cy - r and Y = -1 at cy +
  // r.
  EXPECT_DOUBLE_EQ(marker[4][1], cy - r);
  EXPECT_DOUBLE_EQ(marker[1][1], cy + r);
  EXPECT_DOUBLE_EQ(marker[2][0], cx);
  EXPECT_DOUBLE_EQ(marker[2][1], cy);
  // The six twin records are equal, so the first will do: (0.5, -0.25) goes half a radius right
  // and a quarter down.
  const auto twin = marker_points(picture, {"pole", "variant-01"}).at(0);
  EXPECT_DOUBLE_EQ(twin[0], cx + 0.5 * r);
  EXPECT_DOUBLE_EQ(twin[1], cy + 0.25 * r);

  const Shape& rd = text_shape(picture, "RD");
  const Shape& td = text_shape(picture, "−TD");  // the files' axis 2, d x n
  const Shape& nd = text_shape(picture, "ND");
  // The labels of the two edge axes must stand outside the circle, each level with its axis, while
  // the third may sit up to 20 units off the centre so as not to need the exact spot of the poles
  // there.
  EXPECT_GT(rd.points[0][0], cx + r);
  EXPECT_NEAR(rd.points[0][1], cy, 10.0);
  EXPECT_LT(td.points[0][1], cy - r);
  EXPECT_NEAR(td.points[0][0], cx, 1.0);
  EXPECT_NEAR(nd.points[0][0], cx, 20.0);
  EXPECT_NEAR(nd.points[0][1], cy, 20.0);
  text_shape(picture, "{100} pole figure, 1 grain");
}

TEST(TwinplotPoles, VariantOptionShowsTheMatrixAndThatVariantOnly) {
  FixtureFolder folder;
  // Sixteen records are two grains here, since a {111} grain has eight.
  folder.write("111-MATRIX.TXT", std::vector<std::string>(16, pole_record(0.1, 0.2)));
  folder.write(twin_name(111, 3), std::vector<std::string>(16, pole_record(-0.3, 0.4)));
  const Picture picture = draw(folder, 0, 3);  // the other twin files are not needed
  EXPECT_EQ(marker_points(picture, {"pole"}).size(), 32u);
  EXPECT_EQ(marker_points(picture, {"pole", "variant-03"}).size(), 16u);
  text_shape(picture, "{111} pole figure, 2 grains, matrix and variant 3");
  text_shape(picture, "variant 3 (2)");
  for (const Shape* legend : canvas::select(picture, ShapeKind::text, {"legend"})) {
    // The blank after the 1 keeps the search from matching "variant 10" to "variant 12".
    EXPECT_EQ(legend->text.find("variant 1 "), std::string::npos);
  }
}

TEST(TwinplotPoles, TheFamilyIsTheOneInTheFolderOrMustBeChosen) {
  FixtureFolder folder;
  EXPECT_NE(error_of(folder).find("found none of 100-MATRIX.TXT, 110-MATRIX.TXT, 111-MATRIX.TXT"),
            std::string::npos);

  // A {110} grain has 12 records, so 30 make two whole grains and leave 6 over, the incomplete one
  // in the title.
  const std::vector<std::string> thirty(30, pole_record(0, 0));
  twinplot_test::write_pole_files(folder, 110, thirty, thirty);
  text_shape(draw(folder), "{110} pole figure, 2 grains (and an incomplete one)");

  // A single record is less than one grain: the title counts 0 grains, yet the figure is still
  // drawn once the family is chosen.
  twinplot_test::write_pole_files(folder, 111, {pole_record(0, 0)}, {pole_record(0, 0)});
  EXPECT_NE(error_of(folder).find("families 110, 111: choose one with --family"),
            std::string::npos);
  text_shape(draw(folder, 111), "{111} pole figure, 0 grains (and an incomplete one)");

  // An empty family beside a full one (a failed run in the same folder) must be chosen too; an
  // empty one alone is named.
  twinplot_test::write_pole_files(folder, 111, {}, {});
  EXPECT_NE(error_of(folder).find("111-MATRIX.TXT is empty"), std::string::npos);
  text_shape(draw(folder, 110), "{110} pole figure, 2 grains (and an incomplete one)");
  FixtureFolder empty;
  twinplot_test::write_pole_files(empty, 100, {}, {});
  EXPECT_NE(error_of(empty).find("100-MATRIX.TXT is empty"), std::string::npos) << error_of(empty);
}

TEST(TwinplotPoles, AMissingTwinFileOrABadLineIsNamed) {
  FixtureFolder folder;
  twinplot_test::write_pole_files(folder, 100, kCubeGrain, kCubeGrain);
  std::filesystem::remove(folder / twin_name(100, 7));
  EXPECT_NE(error_of(folder).find("100-TWIN-07.TXT: no such file"), std::string::npos);
  // With variant 6 chosen only the matrix and that twin file are needed, so the missing seventh
  // does no harm.
  EXPECT_EQ(error_of(folder, 0, 6), "no error");

  // Two good lines come first, so the 3 in the message shows that lines are counted from 1.
  folder.write(twin_name(100, 7), {pole_record(0, 0), pole_record(0, 0), "  0.1000  0.2000 x"});
  EXPECT_NE(error_of(folder).find("100-TWIN-07.TXT:3: more than 2 fields"), std::string::npos);

  EXPECT_NE(error_of(FixtureFolder()).find("no pole-figure files"), std::string::npos);
  try {
    twinplot::load_pole_figure(folder / "100-MATRIX.TXT", 0, 0);
    // Reached only if the load returns instead of throwing.
    ADD_FAILURE() << "took a file for the folder";
  } catch (const runtime::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("100-MATRIX.TXT is a file, not a folder"),
              std::string::npos);
  }
}

}  // namespace

namespace {

// With ORIENTATIONS.TXT of the run beside the files, only the variants that carry volume
// are drawn and the legend says which are left out; one of another run is not used.
TEST(TwinplotPoles, OnlyVariantsWithVolumeAreDrawnBesideOrientations) {
  FixtureFolder folder;
  twinplot_test::write_pole_files(folder, 100, kCubeGrain, kCubeGrain);
  std::string rows = "# grain variant system force weight phi1 Phi phi2\n";
  // Variant 0 is the matrix. The weights add up to 1: 0.8 for it, 0.1 each for variants 1 and 2,
  // and 0 for 3 to 12.
  for (int variant = 0; variant <= 12; ++variant) {
    const double weight = variant == 0 ? 0.8 : variant <= 2 ? 0.1 : 0.0;
    rows += "1 " + std::to_string(variant) + " 1 0.1 " + std::to_string(weight) + " 0 0 0\n";
  }
  folder.write("ORIENTATIONS.TXT", {rows});
  const Picture picture = draw(folder);
  // Every twin file holds the same six poles, so only the weights can make variant 2 appear and
  // variant 3 not.
  EXPECT_EQ(marker_points(picture, {"pole", "variant-02"}).size(), 6u);
  EXPECT_TRUE(canvas::select(picture, ShapeKind::markers, {"pole", "variant-03"}).empty());
  text_shape(picture, "variants 3 to 12:");
  text_shape(picture, "no volume, not drawn");
  EXPECT_EQ(marker_points(draw(folder, 0, 7), {"pole", "variant-07"}).size(), 6u)
      << "--variant N draws that variant all the same";

  // Both halves number their grain 1, yet the expected count is 2, so the grain number alone does
  // not tell grains apart. The pole files hold one grain, and the mismatch turns the choice by
  // weight off: variant 12 is drawn again.
  folder.write("ORIENTATIONS.TXT", {rows + rows});  // two grains: another run
  const Picture other = draw(folder);
  EXPECT_EQ(marker_points(other, {"pole", "variant-12"}).size(), 6u);
  text_shape(other, "ORIENTATIONS.TXT is of another run (2 grains): all variants drawn");
}

// A run cut short: the twin file that stopped first holds two of the three grains.
TEST(TwinplotPoles, FilesOutOfStepAreDrawnUpToTheShortestWithEachFileNamed) {
  FixtureFolder folder;
  std::vector<std::string> three, two;
  for (int grain = 0; grain < 3; ++grain) {
    three.insert(three.end(), kCubeGrain.begin(), kCubeGrain.end());
    if (grain < 2) two.insert(two.end(), kCubeGrain.begin(), kCubeGrain.end());
  }
  twinplot_test::write_pole_files(folder, 100, three, three);
  folder.write(twin_name(100, 7), two);
  const Picture picture = draw(folder);
  text_shape(picture, "{100} pole figure, 2 grains");
  EXPECT_EQ(marker_points(picture, {"pole", "matrix"}).size(), 12u);
  // The matrix and 12 twins are each cut to 12 records, 156 in all; the longer files lose their
  // third grain.
  EXPECT_EQ(marker_points(picture, {"pole"}).size(), 13u * 12u);
  // The messages hold the path as text, so the expected one is normalised the same way; this does
  // not touch the disk.
  const std::string matrix = (folder / "100-MATRIX.TXT").lexically_normal().string();
  const std::string twin = (folder / twin_name(100, 7)).lexically_normal().string();
  text_shape(picture,
             "the pole files are out of step (a run cut short?): drawn up to the "
             "shortest, 12 records");
  text_shape(picture, matrix + ": 18 records");
  text_shape(picture, twin + ": 12 records");

  std::ostringstream out, err;
  // The command must repeat on standard error what the picture says, each line with its "twinplot:
  // " prefix.
  EXPECT_EQ(twinplot::run_twinplot(
                {"poles", folder.path().string(), "-o", (folder / "poles.svg").string()}, out, err),
            0);
  EXPECT_NE(err.str().find("twinplot: the pole files are out of step"), std::string::npos);
  EXPECT_NE(err.str().find("twinplot: " + matrix + ": 18 records\n"), std::string::npos);
  EXPECT_NE(err.str().find("twinplot: " + twin + ": 12 records\n"), std::string::npos);

  // Files in step say nothing.
  folder.write(twin_name(100, 7), three);
  std::ostringstream out2, err2;
  // The run above has already written poles.svg, hence --force.
  EXPECT_EQ(twinplot::run_twinplot(
                {"poles", folder.path().string(), "-o", (folder / "poles.svg").string(), "--force"},
                out2, err2),
            0);
  EXPECT_EQ(err2.str(), "");
}

}  // namespace
