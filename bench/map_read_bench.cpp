// The reading of an EBSD map by `texpole --grains` beside the run that twins it: a .ang of N
// points (default 1,000,000) written here, then run by run in turn (A B A B ...) its reading in
// process (read_grains_file, the threads of the run) and the whole texpole run on it as a user
// starts it (the 26 classic files, or with --orientations-only only ORIENTATIONS.TXT). Each
// figure is the median of the runs with its spread (min..max), the ratio the median of the
// ratios run by run. The target: the reading takes at most half the run's time.
//   map_read_bench --texpole EXE --answers FILE [--points N] [--runs R] [--threads T]
//                  [--orientations-only]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maps/grain_list.h"
#include "runtime/chunk_pipeline.h"
#include "texpole/grain_loop.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "map_read_bench: %s\n", message.c_str());
  std::exit(1);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A map of `points` points on a square grid: one nickel phase, angles from a fixed LCG, one point
// in 25 not indexed; the lines as acquisition software writes them (10 columns).
void write_map(const fs::path& path, long points) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) fail("cannot write " + path.string());
  std::fputs(
      "# TEM_PIXperUM          1.000000\n# x-star                0.500000\n"
      "# Phase 1\n# MaterialName  \tNickel\n# Formula     \tNi\n# Info \t\t\n"
      "# Symmetry              43\n"
      "# LatticeConstants      3.524 3.524 3.524  90.000  90.000  90.000\n"
      "# NumberFamilies        2\n# hklFamilies   \t 1  1  1 1 0.000000 1\n"
      "# hklFamilies   \t 2  0  0 1 0.000000 1\n#\n# GRID: SqrGrid\n# XSTEP: 1.000000\n"
      "# YSTEP: 1.000000\n# NCOLS_ODD: 1000\n# NCOLS_EVEN: 1000\n# NROWS: 1000\n#\n",
      out);
  std::uint64_t state = 20261224;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (long k = 0; k < points; ++k) {
    const double x = static_cast<double>(k % 1000), y = static_cast<double>(k / 1000);
    double a = 6.28318 * next(), b = 3.14159 * next(), c = 6.28318 * next();
    double ci = next();
    if (k % 25 == 7) a = b = c = 12.56637, ci = -1.0;
    std::fprintf(out, "  %.5f   %.5f   %.5f      %.5f      %.5f %.1f  %.3f  1   1  %.3f\n", a, b, c,
                 x, y, 1000.0 + 1000.0 * next(), ci, next());
  }
  if (std::fclose(out) != 0) fail("cannot write " + path.string());
}

// The whole run in a fresh folder, the answers on standard input; its files removed after.
double run_texpole(const std::string& exe, const fs::path& map, const fs::path& answers,
                   const fs::path& folder, int threads, bool orientationsOnly) {
  fs::create_directories(folder);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (std::freopen(answers.c_str(), "r", stdin) == nullptr) _exit(126);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    const std::string threadText = std::to_string(threads);
    std::vector<const char*> argv{exe.c_str(), "--grains", map.c_str(), "--threads",
                                  threadText.c_str()};
    if (orientationsOnly) argv.push_back("--orientations-only");
    argv.push_back(nullptr);
    execv(exe.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double elapsed = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("texpole did not run to its end");
  fs::remove_all(folder);
  return elapsed;
}

struct Spread {
  double median, low, high;
};

Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  return {median, values.front(), values.back()};
}

}  // namespace

int main(int argc, char** argv) {
  std::string texpole, answers;
  long points = 1000000;
  int runs = 7;
  int threads = runtime::default_threads(runtime::kDefaultThreadCap);
  bool orientationsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const auto value = [&] {
      if (i + 1 >= argc) fail(word + " needs a value");
      return std::string(argv[++i]);
    };
    if (word == "--texpole")
      texpole = fs::absolute(value()).string();
    else if (word == "--answers")
      answers = value();
    else if (word == "--points")
      points = std::stol(value());
    else if (word == "--runs")
      runs = std::stoi(value());
    else if (word == "--threads")
      threads = std::stoi(value());
    else if (word == "--orientations-only")
      orientationsOnly = true;
    else
      fail("unknown argument " + word);
  }
  if (texpole.empty() || answers.empty()) fail("--texpole EXE and --answers FILE are needed");

  const char* tmp = std::getenv("TMPDIR");
  const fs::path root =
      fs::path(tmp != nullptr ? tmp : "/tmp") / ("map_read_bench." + std::to_string(getpid()));
  fs::create_directories(root);
  const fs::path map = root / "map.ang";
  write_map(map, points);
  const fs::path answerPath = fs::absolute(answers);

  maps::GrainReadOptions options;
  options.threads = threads;
  std::vector<double> reads, whole, ratios;
  std::size_t grains = 0;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const maps::GrainReading reading = maps::read_grains_file(map.string(), options);
    reads.push_back(seconds_since(start));
    grains = reading.list.grains.size();
    whole.push_back(run_texpole(texpole, map, answerPath, root / "run", threads, orientationsOnly));
    ratios.push_back(reads.back() / whole.back());
  }
  fs::remove_all(root);

  const Spread read = spread_of(reads), run = spread_of(whole), ratio = spread_of(ratios);
  std::printf("map of %ld points (%zu used), %d threads, %d runs%s, %s\n", points, grains, threads,
              runs, orientationsOnly ? ", --orientations-only" : ", the 26 classic files",
              answers.c_str());
  std::printf("  reading the map   %7.3f s  (%.3f .. %.3f)\n", read.median, read.low, read.high);
  std::printf("  the whole run     %7.3f s  (%.3f .. %.3f)\n", run.median, run.low, run.high);
  std::printf("  reading / run     %7.3f    (%.3f .. %.3f)   target: at most 0.5  %s\n",
              ratio.median, ratio.low, ratio.high, ratio.median <= 0.5 ? "met" : "NOT MET");
  return 0;
}
