// The grain's strain rate is taken into crystal axes (g D g^T), solved there with the fixed
// shear systems, and the spin applied back to g.
#include "taylor/grain_step.h"

#include "kernel/algebra.h"
#include "taylor/lattice_rotation.h"
#include "twinning/twin_system.h"

namespace taylor {

bool twins_active(const GrainState& grain, const ModelSettings& settings) {
  return settings.twinning && !grain.reoriented && grain.twinTotal < 1.0;
}

GrainRates grain_rates(const GrainState& grain, const ModelSettings& settings) {
  // D in crystal axes: g D g^T.
  kernel::Mat3 gD = kernel::matrix_matrix(grain.g, settings.loading.D);
  kernel::Mat3 Dc;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Dc.a[3 * i + j] = gD.a[3 * i] * grain.g.a[3 * j] + gD.a[3 * i + 1] * grain.g.a[3 * j + 1] +
                        gD.a[3 * i + 2] * grain.g.a[3 * j + 2];
    }
  }
  Deviator start;
  for (int i = 0; i < 5; ++i) start.c[i] = grain.stress[i];
  GrainRates rates;
  rates.solution = solve_rates(deviator_of(Dc), settings.law, twins_active(grain, settings),
                               grain.hasStress ? &start : nullptr);
  for (double rate : rates.solution.slip) rates.slipActivity += rate < 0.0 ? -rate : rate;
  for (double rate : rates.solution.twin) rates.twinActivity += rate;
  return rates;
}

double apply_step(GrainState& grain, const GrainRates& rates, const ModelSettings& settings,
                  double dt) {
  double twinShear = 0.0;
  if (rates.twinActivity > 0.0) {
    const double s = twinning::twinning_shear();
    std::array<double, kTwinSystemCount> added{};
    double total = 0.0;
    for (int k = 0; k < kTwinSystemCount; ++k) {
      added[k] = rates.solution.twin[k] * dt / s;
      total += added[k];
    }
    // The grain is whole twin at 1: the step's volume is scaled down to what is left.
    const double scale = grain.twinTotal + total > 1.0 ? (1.0 - grain.twinTotal) / total : 1.0;
    for (int k = 0; k < kTwinSystemCount; ++k) {
      grain.twinFractions[k] += static_cast<float>(added[k] * scale);
    }
    grain.twinTotal = scale < 1.0 ? 1.0 : grain.twinTotal + total;
    twinShear = rates.twinActivity * dt;
  }
  const kernel::Vec3 spin = lattice_spin(grain.g, settings.loading.spin, rates.solution);
  grain.g = turned_orientation(grain.g, spin, dt);
  for (int i = 0; i < 5; ++i) grain.stress[i] = static_cast<float>(rates.solution.stress.c[i]);
  grain.hasStress = true;
  return twinShear;
}

}  // namespace taylor
