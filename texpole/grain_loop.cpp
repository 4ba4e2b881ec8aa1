// The grain loop: the 26 files created new (27 with ORIENTATIONS.TXT), then for every grain its
// input (drawn or listed, in grain order), its records and strain (GrainWork), its records
// appended to the files and its strain added to the polycrystal (in grain order), and last the
// report. The grains go in chunks through one pipeline, whatever the number of threads: the
// calling thread takes a chunk's inputs, any thread (the calling one too, and with one thread
// only it) computes it into the chunk's own buffers, and the calling thread appends the chunks
// to the files and their strains to the sum in the order they were taken. Every file and the
// report get the same bytes for every number of threads.
#include "texpole/grain_loop.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "kernel/uniform_draw.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"
#include "texpole/grain_work.h"
#include "texpole/listed_orientation.h"
#include "texpole/record_files.h"
#include "twinning/twinning_strain.h"

namespace texpole {
namespace {

// The next grain's input, in grain order: the draws of each grain (draw_orientation) taken in
// turn from the run's stream of draws, which this alone holds; or, with a list, each of its
// grains in turn (listed_orientation, no draw).
class GrainInputs {
 public:
  GrainInputs(const grains::SharedSettings& settings, const maps::GrainList* list,
              std::uint32_t seed)
      : settings_(settings),
        list_(list),
        count_(list != nullptr ? static_cast<std::int64_t>(list->grains.size())
                               : settings.grainCount),
        stream_(kernel::seeded_draw_stream(seed)) {}

  // False once every grain has been handed out.
  bool next(GrainInput& input) {
    if (handedOut_ >= count_) return false;
    input.index = ++handedOut_;
    if (list_ == nullptr) {
      grains::draw_orientation(stream_, settings_, settings_.maxRotationAngle, input.index == 1,
                               input.orientation);
      return true;
    }
    const auto i = static_cast<std::size_t>(input.index - 1);
    const maps::ListedGrain& grain = list_->grains[i];
    kernel::Mat3 R;
    kernel::Vec3 y;
    listed_orientation(grain, input.orientation.d, input.orientation.n, R, y);
    input.orientation.rotation =
        grains::GrainRotation{};  // unrotated: grains::rotate_grain gives that R and y
    input.weight = maps::scaled_weight(*list_, i);
    input.rowWeight = maps::normalised_weight(*list_, i);
    return true;
  }

 private:
  const grains::SharedSettings& settings_;
  const maps::GrainList* list_;
  std::int64_t count_;  // the list's grains, or the grains of the settings
  std::int64_t handedOut_ = 0;
  kernel::DrawStream stream_;
};

struct GrainChunk {
  GrainChunk(const RecordRoom& room, std::size_t grains)
      : inputs(grains), records(room, grains), strains(grains) {}
  std::vector<GrainInput> inputs;
  std::size_t count = 0;
  RecordBlock records;
  std::vector<kernel::AxisTriple> strains;
  std::int64_t tiedGrains = 0;
};

std::size_t grain_bytes(const GrainWork& work) {
  std::size_t bytes = 0;
  for (std::size_t room : work.room()) bytes += room;
  return std::max<std::size_t>(bytes, 1);
}

// The grain's deformed axes added to the polycrystal: as they are, or times the weight of a
// listed grain.
void add_strain(kernel::AxisTriple& accumulator, const GrainInput& input,
                const kernel::AxisTriple& F, bool weighted) {
  if (weighted) {
    twinning::add_weighted_grain_axes(accumulator, F, input.weight);
  } else {
    twinning::add_grain_axes(accumulator, F);
  }
}

LoopSummary run_into(RecordFiles& files, const RunSettings& settings, runtime::Console& console,
                     const LoopOptions& options);

}  // namespace

LoopSummary run_grain_loop(const RunSettings& settings, runtime::Console& console,
                           const LoopOptions& options) {
  RecordFiles files(settings.poleFamily, options.orientations, options.classicFiles,
                    options.runLines);
  try {
    return run_into(files, settings, console, options);
  } catch (const std::bad_alloc&) {
    // Before any record: the folder as it was. After: the files end on the whole records of
    // the chunks appended, all of them at the same grain, as at a stop.
    files.remove_if_unwritten();
    throw runtime::memory_ran_out();
  }
}

namespace {

LoopSummary run_into(RecordFiles& files, const RunSettings& settings, runtime::Console& console,
                     const LoopOptions& options) {
  WorkOptions workOptions;
  workOptions.orientations = options.orientations;
  workOptions.ties = options.ties;
  workOptions.noteTies = options.grainList != nullptr && options.ties == twinning::TieRule::Rank;
  GrainWork work(settings, workOptions);
  const bool weighted = options.grainList != nullptr;

  // About 128 KiB of records per chunk, and chunks in flight for about 4 MiB, at least two per
  // thread where that allows.
  const std::size_t bytes = grain_bytes(work);
  const std::size_t grains = options.chunkGrains != 0
                                 ? options.chunkGrains
                                 : std::clamp<std::size_t>((128 << 10) / bytes, 1, 256);
  const std::size_t threads = static_cast<std::size_t>(std::max(options.threads, 1));
  const std::size_t window =
      std::clamp<std::size_t>((4 << 20) / (bytes * grains), threads + 1, 2 * threads + 2);
  std::vector<GrainChunk> slots;
  slots.reserve(window);
  for (std::size_t k = 0; k < window; ++k) slots.emplace_back(work.room(), grains);

  // Any thread: the chunk's records and strains into the chunk's own buffers. The pipeline
  // holds the computation, and with it the grain work, as it holds the chunks.
  runtime::ChunkPipeline<GrainChunk> pipeline(options.threads, std::move(slots),
                                              [work = std::move(work)](GrainChunk& chunk) {
                                                chunk.records.clear();
                                                chunk.tiedGrains = 0;
                                                GrainOutput output;
                                                for (std::size_t i = 0; i < chunk.count; ++i) {
                                                  chunk.records.begin_grain(output);
                                                  work.compute(chunk.inputs[i], output);
                                                  chunk.records.end_grain(output);
                                                  chunk.strains[i] = output.strain;
                                                  chunk.tiedGrains += output.tieDecides ? 1 : 0;
                                                }
                                              });
  runtime::note_threads_started("texpole", std::max(options.threads, 1), pipeline.threads());

  // Interrupts are looked at between chunks, which end between grains: the files then hold the
  // records of whole grains, as a run of that many grains writes them.
  GrainInputs source(settings, options.grainList, options.seed);
  kernel::AxisTriple accumulator{};
  LoopSummary summary;
  pipeline.run(
      [&source, grains](GrainChunk& chunk) {
        chunk.count = 0;
        while (chunk.count < grains && source.next(chunk.inputs[chunk.count])) ++chunk.count;
        return chunk.count != 0;
      },
      [&files, &accumulator, &summary, weighted](GrainChunk& chunk) {
        runtime::check_interrupt();
        files.append(chunk.records);
        summary.tiedGrains += chunk.tiedGrains;
        for (std::size_t i = 0; i < chunk.count; ++i) {
          add_strain(accumulator, chunk.inputs[i], chunk.strains[i], weighted);
        }
      });

  // Every record reaches its file before the report: a report on the console means the files
  // are whole, whatever the size of their buffers.
  files.close();
  if (options.grainList != nullptr) {
    twinning::print_weighted_polycrystal_strain(accumulator, options.grainList->scaledWeightSum,
                                                options.grainList->weightExponent, console.out());
  } else {
    twinning::print_polycrystal_strain(accumulator, settings.grainCount, console.out());
  }
  return summary;
}

}  // namespace
}  // namespace texpole
