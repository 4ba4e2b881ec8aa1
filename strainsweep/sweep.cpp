// The sweep: for every step angle a fresh polycrystal scattered by at most that angle, its
// grains twinned as texpole twins them, and one row of true strains. The grains of all rows form
// one sequence: their draws are taken in that order, and their strains are added in that order,
// a row's sum written and cleared after its last grain. With more than one thread the grains go
// in chunks, drawn and summed on the calling thread and computed on any.
#include "strainsweep/sweep.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "grains/grain_strain.h"
#include "grains/orientation_step.h"
#include "kernel/algebra.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/counted_loop.h"
#include "runtime/interrupt.h"
#include "strainsweep/strain.h"
#include "twinning/twinning_strain.h"

namespace strainsweep {
namespace {

const runtime::Format& row_format() {
  static const runtime::Format kRow("(F16.9,2X,F16.9,2X,F16.9,2X,F16.9)");
  return kRow;
}

double step_angle(const RunSettings& settings, std::int64_t row) {
  return static_cast<double>(row - 1) * settings.angleInterval;
}

void draw(const RunSettings& settings, double theta, std::int64_t grain,
          grains::DrawnOrientation& drawn) {
  grains::draw_orientation(settings, theta, grain == 1, drawn);
}

// One grain's strain from its draws.
void compute(const RunSettings& settings, const grains::DrawnOrientation& drawn,
             kernel::AxisTriple& F) {
  kernel::Vec3 d = drawn.d, n = drawn.n, y;
  kernel::Mat3 R, Rinv;
  grains::rotate_grain(drawn.rotation, d, R, y);
  Rinv = kernel::inverse(R);
  grains::grain_strain(d, n, R, Rinv, y, settings, F);
}

// The row of a summed polycrystal; the sum starts again.
void write_row(const RunSettings& settings, double theta, kernel::AxisTriple& accumulator,
               runtime::Channel& strainFile) {
  const kernel::Vec3 E = polycrystal_true_strains(accumulator, settings.grainCount);
  strainFile.write(row_format(), {theta, E.v[0], E.v[1], E.v[2]});
  accumulator = kernel::AxisTriple{};
}

void sequential_sweep(const RunSettings& settings, runtime::Channel& strainFile) {
  kernel::AxisTriple accumulator{};
  grains::DrawnOrientation drawn;
  kernel::AxisTriple F;
  runtime::for_each_count(settings.stepCount, [&](std::int32_t k) {
    runtime::check_interrupt();
    const double theta = step_angle(settings, k);
    runtime::for_each_count(settings.grainCount, [&](std::int32_t g) {
      runtime::check_interrupt();  // a row of many grains still stops at once; no row is partial
      draw(settings, theta, g, drawn);
      compute(settings, drawn, F);
      twinning::add_grain_axes(accumulator, F);
    });
    write_row(settings, theta, accumulator, strainFile);
  });
}

// A run of consecutive grains of the sweep, the first of them grain number `first` (0-based)
// of the sequence.
struct SweepChunk {
  explicit SweepChunk(std::size_t grains) : drawn(grains), strains(grains) {}
  std::uint64_t first = 0;
  std::size_t count = 0;
  std::vector<grains::DrawnOrientation> drawn;
  std::vector<kernel::AxisTriple> strains;
};

// Interrupts are looked at between chunks; rows are written whole as their last grain is added.
void threaded_sweep(const RunSettings& settings, runtime::Channel& strainFile,
                    const SweepOptions& options) {
  const std::uint64_t perRow = static_cast<std::uint64_t>(settings.grainCount);
  const std::uint64_t total = static_cast<std::uint64_t>(settings.stepCount) * perRow;
  const std::size_t grains = options.chunkGrains != 0 ? options.chunkGrains : 512;
  const std::size_t window = 2 * static_cast<std::size_t>(options.threads) + 2;
  std::vector<SweepChunk> slots(window, SweepChunk(grains));

  runtime::ChunkPipeline<SweepChunk> pipeline(
      options.threads, slots, [&settings](SweepChunk& chunk, int /*worker*/) {
        for (std::size_t i = 0; i < chunk.count; ++i) {
          compute(settings, chunk.drawn[i], chunk.strains[i]);
        }
      });
  std::uint64_t drawnSoFar = 0;
  kernel::AxisTriple accumulator{};
  pipeline.run(
      [&](SweepChunk& chunk) {
        chunk.first = drawnSoFar;
        chunk.count = static_cast<std::size_t>(std::min<std::uint64_t>(grains, total - drawnSoFar));
        for (std::size_t i = 0; i < chunk.count; ++i, ++drawnSoFar) {
          const std::int64_t row = static_cast<std::int64_t>(drawnSoFar / perRow) + 1;
          const std::int64_t grain = static_cast<std::int64_t>(drawnSoFar % perRow) + 1;
          draw(settings, step_angle(settings, row), grain, chunk.drawn[i]);
        }
        return chunk.count != 0;
      },
      [&](SweepChunk& chunk) {
        runtime::check_interrupt();
        for (std::size_t i = 0; i < chunk.count; ++i) {
          twinning::add_grain_axes(accumulator, chunk.strains[i]);
          const std::uint64_t sequence = chunk.first + i;
          if (sequence % perRow == perRow - 1) {
            const std::int64_t row = static_cast<std::int64_t>(sequence / perRow) + 1;
            write_row(settings, step_angle(settings, row), accumulator, strainFile);
          }
        }
      });
}

}  // namespace

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile,
               const SweepOptions& options) {
  // Rows without grains have nothing to share out.
  if (options.threads <= 1 || settings.grainCount <= 0 || settings.stepCount <= 0) {
    sequential_sweep(settings, strainFile);
  } else {
    threaded_sweep(settings, strainFile, options);
  }
}

}  // namespace strainsweep
