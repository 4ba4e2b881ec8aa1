// What a texture picture reads: the rows of a run's ORIENTATIONS.TXT, streamed block by block,
// or a measured texture (an orientation list, an .ang or .ctf map, a column table) read whole
// through maps/, each of its orientations one row of variant 0 at its weight, untwinned.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/grain_list.h"
#include "runtime/chunk_pipeline.h"
#include "texture/orientations.h"
#include "texture/texture_part.h"

namespace texture {

struct TextureInput {
  TextureInput() = default;
  // A run's ORIENTATIONS.TXT.
  explicit TextureInput(std::filesystem::path runFile) : file(std::move(runFile)) {}

  std::filesystem::path file;               // the run's ORIENTATIONS.TXT, or the measured file
  std::optional<maps::GrainList> measured;  // none: a run
  bool map = false;                         // measured points of a map (.ang, .ctf)
  TexturePart::RunOf runOf = TexturePart::RunOf::drawn;  // a run's, as its header says
  std::vector<std::string> notes;  // the reader's summary and warnings, as texpole prints them

  bool is_run() const { return !measured.has_value(); }
  // The part of a measured texture, its one (TexturePart::Measured); of a run, `asked`.
  TexturePart part(TexturePart asked) const;
};

// The input of a texture picture: a folder is a run's (its ORIENTATIONS.TXT must be there; a
// folder or file that is missing gets the message of a missing run folder), any other path a
// measured texture read with the options (maps::read_grains_file: runtime::InputFileError or
// runtime::UsageError for a file or option that does not fit).
TextureInput open_texture_input(const std::string& input, const maps::GrainReadOptions& options);

// Whether open_texture_input takes the input for a run's folder.
bool names_run(const std::string& input);

// A measured texture's rows in memory, as stream_texture_rows gives them (for the pictures that
// read their rows twice).
Orientations measured_orientations(const TextureInput& input);

// The rows of a measured texture handed out per chunk.
inline constexpr std::size_t kMeasuredRowsPerChunk = std::size_t{1} << 14;

// stream_orientations (orientations.h) for either input: onRow(row, part) on a worker thread for
// every row of a block (a run's) or chunk (a measured texture's: grain i + 1, variant 0, its
// weight scaled so the weights sum to the count, maps::normalised_weight), part.grainCount
// counting the grains; merge(part) on the calling thread in order, so the sums are the same for
// every number of threads.
template <class Part, class OnRow, class Merge>
void stream_texture_rows(const TextureInput& input, int threads, OnRow&& onRow, Merge&& merge) {
  if (input.is_run()) {
    stream_orientations<Part>(input.file, threads, std::forward<OnRow>(onRow),
                              std::forward<Merge>(merge));
    return;
  }
  const maps::GrainList& list = *input.measured;
  struct Chunk {
    std::size_t begin = 0, end = 0;
    Part part{};
  };
  const int workers = threads < 1 ? 1 : threads;
  std::vector<Chunk> slots(static_cast<std::size_t>(workers + 2));
  runtime::ChunkPipeline<Chunk> pipeline(workers, std::move(slots), [&list, &onRow](Chunk& chunk) {
    for (std::size_t i = chunk.begin; i < chunk.end; ++i) {
      const OrientationRow row{static_cast<int>(i + 1), 0, maps::normalised_weight(list, i),
                               list.grains[i].angles};
      ++chunk.part.grainCount;
      onRow(row, chunk.part);
    }
  });
  std::size_t next = 0;
  pipeline.run(
      [&](Chunk& chunk) {
        if (next == list.grains.size()) return false;
        chunk.part = Part{};
        chunk.begin = next;
        chunk.end = std::min(list.grains.size(), next + kMeasuredRowsPerChunk);
        next = chunk.end;
        return true;
      },
      [&merge](Chunk& chunk) { merge(chunk.part); });
}

}  // namespace texture
