// One grain of the Taylor aggregate and its explicit step: the rates at the orientation of the
// step's start, the twin volume they add (df = dgamma / s per twin system, until the grain's
// total reaches 1), and the lattice turned by the spin of the start over the step.
#pragma once

#include <array>
#include <cstdint>

#include "kernel/types.h"
#include "taylor/loading.h"
#include "taylor/rate_solution.h"

namespace taylor {

struct GrainState {
  kernel::Mat3 g;  // orientation, sample -> crystal components (kernel/bunge.h)
  // The stress of the last solve, the next solve's start; valid when hasStress.
  std::array<float, 5> stress{};
  bool hasStress = false;
  // Turned into the twin orientation of twinSystem (1..12) by the reorientation; it twins no
  // more.
  bool reoriented = false;
  std::uint8_t twinSystem = 0;
  std::array<float, kTwinSystemCount> twinFractions{};  // accumulated, per twin system
  double twinTotal = 0.0;                               // their sum, in [0, 1]
};

struct ModelSettings {
  RateLaw law;
  bool twinning = true;  // false: slip only
  VelocityGradient loading;
};

// Whether the grain's twin systems take part: twinning on, not reoriented, total below 1.
bool twins_active(const GrainState& grain, const ModelSettings& settings);

struct GrainRates {
  RateSolution solution;
  double slipActivity = 0.0;  // sum of |gdot| over the slip systems
  double twinActivity = 0.0;  // sum of gdot over the twin systems
};

// The rates at the grain's orientation (its stress of the last solve the start). Throws
// RateSolveError.
GrainRates grain_rates(const GrainState& grain, const ModelSettings& settings);

// The step of length dt (in equivalent strain) with those rates: twin volume, the lattice turn,
// the stress kept for the next solve. Returns the twin shear the step added to the grain.
double apply_step(GrainState& grain, const GrainRates& rates, const ModelSettings& settings,
                  double dt);

}  // namespace taylor
