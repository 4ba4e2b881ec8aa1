// The fibres. The beta fibre's point at each phi2 is the best of a 0.5 degree grid over the
// window about the skeleton, then climbed in phi1 and Phi with steps halved down to 0.01 degrees,
// never leaving the window.
#include "texture/odf_fibres.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "texture/component_rows.h"
#include "texture/parallel_blocks.h"

namespace texture {
namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

double f_at(const OrientationHistogram& histogram, const OdfKernel& kernel,
            const kernel::BungeAngles& angles) {
  return histogram.odf_at(kernel, quaternion_of_angles(angles));
}

// Two passes: a full grid over the window finds the right hill, then a climb from its best point
// sharpens the position beyond the grid's 0.5 degrees. phi2 stays fixed throughout, so the result
// remains the fibre's point for that phi2.
FibrePoint beta_point(const OrientationHistogram& histogram, const OdfKernel& kernel, double phi2) {
  const kernel::BungeAngles centre = beta_skeleton(phi2);
  // 2 * 10 / 0.5 = 40 intervals, so 41 points a side with both edges and 1681 evaluations of f in
  // all. Rounding keeps a quotient just under a whole number from losing the last point.
  const int side = static_cast<int>(std::lround(2.0 * kBetaReachDeg / kBetaGridDeg)) + 1;
  // f starts at -1, below any density, so the first grid point replaces it even where the ODF is
  // 0.
  FibrePoint best{phi2, -1.0, centre};
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const kernel::BungeAngles at{centre.phi1 - kBetaReachDeg + i * kBetaGridDeg,
                                   centre.Phi - kBetaReachDeg + j * kBetaGridDeg, phi2};
      const double f = f_at(histogram, kernel, at);
      // Strictly greater keeps the first of equal values, the one with the lowest phi1 and then
      // the lowest Phi.
      if (f > best.f) best = {phi2, f, at};
    }
  }
  // Measured from the skeleton point, not from the current best, so repeated moves cannot drift
  // out of the window. The slack of 1e-9 lets points on the edge through when rounding puts them
  // just beyond it.
  const auto inside = [&](const kernel::BungeAngles& at) {
    return std::abs(at.phi1 - centre.phi1) <= kBetaReachDeg + 1e-9 &&
           std::abs(at.Phi - centre.Phi) <= kBetaReachDeg + 1e-9;
  };
  // The steps run 0.25, 0.125, 0.0625, 0.03125 and 0.015625 degrees; the next half, about 0.0078,
  // is under 0.01 and ends the climb.
  for (double step = kBetaGridDeg / 2.0; step >= 0.01; step /= 2.0) {
    for (int moves = 0; moves < 1000; ++moves) {
      FibrePoint next = best;
      for (const auto& [d1, d2] :
           {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        // All four neighbours are taken from the same best, which changes only after the loop, so
        // the move made is the steepest of the four and not the first that rises.
        const kernel::BungeAngles at{best.at.phi1 + d1 * step, best.at.Phi + d2 * step, phi2};
        if (!inside(at)) continue;
        const double f = f_at(histogram, kernel, at);
        if (f > next.f) next = {phi2, f, at};
      }
      // Without a strict gain the step is halved. On a plateau this stops the search from
      // wandering between equal points until the limit of 1000 moves.
      if (!(next.f > best.f)) break;
      best = next;
    }
  }
  return best;
}

// The angle in degrees from the orientation to the component's centre, under the symmetry.
double angle_to(const kernel::BungeAngles& at, const kernel::Quaternion& centre) {
  const kernel::Quaternion q = quaternion_of_angles(at);
  double best = 180.0;
  // The sample rotations multiply on the right and the crystal's are left to the disorientation,
  // so the smallest of the four angles covers both symmetries. The orthorhombic set is used
  // whatever symmetry a histogram has.
  for (const kernel::Quaternion& t : kernel::orthorhombic_sample_rotations()) {
    best = std::min(best, kernel::cubic_disorientation_deg(kernel::product(q, t), centre));
  }
  return best;
}

// The position is the angle that varies along the fibre: phi1 for alpha, Phi for tau, phi2 for
// beta.
kernel::BungeAngles path_point(FibreKind kind, double position) {
  switch (kind) {
    case FibreKind::alpha:
      return {position, 45.0, 0.0};
    case FibreKind::tau:
      return {90.0, position, 45.0};
    case FibreKind::beta:
      break;
  }
  return beta_skeleton(position);
}

}  // namespace

