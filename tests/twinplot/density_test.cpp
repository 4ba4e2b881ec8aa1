// The pole-figure density, checked in numbers through `twinplot density --data`: 1 MRD for a
// random texture, the maxima of ideal components where their Miller indices put the poles,
// in the right-handed frame RD = x, TD = y.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

#include "fixture_files.h"
#include "kernel/algebra.h"
#include "kernel/angles.h"
#include "kernel/bunge.h"
#include "kernel/pole_figure.h"
#include "orientation_fixtures.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "twinplot/density_figure.h"
#include "twinplot/run.h"

namespace {

using kernel::Vec3;
using twinplot_test::FixtureFolder;
using twinplot_test::FixtureRow;

struct DataPoint {
  double polar, azimuth, mrd;
};

// Runs the command in-process with the folder as DIR and reads back the --data grid.
std::vector<DataPoint> density_data(const FixtureFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(),
              {"density", folder.path().string(), "-o", (folder / "density.png").string(), "--data",
               (folder / "density.txt").string()});
  std::ostringstream out, err;
  EXPECT_EQ(twinplot::run_twinplot(args, out, err), 0) << err.str();
  std::istringstream text(folder.read("density.txt"));
  std::vector<DataPoint> grid;
  std::string line;
  int header = 0;
  while (std::getline(text, line)) {
    if (line.rfind("#", 0) == 0) {
      ++header;
      continue;
    }
    std::istringstream fields(line);
    DataPoint p{};
    EXPECT_TRUE(static_cast<bool>(fields >> p.polar >> p.azimuth >> p.mrd)) << line;
    grid.push_back(p);
  }
  EXPECT_GE(header, 1);
  return grid;
}

Vec3 unit_at(double polar, double azimuth) {
  return {
      {std::sin(polar / kernel::kDegreesPerRadian) * std::cos(azimuth / kernel::kDegreesPerRadian),
       std::sin(polar / kernel::kDegreesPerRadian) * std::sin(azimuth / kernel::kDegreesPerRadian),
       std::cos(polar / kernel::kDegreesPerRadian)}};
}

// The angle between two axes (p and -p alike).
double axis_angle(const Vec3& a, const Vec3& b) {
  double c = kernel::dot(a, b);
  return std::acos(std::min(1.0, std::fabs(c))) * kernel::kDegreesPerRadian;
}

// The grid point of the highest density within 10 degrees of the axis, and its distance.
void expect_maximum_at(const std::vector<DataPoint>& grid, Vec3 axis, double leastMrd) {
  kernel::norm(axis);
  const DataPoint* best = nullptr;
  for (const DataPoint& p : grid) {
    if (axis_angle(unit_at(p.polar, p.azimuth), axis) > 10.0) continue;
    if (best == nullptr || p.mrd > best->mrd) best = &p;
  }
  ASSERT_NE(best, nullptr);
  // The grid spacing is 1 degree: the highest point is one of the nearest to the pole.
  EXPECT_LE(axis_angle(unit_at(best->polar, best->azimuth), axis), 1.0)
      << "maximum at polar " << best->polar << ", azimuth " << best->azimuth;
  EXPECT_GT(best->mrd, leastMrd);
}

// The sample components g^T p of a crystal direction.
Vec3 sample_of(const kernel::Mat3& g, Vec3 p) {
  kernel::norm(p);
  Vec3 s;
  for (int k = 0; k < 3; ++k) s.v[k] = g.a[k] * p.v[0] + g.a[3 + k] * p.v[1] + g.a[6 + k] * p.v[2];
  return s;
}

