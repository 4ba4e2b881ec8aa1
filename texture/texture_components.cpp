// The components and their counts. The twin centres come from the ideal orientation q of X as
// (0, m) q, the lattice turned 180 degrees about the unit {111} normal m in crystal axes; a
// twin centre within 0.01 degrees of X under the symmetry is X itself and is left out.
#include "texture/texture_components.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "kernel/angles.h"
#include "texture/box_angles.h"
#include "texture/odf.h"
#include "texture/parallel_blocks.h"

namespace texture {

namespace {

using kernel::Quaternion;

// The smallest angle between p and q under the cube's rotations and the sample's turns.
double sheet_disorientation_deg(const Quaternion& p, const Quaternion& q) {
  // Turning p alone is enough: the sheet's turns form a group, so turning q as well would only
  // repeat pairs already tried. The sample turn stands on the right of p, the lattice's rotations
  // on the left. The start of 180 degrees lies above every cubic disorientation, so the first turn
  // replaces it.
  double best = 180.0;
  for (const Quaternion& t : kernel::orthorhombic_sample_rotations()) {
    best = std::min(best, kernel::cubic_disorientation_deg(kernel::product(p, t), q));
  }
  return best;
}

// The order matters: section45_marks and twinOf refer to components by position. The six ideal
// ones come first and the twins of the first four follow at 6 to 9; a row put in between would
// move the marks to other components, and kComponentCount has to match the length.
std::vector<TextureComponent> build_components() {
  // 35.26 degrees is atan(1 / sqrt 2), the angle of <111> from <112> ... exactly; S has no
  // such closed angles and keeps the usual rounded ones.
  const double third = std::atan(1.0 / std::numbers::sqrt2) / kernel::kRadiansPerDegree;
  std::vector<TextureComponent> ideal = {
      {"Cube", "cube", "C", "{001}<100>", {0.0, 0.0, 0.0}, -1, {}},
      {"Goss", "goss", "G", "{110}<001>", {0.0, 45.0, 0.0}, -1, {}},
      {"Brass", "brass", "B", "{110}<112>", {third, 45.0, 0.0}, -1, {}},
      {"Copper", "copper", "Cu", "{112}<111>", {90.0, third, 45.0}, -1, {}},
      {"S", "s", "S", "{123}<634>", {58.98, 36.70, 63.43}, -1, {}},
      {"Rotated cube", "rotated-cube", "RC", "{001}<110>", {45.0, 0.0, 0.0}, -1, {}},
  };
  for (TextureComponent& component : ideal) {
    component.centres = {quaternion_of_angles(component.angles)};
  }
  // A quaternion with w = 0 is a turn of 180 degrees about its vector part, which must have unit
  // length: 3 r^2 = 1. One normal of each opposite pair is enough, since 180 degrees about m and
  // about -m are the same turn.
  const double r = 1.0 / std::sqrt(3.0);
  const Quaternion normals[4] = {{0, r, r, r}, {0, r, -r, -r}, {0, -r, r, -r}, {0, -r, -r, r}};
  std::vector<TextureComponent> all = ideal;
  for (int k = 0; k < 4; ++k) {
    const TextureComponent& of = ideal[static_cast<std::size_t>(k)];
    TextureComponent twin{
        of.name + " twin", of.id + "-twin", of.shortLabel + " T", "", of.angles, k, {}};
    const Quaternion q = ideal[static_cast<std::size_t>(k)].centres.front();
    for (const Quaternion& m : normals) {
      const Quaternion turned = kernel::product(m, q);
      // Brass has a {111} normal along TD and Copper one along RD. The twin turn about it is then
      // one of the sheet's own two-fold turns and gives X back, so these two keep three centres,
      // while Cube and Goss keep four.
      if (sheet_disorientation_deg(turned, q) < 0.01) continue;
      twin.centres.push_back(turned);
    }
    all.push_back(twin);
  }
  return all;
}

}  // namespace

const std::vector<TextureComponent>& texture_components() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; C++ makes this initialisation happen once even when threads race for it.
  static const std::vector<TextureComponent> components = build_components();
  return components;
}

