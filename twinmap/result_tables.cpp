/*
 * Turns the results of a run into text, returning strings and writing no file itself. The tables
 * and the parents list open with run_header, which records the settings, and continue with one
 * line a record; the summaries are short reports without that header. Grain numbers are stored
 * from 0 and printed from 1, so a twin or parent number in the twins table finds its row in the
 * grains table. The wording for the loading is shared, so that header, table and summary name the
 * same force.
 */
#include "twinmap/result_tables.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "mapgrains/map_statistics.h"
#include "twinmap/commands.h"

namespace twinmap {
namespace {

// The attribute makes the compiler check the arguments against the pattern. It sits on a separate
// declaration because GCC does not accept it there on a definition.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  // One call yields at most 511 characters; vsnprintf cuts off the rest. Longer texts are
  // therefore built by appending several pieces.
  char text[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

const char* role_word(mapgrains::GrainRole role) {
  switch (role) {
    case mapgrains::GrainRole::parent:
      return "parent";
    case mapgrains::GrainRole::twin:
      return "twin";
    // Leaves the switch for the final return, which also serves a value outside the enumeration.
    // Without a default label the compiler can still warn when a new role is not handled.
    case mapgrains::GrainRole::alone:
      break;
  }
  return "alone";
}

const char* axis_word(int axis) {
  // Any value other than 1 and 2 reads as ND.
  return axis == 1 ? "RD" : axis == 2 ? "TD" : "ND";
}

std::string loading_text(const mapgrains::Loading& loading) {
  if (loading.code == twinning::kStressTensor) {
    std::string text = "tensor";
    // A blank precedes the first component and commas the others, giving for example "tensor
    // 1,0,0,0,0,0,0,0,-1".
    for (int k = 0; k < 9; ++k) text += (k == 0 ? " " : ",") + format("%.6g", loading.tensor.a[k]);
    return text;
  }
  return std::string(loading.code == twinning::kTension ? "tension" : "compression") + " along " +
         axis_word(loading.axis);
}

// Follows the same test of the code as loading_text, so the quantity named is the one the loading
// selects.
const char* force_name(const mapgrains::Loading& loading) {
  return loading.code == twinning::kStressTensor ? "resolved shear stress" : "Schmid factor";
}

}  // namespace

std::string run_header(const Options& options) {
  const mapgrains::GrainOptions& g = options.grains;
  // The command word is passed with its length, so it need not end in a null character. These
  // three settings are always printed; those below appear only when they were set or differ from
  // the file's frame.
  std::string text =
      format("# twinmap %.*s %s: threshold %g, min-points %d, brandon %g",
             static_cast<int>(options.command->word.size()), options.command->word.data(),
             options.map.c_str(), g.thresholdDeg, g.minPoints, g.brandonDeg);
  const maps::GrainReadOptions& r = options.reading;
  if (r.phase) text += ", phase " + *r.phase;
  // The test is for presence, not value, so a limit of 0 is still recorded.
  if (r.minCi) text += format(", min-ci %g", *r.minCi);
  // A list that is not empty must hold at least three columns here, and at least two for xy below.
  if (!r.columns.empty())
    text += ", columns " + r.columns[0] + "," + r.columns[1] + "," + r.columns[2];
  if (!r.xy.empty()) text += ", xy " + r.xy[0] + "," + r.xy[1];
  if (r.radians) text += ", radians";
  if (!r.frame.is_file_frame()) {
    text += ", rd " + maps::axis_text(r.frame.rd) + ", nd " + maps::axis_text(r.frame.nd);
  }
  if (options.loadingGiven) text += ", " + loading_text(options.loading);
  if (options.asIs) text += ", as-is";
  return text + "\n";
}

std::string grains_table(const Options& options, const mapgrains::GrainMap& grains,
                         const mapgrains::TwinFamilies& families) {
  std::string text = run_header(options);
  text +=
      "# area in the map's units squared; mean orientation in Bunge angles (degrees, RD TD ND);\n"
      "# deviation: the mean disorientation of its points from it (degrees); family 0: none\n"
      "# grain points area phi1 Phi phi2 deviation x y family role\n";
  // The families' vectors run parallel to the grains: entry g of each describes the same grain, so
  // both need at least as many entries as there are grains.
  for (std::size_t g = 0; g < grains.grains.size(); ++g) {
    const mapgrains::Grain& grain = grains.grains[g];
    text += format("%zu %lld %.6g %.4f %.4f %.4f %.4f %.6g %.6g %d %s\n", g + 1,
                   static_cast<long long>(grain.points), grain.area, grain.angles.phi1,
                   grain.angles.Phi, grain.angles.phi2, grain.meanDeviationDeg, grain.x, grain.y,
                   families.familyOfGrain[g], role_word(families.roleOfGrain[g]));
  }
  return text;
}

std::string grains_summary(const maps::PointMap& map, const mapgrains::GrainMap& grains) {
  const mapgrains::GrainSizes sizes = mapgrains::grain_sizes(grains);
  std::string text;
  text +=
      format("map: %s, %s grid, steps %g x %g\n", map.file.c_str(),
             map.grid == maps::GridKind::hexagonal ? "hexagonal" : "square", map.xStep, map.yStep);
  text += format("points: %lld\n", static_cast<long long>(grains.points));
  text += format("indexed: %lld (area %.6g)\n", static_cast<long long>(grains.grainPoints),
                 mapgrains::grain_point_area(grains));
  text += format("grains: %zu\n", grains.grains.size());
  text += format("small grains: %lld (%lld points)\n", static_cast<long long>(grains.smallGrains),
                 static_cast<long long>(grains.smallGrainPoints));
  text += format("mean grain size (equivalent circle diameter): %.4g by number, %.4g by area\n",
                 sizes.numberMean, sizes.areaMean);
  // A map without boundaries, such as a single grain, gives a share of 0 instead of the NaN of
  // 0/0. With 30 of 120 units of length the line reads 25.00 %.
  const double share =
      grains.boundaryLength > 0.0 ? grains.sigma3Length / grains.boundaryLength : 0.0;
  text += format("Σ3 boundaries: %.2f %% of the boundary length (%.6g of %.6g)\n", 100.0 * share,
                 grains.sigma3Length, grains.boundaryLength);
  return text;
}

std::string twins_table(const Options& options, const mapgrains::GrainMap& grains,
                        const mapgrains::TwinFamilies& families) {
  std::string text = run_header(options);
  text += format(
      "# plane: the {111} the twin shares with its parent, in the parent's axes: 1 (111),\n"
      "# 2 (1-1-1), 3 (-11-1), 4 (-1-11); 0 for a twin of a twin (not Σ3 to its parent)\n"
      "# force: the plane's %s (the largest of its three systems in the twinning\n"
      "# sense); rank: its rank among the parent's four planes; ties: the planes tied\n"
      "# with it, itself included; m1..m4: the forces of the parent's four planes\n",
      force_name(options.loading));
  text += "# twin parent plane force rank ties area m1 m2 m3 m4\n";
  for (const mapgrains::Twin& twin : families.twins) {
    const mapgrains::PlaneRanking& r = twin.parentPlanes;
    const double area = grains.grains[static_cast<std::size_t>(twin.grain)].area;
    // A negative plane marks a twin that has no shared plane to rank. Otherwise the index, 0 to 3,
    // picks the plane's entry in the force, rank and tie arrays, and is printed as 1 to 4.
    if (twin.plane >= 0) {
      const auto p = static_cast<std::size_t>(twin.plane);
      // The tie count comes from the first and last rank the tied planes occupy: ranks 2 to 3 give
      // 3 - 2 + 1 = 2, and a plane tied with no other gives 1.
      text += format("%d %d %d %.6f %d %d %.6g", twin.grain + 1, twin.parent + 1, twin.plane + 1,
                     r.force[p], r.rank[p], r.tiedLast[p] - r.tiedFirst[p] + 1, area);
    } else {
      // Fixed entries stand in for plane, force, rank and ties, so that the row keeps its eleven
      // columns for anything that reads the table by position.
      text += format("%d %d 0 nan 0 0 %.6g", twin.grain + 1, twin.parent + 1, area);
    }
    // These stay in the order of the planes, not of their ranks, so the force of plane p is column
    // m followed by p. They are printed for unranked twins too.
    for (const double force : r.force) text += format(" %.6f", force);
    text += "\n";
  }
  return text;
}

std::string twins_summary(const Options& options, const mapgrains::GrainMap& grains,
                          const mapgrains::TwinFamilies& families) {
  const mapgrains::TwinStatistics s = mapgrains::twin_statistics(grains, families);
  std::string text;
  text += "loading: " + loading_text(options.loading) + "\n";
  text += format("twins: %lld in %lld families (%lld twins of twins, not ranked)\n",
                 static_cast<long long>(s.twins), static_cast<long long>(s.families),
                 static_cast<long long>(s.twinsOfTwins));
  text += format("twin area fraction: %.2f %% of the indexed area\n", 100.0 * s.twinAreaFraction);
  text += "twins on their parent's planes of rank    1        2        3        4\n";
  // Shares are fractions and are printed as percentages. The name is padded to 38 characters,
  // enough for the longest label below, which keeps the numbers of the three rows aligned.
  const auto row = [&](const char* name, const std::array<double, 4>& shares) {
    std::string line = format("  %-38s", name);
    for (const double share : shares) line += format(" %6.2f %%", 100.0 * share);
    return line + "\n";
  };
  text += row("by number", s.numberShare);
  text += row("by area", s.areaShare);
  // The reference to compare with: a choice that ignored the forces would put a quarter of the
  // twins on each rank.
  text += row("if the plane were chosen at random", {0.25, 0.25, 0.25, 0.25});
  text += format("mean %s: twins' planes %.4f, their parents' rank-1 planes %.4f\n",
                 force_name(options.loading), s.meanTwinForce, s.meanRankOneForce);
  return text;
}

std::string parents_list(const Options& options,
                         const std::vector<mapgrains::WeightedGrain>& list) {
  std::string text = run_header(options);
  // The option selects only this description. The list is printed as it was handed over, so the
  // caller must have built it with the same setting, or the header would describe other weights
  // than those listed.
  text += options.asIs
              ? "# every grain as it is, weighed by its area\n"
              : "# every twin family folded into its parent: the parent's mean orientation,\n"
                "# weighed by the family's area; grains without twins as they are\n";
  text += "# phi1 Phi phi2 weight\n";
  for (const mapgrains::WeightedGrain& grain : list) {
    text += format("%.4f %.4f %.4f %.6g\n", grain.angles.phi1, grain.angles.Phi, grain.angles.phi2,
                   grain.weight);
  }
  return text;
}

}  // namespace twinmap
