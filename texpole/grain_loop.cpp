// The grain loop: the 26 files created new (27 with ORIENTATIONS.TXT), then for every grain its
// input (drawn or listed, in grain order), its records and strain (GrainWork), its records
// appended to the files and its strain added to the polycrystal (in grain order), and last the
// report. With one thread each grain goes through these steps in turn. With more, grains go in
// chunks: the calling thread takes a chunk's inputs, any thread computes it into the chunk's own
// buffers, and the calling thread appends the chunks to the files and their strains to the sum
// in the order they were taken. Either way every file and the report get the same bytes.
#include "texpole/grain_loop.h"

#include <algorithm>
#include <vector>

#include "runtime/chunk_pipeline.h"
#include "runtime/interrupt.h"
#include "texpole/grain_work.h"
#include "texpole/record_files.h"
#include "twinning/twinning_strain.h"

namespace texpole {
namespace {

struct GrainChunk {
  GrainChunk(const std::array<std::size_t, kRecordFiles>& room, std::size_t grains)
      : inputs(grains), records(room, grains), strains(grains) {}
  std::vector<GrainInput> inputs;
  std::size_t count = 0;
  RecordBlock records;
  std::vector<kernel::AxisTriple> strains;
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

// Interrupts are looked at between grains: the files then hold the records of whole grains, as
// a run of that many grains writes them.
void sequential_loop(const RunSettings& settings, const GrainWork& work, RecordFiles& files,
                     kernel::AxisTriple& accumulator, const LoopOptions& options) {
  const bool weighted = options.grainList != nullptr;
  GrainInputs source(settings, options.grainList);
  GrainInput input;
  GrainOutput output;
  while (source.next(input)) {
    runtime::check_interrupt();
    files.begin_grain(work.room(), output);
    work.compute(input, output);
    files.end_grain(output);
    add_strain(accumulator, input, output.strain, weighted);
  }
}

// Interrupts are looked at between chunks, which end between grains.
void threaded_loop(const RunSettings& settings, const GrainWork& work, RecordFiles& files,
                   kernel::AxisTriple& accumulator, const LoopOptions& options) {
  const bool weighted = options.grainList != nullptr;
  // About 128 KiB of records per chunk, and chunks in flight for about 4 MiB, at least two per
  // thread where that allows.
  const std::size_t bytes = grain_bytes(work);
  const std::size_t grains = options.chunkGrains != 0
                                 ? options.chunkGrains
                                 : std::clamp<std::size_t>((128 << 10) / bytes, 1, 256);
  const std::size_t threads = static_cast<std::size_t>(options.threads);
  const std::size_t window =
      std::clamp<std::size_t>((4 << 20) / (bytes * grains), threads + 1, 2 * threads + 2);

  GrainInputs source(settings, options.grainList);
  std::vector<GrainChunk> slots;
  slots.reserve(window);
  for (std::size_t k = 0; k < window; ++k) slots.emplace_back(work.room(), grains);

  // Any thread: the chunk's records and strains into the chunk's own buffers.
  auto compute = [&work](GrainChunk& chunk, int /*worker*/) {
    chunk.records.clear();
    GrainOutput output;
    for (std::size_t i = 0; i < chunk.count; ++i) {
      chunk.records.begin_grain(output);
      work.compute(chunk.inputs[i], output);
      chunk.records.end_grain(output);
      chunk.strains[i] = output.strain;
    }
  };
  runtime::ChunkPipeline<GrainChunk> pipeline(options.threads, slots, compute);
  pipeline.run(
      [&source, grains](GrainChunk& chunk) {
        chunk.count = 0;
        while (chunk.count < grains && source.next(chunk.inputs[chunk.count])) ++chunk.count;
        return chunk.count != 0;
      },
      [&files, &accumulator, weighted](GrainChunk& chunk) {
        runtime::check_interrupt();
        files.append(chunk.records);
        for (std::size_t i = 0; i < chunk.count; ++i) {
          add_strain(accumulator, chunk.inputs[i], chunk.strains[i], weighted);
        }
      });
}

}  // namespace

void run_grain_loop(const RunSettings& settings, runtime::Console& console,
                    const LoopOptions& options) {
  RecordFiles files(settings.poleFamily, options.orientations);
  const GrainWork work(settings, options.orientations);
  kernel::AxisTriple accumulator{};
  if (options.threads <= 1) {
    sequential_loop(settings, work, files, accumulator, options);
  } else {
    threaded_loop(settings, work, files, accumulator, options);
  }
  // Every record reaches its file before the report: a report on the console means the files
  // are whole, whatever the size of their buffers.
  files.close();
  if (options.grainList != nullptr) {
    twinning::print_polycrystal_strain(accumulator, options.grainList->weightSum, console.out());
  } else {
    twinning::print_polycrystal_strain(accumulator, settings.grainCount, console.out());
  }
}

}  // namespace texpole
