// The points of a map with their positions: every data line kept in file order with its x, y,
// phase id and whether it counts, the grid of an .ang (square or hexagonal), a .ctf's X and Y,
// a column table's --xy columns and its steps from its positions, and the files without
// positions refused.
#include "maps/point_map.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "kernel/angles.h"
#include "maps/column_table.h"
#include "runtime/command_line.h"

namespace maps {
namespace {

constexpr double kDegrees = kernel::kDegreesPerRadian;

PointMap points_of(const std::string& text, const GrainReadOptions& options = {},
                   std::size_t piece = static_cast<std::size_t>(-1)) {
  TextSource source(text, piece);
  return read_point_map(source, "MAP", options);
}

std::string usage_message(const std::string& text, const GrainReadOptions& options = {}) {
  try {
    points_of(text, options);
  } catch (const runtime::UsageError& error) {
    return error.message();
  }
  return "(no error)";
}

// Two phases on a hexagonal grid: nickel, a point not indexed, titanium, nickel of low CI.
const std::string kHexAng =
    "# Phase 1\n# MaterialName Nickel\n# Symmetry 43\n# hklFamilies 2 2 0 1 0 1\n"
    "# Phase 2\n# MaterialName Titanium\n# Symmetry 62\n"
    "# GRID: HexGrid\n# XSTEP: 0.5\n# YSTEP: 0.433013\n#\n"
    "0.1 0.2 0.3 0.00 0.000000 100 0.8 1\n"
    "12.56637 12.56637 12.56637 0.50 0.000000 10 -1 0\n"
    "0.4 0.5 0.6 0.25 0.433013 100 0.8 2\n"
    "0.7 0.8 0.9 0.75 0.433013 100 0.05 1\n";

TEST(MapsPointMap, AngKeepsEveryPointWithItsPositionPhaseAndGrid) {
  GrainReadOptions options;
  options.minCi = 0.1;
  for (const std::size_t piece : {std::size_t{7}, static_cast<std::size_t>(-1)}) {
    const PointMap map = points_of(kHexAng, options, piece);
    EXPECT_EQ(map.file, "MAP");
    EXPECT_EQ(map.grid, GridKind::hexagonal);
    EXPECT_EQ(map.xStep, 0.5);
    EXPECT_EQ(map.yStep, 0.433013);
    EXPECT_EQ(map.phaseTaken, 1);
    EXPECT_EQ(map.phaseName, "Nickel");
    ASSERT_EQ(map.points.size(), 4u);
    const bool counts[] = {true, false, false, false};
    const int phases[] = {1, 0, 2, 1};
    const double xs[] = {0.0, 0.5, 0.25, 0.75};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(map.points[i].counts, counts[i]) << i;
      EXPECT_EQ(map.points[i].phase, phases[i]) << i;
      EXPECT_EQ(map.points[i].x, xs[i]) << i;
    }
    EXPECT_EQ(map.points[3].y, 0.433013);
    EXPECT_NEAR(map.points[2].angles.phi1, 0.4 * kDegrees, 1e-12);
    ASSERT_EQ(map.notes.size(), 1u);
    EXPECT_EQ(map.notes[0],
              "MAP: .ang, phase 1 (Nickel, m-3m): 4 points, 1 used, 1 not indexed, 1 of other "
              "phases, 1 of CI below 0.1");
  }
}

TEST(MapsPointMap, StepsNotInTheHeaderAreTheSmallestSpacingsOfThePositions) {
  // A .ctf without XStep: X and Y found by name wherever they are.
  const std::string ctf =
      "Channel Text File\nYStep\t2\nPhases\t1\n3.6;3.6;3.6\t90;90;90\tCopper\t11\t225\n"
      "Euler1\tEuler2\tEuler3\tY\tX\tPhase\n"
      "1\t2\t3\t0\t0\t1\n4\t5\t6\t0\t1.5\t0\n7\t8\t9\t2\t4.5\t1\n";
  const PointMap fromCtf = points_of(ctf);
  EXPECT_EQ(fromCtf.grid, GridKind::square);
  EXPECT_EQ(fromCtf.xStep, 1.5);
  EXPECT_EQ(fromCtf.yStep, 2.0);
  ASSERT_EQ(fromCtf.points.size(), 3u);
  EXPECT_EQ(fromCtf.points[2].x, 4.5);
  EXPECT_EQ(fromCtf.points[2].y, 2.0);
  EXPECT_FALSE(fromCtf.points[1].counts);
  EXPECT_EQ(fromCtf.points[1].phase, 0);
  EXPECT_EQ(fromCtf.points[2].angles.Phi, 8.0);

  // A table: its columns and positions by name from its heading, a weight of 0 not counted.
  GrainReadOptions options;
  options.columns = {"phi1", "Phi", "phi2", "w"};
  options.xy = {"X", "y"};
  const std::string table =
      "x y phi1 Phi phi2 w\n0 0 1 2 3 1\n3 0 4 5 6 0\n0 2.5 7 8 9 1\n"
      "1 2.5 7 8 9 1\n";
  const PointMap fromTable = points_of(table, options);
  EXPECT_EQ(fromTable.xStep, 1.0);
  EXPECT_EQ(fromTable.yStep, 2.5);
  EXPECT_EQ(fromTable.phaseTaken, 1);
  EXPECT_EQ(fromTable.phaseName, "");
  ASSERT_EQ(fromTable.points.size(), 4u);
  EXPECT_FALSE(fromTable.points[1].counts);
  EXPECT_EQ(fromTable.points[1].x, 3.0);
  EXPECT_EQ(fromTable.points[3].phase, 1);
  EXPECT_EQ(fromTable.notes[0],
            "MAP: column table, phi1 3, Phi 4, phi2 5, weight 6, x 1, y 2 in degrees: 4 rows, 3 "
            "used, 1 of weight 0");
  EXPECT_EQ(smallest_spacing({}), 0.0);
  EXPECT_EQ(smallest_spacing({2.0, 2.0}), 0.0);
}

TEST(MapsPointMap, FilesWithoutPositionsAreRefused) {
  const std::string refused =
      "MAP holds no map positions: a map is an .ang, a .ctf with X and Y columns, or a column "
      "table with --xy X,Y";
  GrainReadOptions table;
  table.columns = {"1", "2", "3"};
  const std::string orientations =
      "# grain variant system force weight phi1 Phi phi2\n1 0 0 0 1 10 20 30\n";
  const std::string ctfWithoutX =
      "Channel Text File\nPhases\t1\n3.6;3.6;3.6\t90;90;90\tCopper\t11\t225\n"
      "Phase\tEuler1\tEuler2\tEuler3\n1\t1\t2\t3\n";
  EXPECT_EQ(usage_message("10 20 30\n"), refused);
  EXPECT_EQ(usage_message(orientations), refused);
  EXPECT_EQ(usage_message("10 20 30\n", table), refused);
  EXPECT_EQ(usage_message(ctfWithoutX), refused);
  GrainReadOptions xy;
  xy.xy = {"1", "2"};
  EXPECT_EQ(usage_message(kHexAng, xy), "--xy is for a column table, and MAP is an .ang map");
  EXPECT_EQ(usage_message("10 20 30\n", xy), "--xy is for a column table, and MAP is not one");
}

TEST(MapsPointMap, XyChoiceIsTwoWords) {
  EXPECT_EQ(parse_xy_choice(" x , 2"), (std::vector<std::string>{"x", "2"}));
  for (const char* bad : {"x", "x,y,z", "x,", ",y", ""}) {
    EXPECT_FALSE(parse_xy_choice(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace maps
