// The phi2 = 45 degree section as a reader sees it: phi1 across, Phi down from the top, only
// the records of 40 <= phi2 <= 45, the ideal components where they belong.
#include "twinplot/euler_section.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "fixture_files.h"
#include "picture_scan.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/record_reader.h"
#include "texture/thinning.h"

namespace {

using canvas::Picture;
using canvas::Shape;
using canvas::ShapeKind;
using twinplot_test::FixtureFolder;
using twinplot_test::marker_points;
using twinplot_test::text_shape;
using twinplot_test::triple_record;

std::string twin_name(int rank) {
  return runtime::euler_file_name(rank);
}

// A Goss run written with the full Euler space: the unrotated first grain, scattered grains
// in and out of the section, and a Cube grain with its NaN angles. Records: Phi, phi1, phi2.
void write_goss_run(const FixtureFolder& folder) {
  folder.write("PHIS-MATRIX.TXT",
               {triple_record(89.9998, 89.9998, 44.9999), triple_record(80.0, 70.0, 42.0),
                triple_record(10.0, 20.0, 40.0), triple_record(30.0, 30.0, 45.0),
                triple_record(50.0, 50.0, 45.0001), triple_record(60.0, 60.0, 39.9999),
                "  0.0000       NaN       NaN"});
  for (int rank = 1; rank <= 12; ++rank) {
    folder.write(twin_name(rank),
                 {triple_record(45.0, 5.0 * rank, 43.0), triple_record(45.0, 5.0 * rank, 60.0)});
  }
}

Picture draw(const FixtureFolder& folder, int variant = 0) {
  return twinplot::draw_euler_section(twinplot::load_euler_section(folder.path(), variant));
}

// Page position of (phi1, Phi) as a reader finds it from the axes: the first and last ticks
// of each axis and their labels.
struct AxisReading {
  explicit AxisReading(const Picture& picture) {
    const auto phi1Labels = canvas::select(picture, ShapeKind::text, {"tick-label", "phi1"});
    const auto Phi_labels = canvas::select(picture, ShapeKind::text, {"tick-label", "Phi"});
    const auto Phi_ticks = canvas::select(picture, ShapeKind::line, {"tick", "Phi"});
    EXPECT_EQ(phi1Labels.front()->text, "0");
    EXPECT_EQ(phi1Labels.back()->text, "90");
    EXPECT_EQ(Phi_labels.front()->text, "0");
    EXPECT_EQ(Phi_labels.back()->text, "90");
    x0 = phi1Labels.front()->points[0][0];
    x90 = phi1Labels.back()->points[0][0];
    y0 = Phi_ticks.front()->points[0][1];
    y90 = Phi_ticks.back()->points[0][1];
    EXPECT_NEAR(Phi_labels.front()->points[0][1], y0, 6.0);
    EXPECT_NEAR(Phi_labels.back()->points[0][1], y90, 6.0);
  }
  double x(double phi1) const { return x0 + phi1 / 90.0 * (x90 - x0); }
  double y(double Phi) const { return y0 + Phi / 90.0 * (y90 - y0); }
  double x0, x90, y0, y90;
};

TEST(TwinplotSection, PhiGrowsDownwardsAndPhi1ToTheRight) {
  FixtureFolder folder;
  write_goss_run(folder);
  const Picture picture = draw(folder);
  const AxisReading axes(picture);
  EXPECT_LT(axes.y0, axes.y90) << "Phi = 0 at the top";
  EXPECT_LT(axes.x0, axes.x90);
  const Shape& matrix = twinplot_test::only_shape(picture, ShapeKind::markers, {"grain", "matrix"});
  ASSERT_EQ(matrix.points.size(), 4u);
  EXPECT_EQ(matrix.fill, "#000000");
  const double expected[4][2] = {{89.9998, 89.9998}, {70.0, 80.0}, {20.0, 10.0}, {30.0, 30.0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(matrix.points[i][0], axes.x(expected[i][0]), 0.01) << i;
    EXPECT_NEAR(matrix.points[i][1], axes.y(expected[i][1]), 0.01) << i;
  }
  for (int rank = 1; rank <= 12; ++rank) {
    char name[32];
    std::snprintf(name, sizeof name, "variant-%02d", rank);
    const Shape& twins = twinplot_test::only_shape(picture, ShapeKind::markers, {"grain", name});
    ASSERT_EQ(twins.points.size(), 1u) << rank;
    EXPECT_NE(twins.fill, "#000000") << "twins told apart from the matrix";
    EXPECT_NEAR(twins.points[0][0], axes.x(5.0 * rank), 0.01);
  }
  // Outside: 45.0001 and 39.9999 of the matrix and the phi2 = 60 record of each twin.
  text_shape(picture, "outside 40..45\u00b0, not shown: 14");
  text_shape(picture, "not finite, skipped: 1");
  text_shape(picture, "matrix (4)");
  text_shape(picture, "of the grains misplaced;");
}

// The marks where the axes put the components, Cube as the one point (45, 0) and not the
// top edge; the Goss grain of a Goss run on the Goss mark.
TEST(TwinplotSection, ComponentMarksSitWhereTheAxesPutThem) {
  FixtureFolder folder;
  write_goss_run(folder);
  const Picture picture = draw(folder);
  const AxisReading axes(picture);
  const auto centreOf = [&](const char* id) {
    std::vector<std::array<double, 2>> centres;
    for (const Shape* mark : canvas::select(picture, ShapeKind::rect, {"component", id})) {
      centres.push_back({mark->x + mark->width / 2.0, mark->y + mark->height / 2.0});
      EXPECT_LT(mark->width, 20.0) << id << " is a point mark";
    }
    return centres;
  };
  const auto gossGrain = marker_points(picture, {"grain", "matrix"}).at(0);
  const auto goss = centreOf("goss").at(0);
  EXPECT_NEAR(gossGrain[0], goss[0], 0.05);
  EXPECT_NEAR(gossGrain[1], goss[1], 0.05);
  const auto cube = centreOf("cube");
  ASSERT_EQ(cube.size(), 1u);
  EXPECT_NEAR(cube[0][0], axes.x(45.0), 0.05);
  EXPECT_NEAR(cube[0][1], axes.y(0.0), 0.05);
  const auto rotated = centreOf("rotated-cube");
  ASSERT_EQ(rotated.size(), 2u);
  EXPECT_NEAR(rotated[0][0], axes.x(0.0), 0.05);
  EXPECT_NEAR(rotated[1][0], axes.x(90.0), 0.05);
  text_shape(picture, "Cube");
  text_shape(picture, "Goss");
}

TEST(TwinplotSection, VariantOptionAndMissingFiles) {
  FixtureFolder folder;
  write_goss_run(folder);
  std::filesystem::remove(folder / twin_name(9));
  try {
    twinplot::load_euler_section(folder.path(), 0);
    ADD_FAILURE() << "accepted a missing twin file";
  } catch (const runtime::PlotError& error) {
    EXPECT_NE(std::string(error.what()).find("PHIS-TWIN-09.TXT: no such file"), std::string::npos);
  }
  const Picture picture = draw(folder, 4);
  EXPECT_EQ(marker_points(picture, {"grain"}).size(), 5u);
  EXPECT_EQ(marker_points(picture, {"grain", "variant-04"}).size(), 1u);
  text_shape(picture, "\u03c62 = 45\u00b0 section of the Euler-angle files, matrix and variant 4");

  std::filesystem::remove(folder / "PHIS-MATRIX.TXT");
  EXPECT_THROW(twinplot::load_euler_section(folder.path(), 4), runtime::PlotError);
}

}  // namespace

namespace {

// Above the marker cap every file is read twice, the second time only where a drawn record
// lies: each file's records in the section numbered from 0, every step-th drawn, as from the
// whole files in memory.
TEST(TwinplotSection, AboveTheCapEveryStepthRecordOfEachFileIsDrawn) {
  FixtureFolder folder;
  std::mt19937 engine(45);
  std::uniform_real_distribution<double> angle(0.0, 90.0), phi2(38.0, 47.0);
  for (int rank = 0; rank <= 12; ++rank) {
    std::vector<std::string> lines;
    const int count = rank == 0 ? 45000 : 3000;
    for (int k = 0; k < count; ++k) {
      lines.push_back(triple_record(angle(engine), angle(engine), phi2(engine)));
    }
    if (rank == 3) lines.push_back("     NaN   10.0000   42.0000");
    folder.write(twin_name(rank), lines);
  }
  std::vector<std::vector<std::array<double, 2>>> inSection;
  std::size_t total = 0;
  for (int rank = 0; rank <= 12; ++rank) {
    inSection.emplace_back();
    for (const texture::Record& r : texture::read_records(folder / twin_name(rank), 3)) {
      if (r.finite() && twinplot::in_section_45(r.value[2])) {
        inSection.back().push_back({r.value[1], r.value[0]});
      }
    }
    total += inSection.back().size();
  }
  const std::size_t step = texture::thinning_step(total);
  ASSERT_GT(step, 1u);
  for (int threads : {1, 3}) {
    const twinplot::EulerSection section = twinplot::load_euler_section(folder.path(), 0, threads);
    EXPECT_EQ(section.step, step);
    ASSERT_EQ(section.series.size(), 13u);
    for (std::size_t s = 0; s < 13; ++s) {
      std::vector<std::array<double, 2>> expected;
      for (std::size_t k = 0; k < inSection[s].size(); k += step) {
        expected.push_back(inSection[s][k]);
      }
      EXPECT_EQ(section.series[s].inSection, inSection[s].size());
      EXPECT_TRUE(section.series[s].points == expected) << "file " << s << ", " << threads;
    }
    EXPECT_EQ(section.series[3].skipped, 1);
  }
}

}  // namespace
