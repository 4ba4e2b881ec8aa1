// ORIENTATIONS.TXT fixtures: orientations built from Miller indices with the kernel's own
// orientation_matrix, random ones, small scatter about them, and their twins, written in the file's
// row format.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "kernel/types.h"

namespace twinplot_test {

// g (crystal components c = g s of sample components s) of the ideal orientation with the
// crystal direction d along RD and the plane normal n along ND, in the right-handed sample
// frame TD = ND x RD.
kernel::Mat3 ideal_orientation(kernel::Vec3 d, kernel::Vec3 n);

// A rotation drawn uniformly (random texture), and g turned by at most maxDeg about a
// random axis.
kernel::Mat3 random_orientation(std::mt19937& engine);
kernel::Mat3 scattered(const kernel::Mat3& g, double maxDeg, std::mt19937& engine);

// The twin of g on the {111} plane with normal m: the lattice turned 180 degrees about m.
kernel::Mat3 twin_of(const kernel::Mat3& g, kernel::Vec3 m);

struct FixtureRow {
  int grain = 1;
  int variant = 0;
  double weight = 1.0;
  kernel::Mat3 g;
};

// The file's text: header lines, then one row per entry with Bunge angles in full ranges.
std::string orientations_text(const std::vector<FixtureRow>& rows);

}  // namespace twinplot_test
