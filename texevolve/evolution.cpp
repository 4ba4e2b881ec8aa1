// Grains go to the pool in chunks of a fixed size; each chunk sums its grains in order and the
// chunks are added in order, so the sums do not depend on the threads.
#include "texevolve/evolution.h"

#include <algorithm>
#include <cstddef>

#include "runtime/chunk_pipeline.h"

namespace texevolve {
namespace {

constexpr std::size_t kChunkGrains = 256;

struct Sums {
  double weight = 0.0;
  double slip = 0.0;        // weight x sum |gdot| of slip
  double twin = 0.0;        // weight x sum gdot of twinning
  double twinBefore = 0.0;  // weight x twin total at the step's start
  double twinAfter = 0.0;   // ... at its end
  double twinShear = 0.0;   // weight x twin shear of the step
  double reoriented = 0.0;  // weight of reoriented grains at the step's start
  double iterations = 0.0;

  void add(const Sums& o) {
    weight += o.weight;
    slip += o.slip;
    twin += o.twin;
    twinBefore += o.twinBefore;
    twinAfter += o.twinAfter;
    twinShear += o.twinShear;
    reoriented += o.reoriented;
    iterations += o.iterations;
  }
};

struct Chunk {
  std::size_t begin = 0;
  std::size_t end = 0;
  double dt = 0.0;  // 0: the rates only (the last row)
  Sums sums;
  bool failed = false;
  GrainSolveError error;
};

}  // namespace

void evolve(const EvolutionSettings& settings, std::vector<taylor::GrainState>& grains,
            std::span<const double> weights, const std::function<void(const EvolutionRow&)>& onRow,
            const std::function<void(std::int32_t step)>& onState) {
  const std::int32_t steps = settings.steps;
  const double dt = steps > 0 ? settings.strain / steps : 0.0;
  std::int32_t step = 0;
  const int threads = std::max(1, settings.threads);
  runtime::ChunkPipeline<Chunk> pipeline(
      threads, std::vector<Chunk>(static_cast<std::size_t>(2 * threads)), [&](Chunk& chunk) {
        chunk.sums = Sums{};
        chunk.failed = false;
        for (std::size_t i = chunk.begin; i < chunk.end; ++i) {
          taylor::GrainState& grain = grains[i];
          const double w = weights[i];
          Sums& s = chunk.sums;
          s.weight += w;
          s.twinBefore += w * grain.twinTotal;
          if (grain.reoriented) s.reoriented += w;
          taylor::GrainRates rates;
          try {
            rates = taylor::grain_rates(grain, settings.model);
          } catch (const taylor::RateSolveError& error) {
            chunk.failed = true;
            chunk.error = {static_cast<std::int64_t>(i) + 1, step, error.residual};
            return;
          }
          s.slip += w * rates.slipActivity;
          s.twin += w * rates.twinActivity;
          s.iterations += rates.solution.iterations;
          if (chunk.dt > 0.0) {
            s.twinShear += w * taylor::apply_step(grain, rates, settings.model, chunk.dt);
          }
          s.twinAfter += w * grain.twinTotal;
        }
      });

  taylor::TwinVolumes volumes;
  double twinShear = 0.0;  // weight x accumulated twin shear
  for (step = 0; step <= steps; ++step) {
    const double stepLength = step < steps ? dt : 0.0;
    std::size_t next = 0;
    Sums total;
    bool failed = false;
    GrainSolveError error;
    pipeline.run(
        [&](Chunk& chunk) {
          if (next == grains.size()) return false;
          chunk.begin = next;
          chunk.end = std::min(grains.size(), next + kChunkGrains);
          chunk.dt = stepLength;
          next = chunk.end;
          return true;
        },
        [&](Chunk& chunk) {
          if (chunk.failed && !failed) {
            failed = true;
            error = chunk.error;
          }
          total.add(chunk.sums);
        });
    if (failed) throw error;

    EvolutionRow row;
    row.step = step;
    row.strain = step == steps ? settings.strain : step * dt;
    const double activity = total.slip + total.twin;
    row.taylorFactor = activity / total.weight;
    row.slipShare = activity > 0.0 ? total.slip / activity : 0.0;
    row.twinShare = activity > 0.0 ? total.twin / activity : 0.0;
    row.twinShear = twinShear / total.weight;
    row.twinFraction = total.twinBefore / total.weight;
    row.reorientedFraction = total.reoriented / total.weight;
    row.meanIterations = grains.empty() ? 0.0 : total.iterations / grains.size();
    onRow(row);
    if (step == steps) break;

    twinShear += total.twinShear;
    volumes.accumulated = total.twinAfter;
    taylor::reorient_grains(grains, weights, settings.rule, volumes);
    onState(step + 1);
  }
}

}  // namespace texevolve