const std::vector<SectionMark>& section45_marks() {
  // Indices into texture_components().
  enum : std::size_t {
    cube,
    goss,
    brass,
    copper,
    // The numbering skips S at 4 and the twin of Brass at 8, which have no mark here; cubeTwin and
    // gossTwin become 6 and 7.
    rotatedCube = 5,
    cubeTwin,
    gossTwin,
    copperTwin = 9
  };
  // The points are symmetric equivalents that lie in the phi2 = 45 section, not the angles of the
  // component table: Brass is listed there at (35.26, 45, 0) and is drawn at (54.74, 90). The
  // closed forms of the twins come to 74.2 degrees for Copper, 19.5 for Goss and 70.5 for Cube.
  static const std::vector<SectionMark> marks = {
      {cube, "Cube", 45.0, 0.0},
      {rotatedCube, "rotated Cube", 0.0, 0.0},
      {rotatedCube, "rotated Cube", 90.0, 0.0},
      {goss, "Goss", 90.0, 90.0},
      {brass, "Brass", std::acos(1.0 / std::sqrt(3.0)) * kernel::kDegreesPerRadian, 90.0},
      {copper, "Copper", 90.0, std::atan(1.0 / std::sqrt(2.0)) * kernel::kDegreesPerRadian},
      {copperTwin, "Copper twin {552}<115>", 90.0,
       std::acos(2.0 / std::sqrt(54.0)) * kernel::kDegreesPerRadian},
      {gossTwin, "Goss twin", 90.0, std::asin(1.0 / 3.0) * kernel::kDegreesPerRadian},
      {gossTwin, "Goss twin", std::asin(1.0 / 3.0) * kernel::kDegreesPerRadian, 90.0},
      {cubeTwin, "Cube twin {221}<122>", 45.0, std::acos(1.0 / 3.0) * kernel::kDegreesPerRadian},
  };
  return marks;
}

ComponentTest::ComponentTest(double radiusDeg)
    : ComponentTest(radiusDeg, overlap_component_rows({}), ComponentCount::overlap) {}

// Angles are compared as cosines of half the angle, the form a quaternion product gives directly:
// a radius of 15 degrees becomes cos 7.5 = 0.9914, and a larger cosine means a closer centre. Rows
// from the 65th on are left out, since a membership has 64 bits.
ComponentTest::ComponentTest(double radiusDeg, const std::vector<ComponentRow>& rows,
                             ComponentCount count)
    : cosine_(std::cos(radiusDeg * kernel::kRadiansPerDegree / 2.0)),
      nearest_(count == ComponentCount::nearest) {
  for (std::size_t k = 0; k < rows.size() && k < kMostComponentRows; ++k) {
    for (const Quaternion& c : rows[k].centres) {
      // The sample turns are multiplied in here, once per centre, so membership() needs only one
      // flat loop. All entries of a row carry the same bit, whichever centre or turn they come
      // from.
      for (const Quaternion& t : kernel::orthorhombic_sample_rotations()) {
        const Quaternion p = kernel::product(t, kernel::conjugate(c));
        w_.push_back(p.w);
        x_.push_back(p.x);
        y_.push_back(p.y);
        z_.push_back(p.z);
        bit_.push_back(std::uint64_t{1} << k);
      }
    }
  }
}

std::uint64_t ComponentTest::membership(const kernel::BungeAngles& angles) const {
  const Quaternion q = quaternion_of_angles(angles);
  std::uint64_t bits = 0;
  // Starting at the radius's cosine means that a centre outside the ball can never become the
  // nearest.
  double nearest = cosine_;  // the largest cosine so far, at least the radius's
  std::uint64_t nearestBit = 0;
  const std::size_t count = w_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // q p, and the largest cubic cosine of it (kernel::largest_cubic_cosine, written out).
    const double mw = q.w * w_[i] - q.x * x_[i] - q.y * y_[i] - q.z * z_[i];
    const double mx = q.w * x_[i] + q.x * w_[i] + q.y * z_[i] - q.z * y_[i];
    const double my = q.w * y_[i] - q.x * z_[i] + q.y * w_[i] + q.z * x_[i];
    const double mz = q.w * z_[i] + q.x * y_[i] - q.y * x_[i] + q.z * w_[i];
    const double p0 = std::abs(mw), p1 = std::abs(mx), p2 = std::abs(my), p3 = std::abs(mz);
    // Two pairwise sorts give the largest part a and the second largest b without a full sort. For
    // 0.8, 0.5, 0.3, 0.1 the pairs are (0.8, 0.5) and (0.3, 0.1), so a = 0.8 and b = max(0.3, 0.5)
    // = 0.5.
    const double hi01 = std::max(p0, p1), lo01 = std::min(p0, p1);
    const double hi23 = std::max(p2, p3), lo23 = std::min(p2, p3);
    const double a = std::max(hi01, hi23);
    const double b = std::max(std::min(hi01, hi23), std::max(lo01, lo23));
    // The three candidates cover the 24 cubic rotations: one part alone, two parts over sqrt 2,
    // and all four halved. A turn of 90 degrees about a cube axis has the parts 0.7071, 0, 0,
    // 0.7071, and the second candidate gives 1, a disorientation of zero.
    const double best =
        std::max(std::max(a, (a + b) * (std::numbers::sqrt2 / 2.0)), (p0 + p1 + p2 + p3) / 2.0);
    bits |= best >= cosine_ ? bit_[i] : 0u;
    // The nearest: a larger cosine, or the first at the radius; a later equal one does not
    // replace it.
    if (best > nearest || (nearestBit == 0 && best >= nearest)) {
      nearest = best;
      nearestBit = bit_[i];
    }
  }
  // The nearest rule sets at most one bit, the overlap rule may set several; 0 means that no
  // centre lies within the radius.
  return nearest_ ? nearestBit : bits;
}

