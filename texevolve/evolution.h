// The run of the aggregate: every grain stepped from its own start on the thread pool, the
// aggregate's numbers of each step summed in grain order, and the twin reorientation after each
// step on the calling thread, so that every thread count gives the same bits.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "taylor/grain_step.h"
#include "taylor/twin_reorientation.h"

namespace texevolve {

struct EvolutionSettings {
  taylor::ModelSettings model;
  taylor::ReorientationRule rule;
  double strain = 0.0;  // von Mises equivalent, at the end
  std::int32_t steps = 0;
  int threads = 1;
};

// The aggregate at the start of step `step` (0..steps; the last row is the end state): its
// rates and what has accumulated. Weighted by the grains' weights.
struct EvolutionRow {
  std::int32_t step = 0;
  double strain = 0.0;
  double taylorFactor = 0.0;  // M = sum |gdot| / equivalent strain rate, slip and twin systems
  double slipShare = 0.0;     // the slip systems' part of sum |gdot|
  double twinShare = 0.0;     // the twin systems' part
  double twinShear = 0.0;     // the twin shear accumulated so far
  double twinFraction = 0.0;  // the accumulated twin volume fraction
  double reorientedFraction = 0.0;  // the volume fraction of reoriented grains
  double meanIterations = 0.0;      // Newton steps per grain of this row's solves
};

// A solve that failed: the grain (1-based) and the step.
struct GrainSolveError {
  std::int64_t grain = 0;
  std::int32_t step = 0;
  double residual = 0.0;
};

// Runs the steps on grains; onRow(row) for each row as it is known, onState(step) once the
// grains hold the state at the start of step (1..steps), before its solves. Throws
// GrainSolveError.
void evolve(const EvolutionSettings& settings, std::vector<taylor::GrainState>& grains,
            std::span<const double> weights, const std::function<void(const EvolutionRow&)>& onRow,
            const std::function<void(std::int32_t step)>& onState);

}  // namespace texevolve
