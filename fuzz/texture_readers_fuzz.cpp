// Any bytes as one of the result files whose numbers texture/ reads, without drawing: a strain
// file (four fields a record), ALL-DIRECTION.TXT (three), a pole-figure file (two), or
// ORIENTATIONS.TXT, chosen by the first byte as the pictures' target chooses. Reading gives the
// records, or throws runtime::PlotError naming the file; the records' line numbers rise, and of
// ORIENTATIONS.TXT the pole density of what was read is finite and not below 0, the same on one
// thread and on three.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "texture/record_reader.h"

namespace {

void write(std::string_view name, const std::string& text) {
  std::ofstream(std::string(name), std::ios::binary) << text;
}

void read_as(char kind, const std::string& text) {
  if (kind % 4 != 3) {
    const int fields = 4 - kind % 4;  // 4, 3, 2
    write("RECORDS.TXT", text);
    int line = 0;
    for (const texture::Record& record : texture::read_records("RECORDS.TXT", fields)) {
      fuzz::require(record.line > line, "the records are in the order of their lines");
      line = record.line;
    }
    return;
  }
  write(runtime::kOrientationFileName, text);
  const std::string file(runtime::kOrientationFileName);
  (void)texture::short_run_note(file, 1);
  texture::DensityGrid grids[2];
  for (int k = 0; k < 2; ++k) {
    const int threads = k == 0 ? 1 : 3;
    const texture::TexturePart all{};
    const texture::PoleCells cells =
        texture::count_poles(texture::TextureInput(file), 111, all, threads, 1);
    if (cells.orientations == 0) return;
    grids[k] = texture::pole_density(cells, texture::kDefaultHalfwidthDeg, all, threads);
  }
  for (std::size_t i = 0; i < grids[0].mrd.size(); ++i) {
    const double mrd = grids[0].mrd[i];
    fuzz::require(std::isfinite(mrd) && mrd >= 0.0, "the density is finite and not below 0");
    fuzz::require(mrd == grids[1].mrd[i], "the density is the same on one thread and on three");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::initialize_work_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::read_result_file(data, size, read_as);
  return 0;
}