void ComponentTally::add(std::uint64_t membership, double weight) {
  // A membership of binary 101 with weight 2 adds 2 to rows 0 and 2 but only once to total, so
  // overlapping percentages can sum to more than 100. The shift by k needs a tally of at most 64
  // rows.
  for (std::size_t k = 0; k < within.size(); ++k) {
    if (membership & (std::uint64_t{1} << k)) within[k] += weight;
  }
  if (membership == 0) none += weight;
  total += weight;
}

// All sums move by the same power of two, so the percentages stay as they were; weights added
// afterwards must be on the new scale.
void ComponentTally::rescale(int shift) {
  for (double& sum : within) sum = std::ldexp(sum, shift);
  none = std::ldexp(none, shift);
  total = std::ldexp(total, shift);
}

// The partial tally must have at least as many rows as this one, in the same order.
void ComponentTally::add(const ComponentTally& partial) {
  for (std::size_t k = 0; k < within.size(); ++k) within[k] += partial.within[k];
  none += partial.none;
  total += partial.total;
}

void tally_orientations(ComponentTally& tally, const ComponentTest& test,
                        const std::vector<WeightedOrientation>& chunk, int threads) {
  std::vector<std::uint64_t> memberships(chunk.size());
  // Each index is written by one block only, so the threads need no lock. The weights are summed
  // afterwards on the calling thread, because floating-point sums depend on their order and must
  // not change with the number of threads.
  for_each_block(chunk.size(), threads, 8192, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) memberships[i] = test.membership(chunk[i].angles);
  });
  for (std::size_t i = 0; i < chunk.size(); ++i) tally.add(memberships[i], chunk[i].weight);
}

ComponentTally tally_components(const std::vector<WeightedOrientation>& orientations,
                                const ComponentTest& test, int threads) {
  // This tally has the default ten rows, so the test must be one of ten rows too; for other
  // tables, size the tally and call tally_orientations.
  ComponentTally tally;
  tally_orientations(tally, test, orientations, threads);
  return tally;
}

namespace {

std::string percent_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  // A small negative value such as -0.0004 rounds to "-0.000"; its sign is dropped.
  return std::string(text) == "-0.000" ? "0.000" : text;
}

}  // namespace

namespace {

// "+1.234", "-0.500", "+0.000".
std::string change_text(double before, double after) {
  const std::string change = (after - before >= 0.0 ? "+" : "") + percent_text(after - before);
  return change == "+-0.000" || change == "-0.000" ? "+0.000" : change;
}

// The overlap table of earlier versions: every ball on its own.
std::string overlap_table_text(const ComponentTable& table) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-14s %10s %10s %10s   within %s degrees\n", "component",
                "before %", "after %", "change", percent_text(table.radiusDeg).c_str());
  out += line;
  const auto row = [&](const std::string& name, double before, double after) {
    std::snprintf(line, sizeof line, "%-14s %10s %10s %10s\n", name.c_str(),
                  percent_text(before).c_str(), percent_text(after).c_str(),
                  change_text(before, after).c_str());
    out += line;
  };
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    row(table.rows[k].name, table.before.percent(k), table.after.percent(k));
  }
  row("none", table.before.none_percent(), table.after.none_percent());
  return out;
}

std::string interval_text(const FractionInterval& interval) {
  return "[" + percent_text(interval.low) + ", " + percent_text(interval.high) + "]";
}

std::size_t name_width(const ComponentTable& table) {
  // At least 14, the fixed name column of the overlap table; longer row names widen it.
  std::size_t width = 14;
  for (const ComponentRow& row : table.rows) width = std::max(width, row.name.size());
  return width;
}

}  // namespace

