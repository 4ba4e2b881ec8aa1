// The rate-sensitive solution of one grain under full constraints: the deviatoric stress s
// whose shear rates reproduce the imposed strain rate,
//   sum_s gdot_s P_s = D,   gdot_s = gdot0 (tau_s / tau_c,s) |tau_s / tau_c,s|^(n - 1),
//   tau_s = P_s : s,
// slip systems in both senses, twin systems only for tau_s > 0 (gdot_s = 0 otherwise). The
// units: gdot0 = 1 (the equivalent strain rate of D), tau_c = 1 for slip, r for twinning.
// Solved by Newton's method on the convex potential whose gradient is the residual
// (sum_s tau_c,s |x_s|^(n+1) / (n+1) - D : s, x_s = tau_s / tau_c,s), with a backtracking line
// search, so that it converges from any start.
#pragma once

#include <array>

#include "taylor/deviator.h"
#include "taylor/shear_systems.h"

namespace taylor {

struct RateLaw {
  double exponent = 20.0;  // n, at least 1
  double twinRatio = 1.0;  // tau_c of twinning over tau_c of slip
};

// The stopping rule: |sum_s gdot_s P_s - D| <= kRateTolerance |D| (Euclidean norm of the
// deviator vectors), within kMostNewtonSteps Newton steps.
inline constexpr double kRateTolerance = 1e-10;
inline constexpr int kMostNewtonSteps = 200;

struct RateSolution {
  Deviator stress;                              // s in units of tau_c of slip
  std::array<double, kSlipSystemCount> slip{};  // gdot of each slip system (signed)
  std::array<double, kTwinSystemCount> twin{};  // gdot of each twin system (>= 0)
  int iterations = 0;
};

// A solve that did not meet the tolerance (a strain rate that no stress can give, in practice
// a rate exponent far beyond what doubles hold).
struct RateSolveError {
  double residual = 0.0;  // the last |residual| / |D|
};

// D in crystal axes; twins: whether the twin systems take part; start: a stress to begin from
// (the grain's stress of its last step), or nullptr for the stress along D whose largest
// resolved shear on a slip system is tau_c. Throws RateSolveError.
RateSolution solve_rates(const Deviator& D, const RateLaw& law, bool twins, const Deviator* start);

}  // namespace taylor
