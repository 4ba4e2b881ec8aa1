// The ideal components of fcc rolling and twinning textures, and the volume fraction of a set
// of orientations within a radius of each: counted directly (no kernel), an orientation
// counting for a component when its cubic disorientation to any centre of the component, under
// the rolled sheet's two-fold turns about RD, TD and ND, is at most the radius.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"
#include "texture/component_bootstrap.h"
#include "texture/component_rows.h"
#include "texture/texture_part.h"

namespace texture {

inline constexpr double kDefaultComponentRadiusDeg = 15.0;

// A component: its name, its Miller indices {plane}<direction>, and its centres. The six
// ideal ones have one centre, their Bunge angles; "X twin" has the orientations of X turned
// 180 degrees about each of its four {111} normals, less those that give X back. The one table
// of them, for the counts and for the marks of the pictures.
struct TextureComponent {
  std::string name;
  std::string id;              // "cube", "rotated-cube", "cube-twin": the class of its marks
  std::string shortLabel;      // on the ODF sections: C, G, B, Cu, S, RC; "Cu T" for a twin
  std::string miller;          // "{110}<001>"; empty for the twin components
  kernel::BungeAngles angles;  // of the ideal orientation (of X, for "X twin")
  int twinOf = -1;             // for "X twin" the index of X; -1 for an ideal component
  std::vector<kernel::Quaternion> centres;

  bool twin() const { return twinOf >= 0; }
};

// Cube, Goss, Brass, Copper, S, Rotated cube, Cube twin, Goss twin, Brass twin, Copper twin.
const std::vector<TextureComponent>& texture_components();
inline constexpr std::size_t kComponentCount = 10;

// A mark of a component in the phi2 = 45 degree section, at the point its Miller indices give in
// closed form: Copper {112}<111> Phi = atan(1/sqrt 2); Brass {110}<112> phi1 = acos(1/sqrt 3);
// the twin of Copper {552}<115> Phi = acos(2/sqrt 54); the twins of Goss on the two {111}
// planes whose normals lie in the sheet (phi1 = asin(1/3), Phi = 90) and on the other two
// (phi1 = 90, Phi = asin(1/3)); the twin of Cube {221}<122> at Phi = acos(1/3).
struct SectionMark {
  std::size_t component;  // in texture_components()
  const char* label;      // as the section shows it
  double phi1, Phi;       // degrees
};
// Cube (45, 0); the rotated cube at (0, 0) and (90, 0); Goss (90, 90); Brass (54.7, 90); Copper
// (90, 35.3); the twins of Copper, Goss and Cube; in the order they are drawn.
// Historical name: section_components (of the section frame, its own list of the components).
const std::vector<SectionMark>& section45_marks();

// The rows a table counts: by default (nearest) each orientation once, for the nearest centre
// within the radius (nearest_component_rows); with overlap every ball on its own, an orientation
// counting for every row it lies near (overlap_component_rows: today's ten and "X twin").
enum class ComponentCount { nearest, overlap };

// Bit k set: the orientation counts for row k: every row within the radius (overlap), or the
// one whose centre is nearest by disorientation angle, the first in the table of equals
// (nearest). At most 64 rows.
class ComponentTest {
 public:
  // The ten components of texture_components(), overlapping.
  explicit ComponentTest(double radiusDeg);
  ComponentTest(double radiusDeg, const std::vector<ComponentRow>& rows, ComponentCount count);
  std::uint64_t membership(const kernel::BungeAngles& angles) const;  // any thread

 private:
  double cosine_ = 1.0;  // cos(radius / 2)
  bool nearest_ = false;
  // Per row, per centre c and sample turn t: p = t c^-1, so that q p is the misorientation of
  // q t against c; kept in one array per component of p, so that the loop over them runs in
  // vector registers.
  std::vector<double> w_, x_, y_, z_;
  std::vector<std::uint64_t> bit_;
};

inline constexpr std::size_t kMostComponentRows = 64;

// Weights of each row and of none, summed row by row in the order given.
struct ComponentTally {
  explicit ComponentTally(std::size_t rows = kComponentCount) : within(rows, 0.0) {}
  std::vector<double> within;
  double none = 0.0;
  double total = 0.0;

  void add(std::uint64_t membership, double weight);
  void add(const ComponentTally& partial);
  // Every weight summed so far times 2^shift (WeightScale), exactly.
  void rescale(int shift);
  double percent(std::size_t row) const { return 100.0 * within[row] / total; }
  double none_percent() const { return 100.0 * none / total; }
};

// Adds a chunk of orientations in their order, their memberships found on threads.
void tally_orientations(ComponentTally& tally, const ComponentTest& test,
                        const std::vector<WeightedOrientation>& chunk, int threads);
ComponentTally tally_components(const std::vector<WeightedOrientation>& orientations,
                                const ComponentTest& test, int threads);

struct ComponentTable {
  double radiusDeg = kDefaultComponentRadiusDeg;
  ComponentCount count = ComponentCount::overlap;
  std::vector<ComponentRow> rows = overlap_component_rows({});
  ComponentTally before, after;
  // --bootstrap N: the intervals of each row and none (N 0: none), from `seed`.
  int resamples = 0;
  std::uint32_t seed = 0;
  BootstrapIntervals intervals;
  bool mapPoints = false;  // the units resampled are a map's points
};

// "each orientation counted once, for the nearest centre within 15.000 degrees", or the
// overlap's words: what the tables and the picture say of the counting.
std::string component_counting_text(const ComponentTable& table);
// "95 % intervals from N resamples of the grains (seed S)", and for a map's points that they are
// too narrow; empty without --bootstrap.
std::string bootstrap_note(const ComponentTable& table);

// The table on standard output: header lines, then per row and for none the percentages
// before and after twinning (with --bootstrap their 95 % intervals) and the change. The overlap
// table of the ten components is the table of earlier versions, unchanged.
std::string component_table_text(const ComponentTable& table);
// --data: header lines, then name, before, after tab-separated, 3 decimals (with --bootstrap,
// before_low before_high after_low after_high).
std::string component_data_text(const ComponentTable& table);

}  // namespace texture
