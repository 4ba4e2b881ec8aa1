// The search for the ODF's maximum. A move turns the orientation g by a small angle about a
// sample axis (g T(axis, step)); a move is taken when it raises f, the best of the six first;
// when none does the step is halved.
#include "texture/odf_maximum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "texture/box_angles.h"
#include "texture/parallel_blocks.h"

namespace texture {
namespace {

using kernel::Quaternion;

constexpr double kRadian = std::numbers::pi / 180.0;
constexpr double kFinestStepDeg = 0.01;

// A unit quaternion holds half the angle: a turn of 5 degrees about axis 0 is w = cos 2.5 =
// 0.99905, x = sin 2.5 = 0.04362. An axis other than 0 or 1 means z.
Quaternion turn_about(int axis, double angleDeg) {
  const double half = angleDeg * kRadian / 2.0;
  Quaternion r{std::cos(half), 0.0, 0.0, 0.0};
  (axis == 0 ? r.x : axis == 1 ? r.y : r.z) = std::sin(half);
  return r;
}

struct Climb {
  double value = 0.0;
  Quaternion at;
};

Climb climb(const OrientationHistogram& histogram, const OdfKernel& kernel, Quaternion at,
            double stepDeg) {
  double value = histogram.odf_at(kernel, at);
  // From a stepDeg of 2.5 the last step tried is about 0.0195 degrees. With a stepDeg below 0.01
  // the loop does not run and the start comes back with its own value.
  for (double step = stepDeg; step >= kFinestStepDeg; step /= 2.0) {
    for (int moves = 0; moves < 1000; ++moves) {
      double bestValue = value;
      Quaternion bestAt = at;
      for (int axis = 0; axis < 3; ++axis) {
        for (const double sign : {1.0, -1.0}) {
          // The turn multiplies on the right, the sample's side. All six trials start from the
          // same orientation, which moves only once they have been compared.
          const Quaternion moved = kernel::product(at, turn_about(axis, sign * step));
          const double f = histogram.odf_at(kernel, moved);
          if (f > bestValue) {
            bestValue = f;
            bestAt = moved;
          }
        }
      }
      // Only a strict gain counts as a move, so equal values cannot keep the search going at one
      // step size.
      if (!(bestValue > value)) break;
      value = bestValue;
      at = bestAt;
    }
  }
  return {value, at};
}

double sheet_angle_deg(const Quaternion& p, const Quaternion& q, bool sheet) {
  double best = 180.0;
  const auto& turns = kernel::orthorhombic_sample_rotations();
  // Without sheet only the first rotation is used, which relies on it being the identity; crystal
  // symmetry applies in both cases.
  for (std::size_t k = 0; k < (sheet ? turns.size() : 1); ++k) {
    best = std::min(best, kernel::cubic_disorientation_deg(kernel::product(p, turns[k]), q));
  }
  return best;
}

}  // namespace

OdfMaximum refine_odf_maximum(const OrientationHistogram& histogram, const OdfKernel& kernel,
                              const std::vector<Quaternion>& starts, double stepDeg, int threads) {
  // One slot per start, so the threads share no result and the choice below sees the starts in
  // their given order.
  std::vector<Climb> climbs(starts.size());
  for_each_block(starts.size(), threads, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      climbs[i] = climb(histogram, kernel, starts[i], stepDeg);
    }
  });
  OdfMaximum best;
  // Below any density, so the first climb is taken even if it found 0. With no starts the value
  // stays -1.
  best.value = -1.0;
  for (const Climb& c : climbs) {
    if (c.value > best.value) {
      best.value = c.value;
      best.at = c.at;
    }
  }
  // The climb works on quaternions without regard to the box, so its end is brought into the box
  // only here.
  best.atAngles = angles_in_box(best.at, histogram.symmetry() == SampleSymmetry::orthorhombic);
  return best;
}

std::vector<std::size_t> separated_peaks(const std::vector<Quaternion>& points,
                                         const std::vector<double>& values, std::size_t count,
                                         double apartDeg, bool sheet) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, leaving points and values as they are; stability puts the lower index first
  // among equal values.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
  std::vector<std::size_t> taken;
  for (const std::size_t i : order) {
    if (taken.size() >= count) break;
    // Compared with the taken peaks only. For values 5, 9, 7 the order is 1, 2, 0: if point 2 lies
    // too near point 1 it is dropped, and point 0 is then tested against point 1 alone. Fewer than
    // count indices can come back.
    const bool near = std::any_of(taken.begin(), taken.end(), [&](std::size_t j) {
      return sheet_angle_deg(points[i], points[j], sheet) <= apartDeg;
    });
    if (!near) taken.push_back(i);
  }
  return taken;
}

}  // namespace texture
