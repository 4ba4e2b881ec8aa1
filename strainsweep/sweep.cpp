// The sweep: for every step angle a fresh polycrystal scattered by at most that angle, its
// grains twinned as texpole twins them, and one row of true strains. The grains of all rows form
// one sequence: their draws are taken in that order, and their strains are added in that order,
// a row's sum written and cleared after its last grain. The grains go in chunks through the
// pipeline, drawn and summed on the calling thread and computed on any (with one thread, on
// the calling one).
#include "strainsweep/sweep.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "grains/grain_strain.h"
#include "grains/orientation_step.h"
#include "kernel/algebra.h"
#include "kernel/uniform_draw.h"
#include "runtime/chunk_pipeline.h"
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

// A run of consecutive grains of the sweep, the first of them grain number `first` (0-based)
// of the sequence.
struct SweepChunk {
  explicit SweepChunk(std::size_t grains) : drawn(grains), strains(grains) {}
  std::uint64_t first = 0;
  std::size_t count = 0;
  std::vector<grains::DrawnOrientation> drawn;
  std::vector<kernel::AxisTriple> strains;
};

}  // namespace

// Interrupts are looked at between chunks; rows are written whole as their last grain is added.
void run_sweep(const RunSettings& settings, runtime::Channel& strainFile,
               const SweepOptions& options) {
  const std::uint64_t perRow =
      settings.grainCount > 0 ? static_cast<std::uint64_t>(settings.grainCount) : 0;
  const std::uint64_t rows =
      settings.stepCount > 0 ? static_cast<std::uint64_t>(settings.stepCount) : 0;
  const std::uint64_t total = rows * perRow;
  const std::size_t grains = options.chunkGrains != 0 ? options.chunkGrains : 512;
  const std::size_t window = 2 * static_cast<std::size_t>(std::max(options.threads, 1)) + 2;

  runtime::ChunkPipeline<SweepChunk> pipeline(
      options.threads, std::vector<SweepChunk>(window, SweepChunk(grains)),
      [&settings](SweepChunk& chunk) {
        for (std::size_t i = 0; i < chunk.count; ++i) {
          compute(settings, chunk.drawn[i], chunk.strains[i]);
        }
      });

  // The sweep's draws, in grain order: only the filling of chunks takes them.
  kernel::DrawStream stream;
  std::uint64_t drawnSoFar = 0;
  std::uint64_t rowsWritten = 0;
  kernel::AxisTriple accumulator{};
  pipeline.run(
      [&](SweepChunk& chunk) {
        chunk.first = drawnSoFar;
        chunk.count = static_cast<std::size_t>(std::min<std::uint64_t>(grains, total - drawnSoFar));
        for (std::size_t i = 0; i < chunk.count; ++i, ++drawnSoFar) {
          const std::int64_t row = static_cast<std::int64_t>(drawnSoFar / perRow) + 1;
          const std::int64_t grain = static_cast<std::int64_t>(drawnSoFar % perRow) + 1;
          grains::draw_orientation(stream, settings, step_angle(settings, row), grain == 1,
                                   chunk.drawn[i]);
        }
        return chunk.count != 0;
      },
      [&](SweepChunk& chunk) {
        runtime::check_interrupt();
        for (std::size_t i = 0; i < chunk.count; ++i) {
          twinning::add_grain_axes(accumulator, chunk.strains[i]);
          if ((chunk.first + i) % perRow == perRow - 1) {
            ++rowsWritten;
            write_row(settings, step_angle(settings, static_cast<std::int64_t>(rowsWritten)),
                      accumulator, strainFile);
          }
        }
      });
  // Rows with no grains have none to wait for: each is the sum of none.
  while (rowsWritten < rows) {
    runtime::check_interrupt();
    ++rowsWritten;
    write_row(settings, step_angle(settings, static_cast<std::int64_t>(rowsWritten)), accumulator,
              strainFile);
  }
}

}  // namespace strainsweep