TEST(TwinplotDensity, ARandomTextureIsOneMrdEverywhere) {
  FixtureFolder folder;
  std::mt19937 engine(12);
  std::vector<FixtureRow> rows;
  for (int grain = 1; grain <= 100000; ++grain) {
    rows.push_back({grain, 0, 1.0, twinplot_test::random_orientation(engine)});
  }
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  const auto grid = density_data(folder, {"--family", "110", "--halfwidth", "10"});

  ASSERT_EQ(grid.size(), 91u * 360u);
  double weighted = 0.0, area = 0.0, low = 1e9, high = 0.0;
  for (const DataPoint& p : grid) {
    EXPECT_GE(p.polar, 0.0);
    EXPECT_LE(p.polar, 90.0);
    EXPECT_GE(p.azimuth, 0.0);
    EXPECT_LT(p.azimuth, 360.0);
    // Trapezoid rule in the polar angle, sin(polar) the area element.
    const double w = std::sin(p.polar / kernel::kDegreesPerRadian) * (p.polar == 90.0 ? 0.5 : 1.0);
    weighted += w * p.mrd;
    area += w;
    low = std::min(low, p.mrd);
    high = std::max(high, p.mrd);
  }
  EXPECT_NEAR(weighted / area, 1.0, 0.01);
  EXPECT_GT(low, 0.7);
  EXPECT_LT(high, 1.3);
  EXPECT_LT(std::filesystem::file_size(folder / "density.png"), 1000000u);
}

