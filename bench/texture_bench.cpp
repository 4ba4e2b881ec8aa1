// Texture-picture benchmark: twinplot odf, components and ipf on one large texpole
// --orientations run, on a given number of threads, beside `wc -l` reading the same
// ORIENTATIONS.TXT (the floor any reader of the file stands on). The commands run in turn,
// run by run (A B C D A B C D ...), so that a drift of the machine's speed falls on all of them
// alike; each figure is the median of the runs with its spread (min..max). Peak memory is GNU
// time's %M of the child.
//
// texture_bench --texpole EXE --twinplot EXE --answers FILE --work DIR [--runs N] [--threads N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "bench/spread.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGnuTime = "/usr/bin/time";
constexpr double kTargetSeconds = 3.0;
constexpr double kTargetMiB = 256.0;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "texture_bench: %s\n", message.c_str());
  std::exit(1);
}

struct Sample {
  double seconds = 0.0;
  double peakMiB = 0.0;
};

// argv in dir, standard input from stdinFile (or /dev/null), output to files there.
Sample run_once(const std::vector<std::string>& argv, const fs::path& dir,
                const std::string& stdinFile = "/dev/null") {
  const fs::path peak = dir / "bench.peak";
  std::vector<std::string> command = {kGnuTime, "-f", "%M", "-o", peak.string()};
  command.insert(command.end(), argv.begin(), argv.end());
  const bench::ChildRun child =
      bench::run_child(command, dir, stdinFile, dir / "bench.stdout", dir / "bench.stderr");
  if (!child.failure.empty()) fail(child.failure);
  if (!bench::succeeded(child)) {
    fail(argv[0] + " failed: " + bench::first_line(dir / "bench.stderr"));
  }
  Sample sample;
  sample.seconds = child.seconds;
  double kib = 0.0;
  std::ifstream text(peak);
  if (!(text >> kib)) fail("no peak memory from /usr/bin/time");
  sample.peakMiB = kib / 1024.0;
  return sample;
}

using bench::Spread;
using bench::spread;

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> o;
  for (int i = 1; i + 1 < argc; i += 2) o[std::string(argv[i]).substr(2)] = argv[i + 1];
  for (const char* key : {"texpole", "twinplot", "answers", "work"}) {
    if (o[key].empty()) fail(std::string("--") + key + " is needed");
  }
  if (access(kGnuTime, X_OK) != 0) fail("needs GNU time at /usr/bin/time (Debian: time)");
  const int runs = o["runs"].empty() ? 5 : std::atoi(o["runs"].c_str());
  const std::string threads = o["threads"].empty() ? "4" : o["threads"];
  const fs::path work = fs::absolute(o["work"]);
  fs::create_directories(work);
  const fs::path answers = fs::absolute(o["answers"]);

  std::printf("making the run: texpole --orientations < %s\n", answers.filename().c_str());
  const Sample made = run_once({o["texpole"], "--orientations"}, work, answers.string());
  const auto size = fs::file_size(work / "ORIENTATIONS.TXT");
  std::printf("  %.2f s, ORIENTATIONS.TXT %.0f MB\n\n", made.seconds, size / 1e6);

  struct Contender {
    std::string name;
    std::vector<std::string> argv;
    std::vector<Sample> samples;
  };
  const std::string twinplot = o["twinplot"];
  std::vector<Contender> group = {
      {"wc -l ORIENTATIONS.TXT", {"/usr/bin/wc", "-l", "ORIENTATIONS.TXT"}, {}},
      {"twinplot odf", {twinplot, "odf", "--threads", threads, "--force"}, {}},
      {"twinplot components", {twinplot, "components", "--threads", threads, "--force"}, {}},
      {"twinplot ipf", {twinplot, "ipf", "--threads", threads, "--force"}, {}},
  };
  for (int r = 0; r < runs; ++r) {
    for (Contender& c : group) c.samples.push_back(run_once(c.argv, work));
  }
  std::printf("%d runs each in turn, %s threads; wall seconds median (min..max), peak MiB\n", runs,
              threads.c_str());
  bool met = true;
  for (const Contender& c : group) {
    std::vector<double> seconds, peaks;
    for (const Sample& s : c.samples) {
      seconds.push_back(s.seconds);
      peaks.push_back(s.peakMiB);
    }
    const Spread t = spread(seconds);
    const double peak = *std::max_element(peaks.begin(), peaks.end());
    const bool picture = c.name != "wc -l ORIENTATIONS.TXT";
    const bool ok = t.median <= kTargetSeconds && peak <= kTargetMiB;
    if (picture) met = met && ok;
    std::printf("  %-24s %6.2f (%.2f..%.2f)  %8.1f MiB%s\n", c.name.c_str(), t.median, t.min, t.max,
                peak, picture ? (ok ? "  within target" : "  OVER TARGET") : "");
  }
  std::printf("target: each picture at most %.0f s and %.0f MiB\n", kTargetSeconds, kTargetMiB);
  fs::remove_all(work);
  return met ? 0 : 2;
}