const char* fibre_name(FibreKind kind) {
  return kind == FibreKind::alpha ? "alpha" : kind == FibreKind::beta ? "beta" : "tau";
}

const char* fibre_axis_name(FibreKind kind) {
  return kind == FibreKind::alpha ? "phi1" : kind == FibreKind::beta ? "phi2" : "Phi";
}

kernel::BungeAngles beta_skeleton(double phi2) {
  // Copper (90, atan(1/sqrt 2), 45), S (58.98, 36.70, 63.43), Brass (atan(1/sqrt 2), 45, 90).
  const double third = std::atan(1.0 / std::numbers::sqrt2) / kRadian;
  struct Knot {
    double phi1, Phi, phi2;
  };
  const Knot knots[3] = {{90.0, third, 45.0}, {58.98, 36.70, 63.43}, {third, 45.0, 90.0}};
  // The middle knot belongs to the first segment, where t is 1. For phi2 = 50, t = 5 / 18.43 =
  // 0.271, which gives phi1 = 90 - 0.271 * 31.02 = 81.58 and Phi = 35.65. Nothing clamps t, so a
  // phi2 outside 45 to 90 extends the nearer segment.
  const int k = phi2 <= knots[1].phi2 ? 0 : 1;
  const double t = (phi2 - knots[k].phi2) / (knots[k + 1].phi2 - knots[k].phi2);
  return {knots[k].phi1 + t * (knots[k + 1].phi1 - knots[k].phi1),
          knots[k].Phi + t * (knots[k + 1].Phi - knots[k].Phi), phi2};
}

std::vector<Fibre> odf_fibres(const OrientationHistogram& histogram, const OdfKernel& kernel,
                              int threads) {
  std::vector<Fibre> fibres;
  for (const FibreKind kind : {FibreKind::alpha, FibreKind::tau}) {
    Fibre fibre{kind, {}};
    // 90 / 2.5 + 1 = 37 points, both ends included.
    const int count = static_cast<int>(std::lround(90.0 / kFibreStepDeg)) + 1;
    for (int i = 0; i < count; ++i) {
      const double position = i * kFibreStepDeg;
      const kernel::BungeAngles at = path_point(kind, position);
      fibre.points.push_back({position, f_at(histogram, kernel, at), at});
    }
    fibres.push_back(fibre);
  }
  const int count = static_cast<int>(std::lround(45.0 / kBetaStepDeg)) + 1;
  // Sized before the threads start (45 / 5 + 1 = 10 points), so each writes only its own elements
  // and the vector never reallocates under them.
  Fibre beta{FibreKind::beta, std::vector<FibrePoint>(static_cast<std::size_t>(count))};
  for_each_block(beta.points.size(), threads, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      beta.points[i] = beta_point(histogram, kernel, 45.0 + static_cast<double>(i) * kBetaStepDeg);
    }
  });
  // Goes between alpha and tau, which gives the order of FibreKind.
  fibres.insert(fibres.begin() + 1, beta);
  return fibres;
}

std::vector<FibreMark> fibre_marks(FibreKind kind) {
  std::vector<FibreMark> marks;
  const std::vector<ComponentRow> rows = nearest_component_rows({});
  const double from = kind == FibreKind::beta ? 45.0 : 0.0;
  const double to = 90.0;
  for (const ComponentRow& row : rows) {
    // Along the path by 0.1 degree; a component is marked where it is nearest.
    double nearest = 180.0, at = 0.0;
    // Each position is worked out from i, so the error of 0.1 does not add up along the path, and
    // the 1e-9 keeps the end at 90 degrees in.
    for (int i = 0; from + i * 0.1 <= to + 1e-9; ++i) {
      const double position = from + i * 0.1;
      const double angle = angle_to(path_point(kind, position), row.centres.front());
      // Of equally near positions the first is kept, so a component the path meets more than once
      // gets a single mark, at the lowest position.
      if (angle < nearest) {
        nearest = angle;
        at = position;
      }
    }
    if (nearest <= 0.5) marks.push_back({row.shortLabel, at});
  }
  // Stable, so components at the same position stay in the order of the table.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const FibreMark& a, const FibreMark& b) { return a.position < b.position; });
  return marks;
}

}  // namespace texture