// Goss {110}<001>: the {111} poles 35.3 degrees from ND towards +-RD and four on the rim 54.7
// degrees from RD, towards +-TD. The twins of Cube on (111): {221}<122> with <122> along RD,
// its {100} poles where the Miller indices put them.
TEST(TwinplotDensity, MaximaLieAtThePolesOfTheComponent) {
  struct Case {
    const char* name;
    Vec3 d, n;           // the component
    double scatter;      // degrees
    Vec3 twinPlane;      // the twin's {111} plane, or zero: the grains themselves
    const char* family;  // nullptr: none given, which draws {111}
    std::vector<const char*> part;
  };
  const Case cases[] = {
      {"Goss {111}", {{1, 0, 0}}, {{0, 1, 1}}, 5.0, {{0, 0, 0}}, nullptr, {}},
      {"Goss {111} given", {{1, 0, 0}}, {{0, 1, 1}}, 5.0, {{0, 0, 0}}, "111", {}},
      {"Cube twins {100}", {{1, 0, 0}}, {{0, 0, 1}}, 5.0, {{1, 1, 1}}, "100", {"--variant", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureFolder folder;
    std::mt19937 engine(5);
    const kernel::Mat3 ideal = twinplot_test::ideal_orientation(c.d, c.n);
    const bool twins = c.twinPlane.v[0] != 0.0;
    std::vector<FixtureRow> rows;
    for (int grain = 1; grain <= 2000; ++grain) {
      const kernel::Mat3 g = twinplot_test::scattered(ideal, c.scatter, engine);
      rows.push_back({grain, 0, twins ? 0.7 : 1.0, g});
      if (twins) rows.push_back({grain, 1, 0.3, twinplot_test::twin_of(g, c.twinPlane)});
    }
    folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
    std::vector<std::string> args;
    if (c.family != nullptr) args = {"--family", c.family};
    args.insert(args.end(), c.part.begin(), c.part.end());
    const auto grid = density_data(folder, args);

    if (!twins) {
      const double towardsRd = std::atan(1.0 / std::sqrt(2.0));  // 35.26 degrees from ND
      const double fromRd = std::acos(1.0 / std::sqrt(3.0));     // 54.74 degrees
      for (double sign : {1.0, -1.0}) {
        expect_maximum_at(grid, {{sign * std::sin(towardsRd), 0.0, std::cos(towardsRd)}}, 5.0);
        expect_maximum_at(grid, {{std::cos(fromRd), sign * std::sin(fromRd), 0.0}}, 5.0);
        expect_maximum_at(grid, {{-std::cos(fromRd), sign * std::sin(fromRd), 0.0}}, 5.0);
      }
      // And the poles themselves, from Goss's Miller indices.
      for (const Vec3& p :
           {Vec3{{1, 1, 1}}, Vec3{{-1, 1, 1}}, Vec3{{1, -1, 1}}, Vec3{{1, 1, -1}}}) {
        expect_maximum_at(grid, sample_of(ideal, p), 5.0);
      }
    } else {
      const kernel::Mat3 twin = twinplot_test::ideal_orientation({{-1, 2, 2}}, {{2, 2, -1}});
      for (const Vec3& p : {Vec3{{1, 0, 0}}, Vec3{{0, 1, 0}}, Vec3{{0, 0, 1}}}) {
        expect_maximum_at(grid, sample_of(twin, p), 4.0);
      }
    }
  }
}

// A Cube run of texpole itself, tension along RD: the eight systems of the highest Schmid
// factor lie on all four {111} planes, so the operating twins are the four {221}<122> twins
// of Cube, and their {100} poles lie where the twin on each plane puts them.
TEST(TwinplotDensity, TheTwinsOfATexpoleCubeRunLieAtTheirPoles) {
  FixtureFolder folder;
  // tension, Cube, scatter up to 5 degrees, full Euler space, {100}, 1000 grains, one variant
  // of 0.3.
  folder.write("answers.txt", {"1", "1", "5", "1", "100", "1000", "1", "0.3", "Y"});
  const std::string command = "cd '" + folder.path().string() +
                              "' && '" TEXPOLE_PROGRAM
                              "' --orientations <answers.txt >console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("console.txt");
  const auto grid = density_data(folder, {"--family", "100", "--twins"});

  const kernel::Mat3 cube = twinplot_test::ideal_orientation({{1, 0, 0}}, {{0, 0, 1}});
  for (const Vec3& m : {Vec3{{1, 1, 1}}, Vec3{{-1, 1, 1}}, Vec3{{1, -1, 1}}, Vec3{{1, 1, -1}}}) {
    const kernel::Mat3 twin = twinplot_test::twin_of(cube, m);
    for (const Vec3& p : {Vec3{{1, 0, 0}}, Vec3{{0, 1, 0}}, Vec3{{0, 0, 1}}}) {
      SCOPED_TRACE("twin on (" + std::to_string(m.v[0]) + ", " + std::to_string(m.v[1]) + ", " +
                   std::to_string(m.v[2]) + ")");
      expect_maximum_at(grid, sample_of(twin, p), 3.0);
    }
  }
}

// The density in MRD as the kernel summed over every pole of the rows the choice takes, at
// every grid point: 2 pi / (P W) * sum of w (K(x.u) + K(-x.u)), K the von Mises-Fisher kernel
// of the half-width, P the family's distinct axes, W the total weight.
std::vector<double> direct_kernel_sum(const texture::Orientations& orientations, int family,
                                      double halfwidthDeg, const texture::TexturePart& choice) {
  std::vector<Vec3> axes;
  for (const Vec3& pole : kernel::pole_family(family)) {
    const double* v = pole.v;
    if ((v[0] != 0.0 ? v[0] : (v[1] != 0.0 ? v[1] : v[2])) < 0.0) continue;
    Vec3 axis = pole;
    kernel::norm(axis);
    axes.push_back(axis);
  }
  std::vector<std::pair<Vec3, double>> poles;  // sample components, weight
  double total = 0.0;
  for (const texture::OrientationRow& row : orientations.rows) {
    const double w = choice.weight_of(row);
    if (!(w > 0.0)) continue;
    total += w;
    for (const Vec3& axis : axes)
      poles.push_back({sample_of(kernel::bunge_matrix(row.angles), axis), w});
  }
  const double kappa = texture::kappa_of_halfwidth(halfwidthDeg);
  const double peak = kappa / (2.0 * std::numbers::pi * -std::expm1(-2.0 * kappa));
  const double scale = 2.0 * std::numbers::pi / (static_cast<double>(axes.size()) * total);
  std::vector<double> grid;
  for (int polar = 0; polar <= 90; ++polar) {
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
      const Vec3 x = unit_at(polar, azimuth);
      double sum = 0.0;
      for (const auto& [u, w] : poles) {
        const double t = kernel::dot(x, u);
        sum += w * (std::exp(kappa * (t - 1.0)) + std::exp(kappa * (-t - 1.0)));
      }
      grid.push_back(sum * peak * scale);
    }
  }
  return grid;
}

// The largest difference of the grid from the direct sum, over the direct sum's maximum.
double worst_difference(const std::vector<DataPoint>& grid, const std::vector<double>& exact) {
  EXPECT_EQ(grid.size(), exact.size());
  double worst = 0.0, highest = 0.0;
  for (std::size_t k = 0; k < grid.size() && k < exact.size(); ++k) {
    worst = std::max(worst, std::fabs(grid[k].mrd - exact[k]));
    highest = std::max(highest, exact[k]);
  }
  return worst / highest;
}

// One orientation is the worst case of sharing poles among cells; a scattered component with
// twins of weights 0.7, 0.2, 0.1 the usual one, its parts weighted by volume or counted.
TEST(TwinplotDensity, TheGridIsTheDirectKernelSumWithinHalfAPercentOfItsMaximum) {
  std::mt19937 engine(23);
  const kernel::Mat3 copper = twinplot_test::ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  std::vector<FixtureRow> component;
  for (int grain = 1; grain <= 40; ++grain) {
    const kernel::Mat3 g = twinplot_test::scattered(copper, 8.0, engine);
    component.push_back({grain, 0, 0.7, g});
    component.push_back({grain, 1, 0.2, twinplot_test::twin_of(g, {{1, 1, 1}})});
    component.push_back({grain, 2, 0.1, twinplot_test::twin_of(g, {{-1, 1, 1}})});
  }
  using texture::PartKind;
  struct Case {
    const char* name;
    std::vector<FixtureRow> rows;
    texture::TexturePart choice;
    std::vector<std::string> part;
    std::vector<double> halfwidths;
  };
  const Case cases[] = {
      {"one orientation",
       {{1, 0, 1.0, twinplot_test::scattered(copper, 8.0, engine)}},
       {},
       {},
       {2.0, 3.3, 5.0, 7.5, 10.0, 20.0}},
      {"Copper and its twins", component, {}, {}, {2.0, 5.0, 10.0, 20.0}},
      {"the matrix, weighted", component, {PartKind::matrix, 0}, {"--matrix"}, {7.5}},
      {"the twins, weighted", component, {PartKind::twins, 0}, {"--twins"}, {2.0}},
      {"variant 2, weighted", component, {PartKind::variant, 2}, {"--variant", "2"}, {5.0}},
      {"the twins, counted",
       component,
       {PartKind::twins, 0, true},
       {"--twins", "--unweighted"},
       {5.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureFolder folder;
    folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(c.rows)});
    const texture::Orientations orientations =
        texture::read_orientations(folder / "ORIENTATIONS.TXT");
    for (double h : c.halfwidths) {
      SCOPED_TRACE("half-width " + std::to_string(h));
      std::vector<std::string> args = {"--family", "111", "--halfwidth", std::to_string(h),
                                       "--force"};
      args.insert(args.end(), c.part.begin(), c.part.end());
      const double worst = worst_difference(density_data(folder, args),
                                            direct_kernel_sum(orientations, 111, h, c.choice));
      EXPECT_LT(worst, 0.005);
    }
  }
  // Weighting a part changes it: the twins' two variants carry 0.2 and 0.1, not one each.
  FixtureFolder folder;
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(component)});
  const texture::Orientations orientations =
      texture::read_orientations(folder / "ORIENTATIONS.TXT");
  EXPECT_GT(worst_difference(density_data(folder, {"--family", "111", "--twins"}),
                             direct_kernel_sum(orientations, 111, 7.5, {PartKind::twins, 0, true})),
            0.05);
}

TEST(TwinplotDensity, ProjectionsPutTheRimAtOneAndInvertExactly) {
  using twinplot::Projection;
  struct Case {
    Projection projection;
    double polar, radius;
  };
  const Case cases[] = {{Projection::equal_area, 0.0, 0.0},
                        {Projection::equal_area, 90.0, 1.0},
                        {Projection::equal_area, 60.0, std::sqrt(2.0) * 0.5},
                        {Projection::stereographic, 90.0, 1.0},
                        {Projection::stereographic, 60.0, std::tan(std::numbers::pi / 6.0)}};
  for (const Case& c : cases) {
    EXPECT_NEAR(twinplot::projected_radius(c.projection, c.polar), c.radius, 1e-12);
    EXPECT_NEAR(twinplot::polar_of_radius(c.projection, c.radius), c.polar, 1e-9);
  }
}

}  // namespace