std::string component_counting_text(const ComponentTable& table) {
  if (table.count == ComponentCount::overlap) {
    return "every ball of " + percent_text(table.radiusDeg) +
           " degrees on its own: an orientation counts for every component it lies near";
  }
  return "each orientation counted once, for the nearest centre within " +
         percent_text(table.radiusDeg) + " degrees";
}

std::string bootstrap_note(const ComponentTable& table) {
  if (table.resamples == 0) return {};
  std::string note = "95 % intervals from " + std::to_string(table.resamples) +
                     " resamples of the " + (table.mapPoints ? "points" : "grains") + " (seed " +
                     std::to_string(table.seed) + ")";
  if (table.mapPoints) {
    note +=
        "; the points of one grain of a map are not independent, so these intervals are too "
        "narrow";
  }
  return note;
}

std::string component_table_text(const ComponentTable& table) {
  // With resamples the overlap count also takes the wider layout below, as the fixed one has no
  // interval columns.
  if (table.count == ComponentCount::overlap && table.resamples == 0) {
    return overlap_table_text(table);
  }
  const int width = static_cast<int>(name_width(table));
  const bool intervals = table.resamples > 0;
  std::string out = component_counting_text(table) +
                    "; centres in Bunge angles (phi1, Phi, phi2), "
                    "degrees, RD TD ND\n";
  if (intervals) out += bootstrap_note(table) + "\n";
  char line[512];
  // The headings go in as arguments, so their percent signs are printed and not read as formats.
  // The interval heading is 19 characters wide, the same as pad in the rows.
  std::snprintf(line, sizeof line, "%-*s %10s%s %10s%s %10s   %s\n", width, "component", "before %",
                intervals ? "  [95 % interval]  " : "", "after %",
                intervals ? "  [95 % interval]  " : "", "change", "centre");
  out += line;
  const auto row = [&](const std::string& name, std::size_t k, double before, double after,
                       const std::string& centre) {
    // The intervals are indexed like the rows, with the one of none after the last row, so each
    // vector needs rows.size() + 1 entries.
    const std::string beforeInterval =
        intervals ? " " + interval_text(table.intervals.before[k]) : "";
    const std::string afterInterval =
        intervals ? " " + interval_text(table.intervals.after[k]) : "";
    // The widest interval, " [100.000, 100.000]", fills the 19 characters exactly.
    const int pad = intervals ? 19 : 0;
    std::snprintf(line, sizeof line, "%-*s %10s%-*s %10s%-*s %10s   %s\n", width, name.c_str(),
                  percent_text(before).c_str(), pad, beforeInterval.c_str(),
                  percent_text(after).c_str(), pad, afterInterval.c_str(),
                  change_text(before, after).c_str(), centre.c_str());
    // The none row has no centre and would end in blanks; those just before the newline are taken
    // out one at a time.
    std::string text = line;
    while (!text.empty() && text[text.size() - 2] == ' ') text.erase(text.size() - 2, 1);
    out += text;
  };
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    row(table.rows[k].name, k, table.before.percent(k), table.after.percent(k),
        bunge_text(table.rows[k].angles));
  }
  row("none", table.rows.size(), table.before.none_percent(), table.after.none_percent(), "");
  return out;
}

std::string component_data_text(const ComponentTable& table) {
  const bool old = table.count == ComponentCount::overlap && table.resamples == 0;
  std::string out = "# component\tbefore\tafter";
  if (table.resamples > 0) out += "\tbefore_low\tbefore_high\tafter_low\tafter_high";
  out += old ? " (percent of the volume within " + percent_text(table.radiusDeg) + " degrees)\n"
             : " (percent of the volume; " + component_counting_text(table) + ")\n";
  // The centres and the note go on lines that start with #, apart from the data rows, which have
  // three tab-separated fields, or seven with intervals.
  if (!old) {
    for (const ComponentRow& row : table.rows) {
      out += "# centre of " + row.name + ": " + bunge_text(row.angles) + "\n";
    }
  }
  if (table.resamples > 0) out += "# " + bootstrap_note(table) + "\n";
  const auto line = [&](const std::string& name, std::size_t k, double before, double after) {
    out += name + "\t" + percent_text(before) + "\t" + percent_text(after);
    if (table.resamples > 0) {
      out += "\t" + percent_text(table.intervals.before[k].low) + "\t" +
             percent_text(table.intervals.before[k].high) + "\t" +
             percent_text(table.intervals.after[k].low) + "\t" +
             percent_text(table.intervals.after[k].high);
    }
    out += "\n";
  };
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    line(table.rows[k].name, k, table.before.percent(k), table.after.percent(k));
  }
  line("none", table.rows.size(), table.before.none_percent(), table.after.none_percent());
  return out;
}

}  // namespace texture
