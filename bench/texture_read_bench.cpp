// The readers of texture/ in process, without cairo: ORIENTATIONS.TXT of 20000 grains (13 rows a
// grain, written once into a temporary folder) streamed row by row and counted into the {111}
// pole cells, on 1 and on 4 threads. The whole picture commands are timed by texture_bench.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "runtime/result_files.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"

namespace {

// The file, written once per process in texpole's row format with random angles and weights.
const std::filesystem::path& orientation_file() {
  static const std::filesystem::path file = [] {
    static std::string folder =
        (std::filesystem::temp_directory_path() / "texture-read-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    const std::filesystem::path path =
        std::filesystem::path(folder) / runtime::kOrientationFileName;
    std::ofstream out(path);
    out << "# ORIENTATIONS.TXT (texture_read_bench)\n";
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> angle(0.0, 360.0), half(0.0, 180.0), share(0.0, 0.1);
    char row[160];
    for (int grain = 1; grain <= 20000; ++grain) {
      for (int variant = 0; variant <= 12; ++variant) {
        std::snprintf(row, sizeof row, "%8d %3d %3d %12.6f %10.6f %11.5f %11.5f %11.5f\n", grain,
                      variant, variant, 1.0, variant == 0 ? 0.7 : share(engine) * 0.25,
                      angle(engine), half(engine), angle(engine));
        out << row;
      }
    }
    return path;
  }();
  return file;
}

void BM_CountPoles(benchmark::State& state) {
  const std::filesystem::path& file = orientation_file();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const texture::PoleCells cells =
        texture::count_poles(texture::TextureInput(file), 111, {}, threads, 1);
    benchmark::DoNotOptimize(cells.scaledWeight);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_CountPoles)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
