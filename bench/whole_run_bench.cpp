// Whole-run benchmark: texpole and strainsweep as a user runs them, on 1 and on 4 threads,
// beside the two baselines that bound texpole's output path: the same lines written raw (no
// formatting), and the same records written through the old runtime's formatted WRITE (no
// geometry). The programs of a group run in turn, run by run (A B C A B C ...), so that a drift
// of the machine's speed falls on all of them alike; each figure is the median of the runs with
// its spread (min..max), each ratio the median of the ratios run by run.
//
// Peak memory is the child's own high-water mark: GNU time's %M where /usr/bin/time exists,
// otherwise the rusage that wait4 returns for the child. Either way the child is forked by a
// small process, whose own mark the child's cannot fall below.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "bench/spread.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGnuTime = "/usr/bin/time";

struct Options {
  std::map<std::string, std::string> values;
  std::string get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "whole_run_bench: %s\n", message.c_str());
  std::exit(1);
}

// One finished run: wall time, peak resident memory of the child, bytes it wrote.
struct Sample {
  double seconds = 0.0;
  double peakMiB = 0.0;
  std::uintmax_t bytes = 0;
};

struct FileShape {
  std::uintmax_t lines = 0;
  std::uintmax_t length = 0;  // characters per line, line end excluded
};

bool use_gnu_time() {
  static const bool present = access(kGnuTime, X_OK) == 0;
  return present;
}

std::uintmax_t folder_bytes(const fs::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(dir)) total += entry.file_size();
  return total;
}

// Runs argv in a fresh folder under root with stdin from a file; stdout and stderr go to files
// beside it. The clock covers fork to reaping. shapes, when given, gets the line shape of every
// file the run wrote. The folder goes afterwards.
Sample run_once(const std::vector<std::string>& argv, const fs::path& root,
                const fs::path& stdinFile, std::map<std::string, FileShape>* shapes = nullptr) {
  static int counter = 0;
  const fs::path dir = root / ("run-" + std::to_string(counter++));
  fs::create_directories(dir);
  const fs::path out = dir.string() + ".stdout";
  const fs::path err = dir.string() + ".stderr";
  const fs::path peak = dir.string() + ".peak";
  std::vector<std::string> command;
  if (use_gnu_time()) command = {kGnuTime, "-f", "%M", "-o", peak.string()};
  command.insert(command.end(), argv.begin(), argv.end());

  const bench::ChildRun child = bench::run_child(command, dir, stdinFile, out, err);
  if (!child.failure.empty()) fail(child.failure);
  if (!bench::succeeded(child)) {
    fail(argv[0] + " failed (status " + std::to_string(child.status) +
         "): " + bench::first_line(err));
  }
  Sample sample;
  sample.seconds = child.seconds;
  double kib = static_cast<double>(child.usage.ru_maxrss);  // KiB
  if (use_gnu_time()) {
    std::ifstream text(peak);
    if (!(text >> kib)) fail("no peak memory from " + std::string(kGnuTime));
  }
  sample.peakMiB = kib / 1024.0;
  sample.bytes = folder_bytes(dir) + fs::file_size(out);
  if (shapes != nullptr) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      FileShape shape;
      std::string line;
      while (std::getline(in, line)) {
        if (shape.lines == 0) shape.length = line.size();
        if (line.size() != shape.length) fail(entry.path().string() + ": lines of unequal length");
        ++shape.lines;
      }
      (*shapes)[entry.path().filename().string()] = shape;
    }
  }
  fs::remove_all(dir);
  fs::remove(out);
  fs::remove(err);
  fs::remove(peak);
  return sample;
}

using bench::Spread;
using bench::spread;

// One command of a group and its runs.
struct Contender {
  Contender(std::string name_, std::vector<std::string> argv_, fs::path input_, double work_)
      : name(std::move(name_)), argv(std::move(argv_)), input(std::move(input_)), work(work_) {}
  std::string name;
  std::vector<std::string> argv;
  fs::path input;
  double work = 0.0;  // grains (grain computations) of one run
  std::vector<Sample> samples;

  std::vector<double> seconds() const {
    std::vector<double> s;
    for (const Sample& x : samples) s.push_back(x.seconds);
    return s;
  }
  Spread time() const { return spread(seconds()); }
  double peak() const {
    double p = 0.0;
    for (const Sample& x : samples) p = std::max(p, x.peakMiB);
    return p;
  }
};

// Every contender once per round, in turn, for `runs` rounds.
void run_in_turn(const std::vector<Contender*>& group, const fs::path& root, int runs) {
  for (int r = 0; r < runs; ++r) {
    for (Contender* c : group) c->samples.push_back(run_once(c->argv, root, c->input));
  }
}

// a / b run by run.
Spread ratio(const Contender& a, const Contender& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i) {
    r.push_back(a.samples[i].seconds / b.samples[i].seconds);
  }
  return spread(r);
}

void header(const char* unit) {
  std::printf("  %-38s %-26s %14s %8s %9s\n", "", "wall s: median (min..max)", unit, "MB/s",
              "peak MiB");
}

void row(const Contender& c) {
  const Spread t = c.time();
  char wall[64];
  std::snprintf(wall, sizeof wall, "%.4f (%.4f..%.4f)", t.median, t.min, t.max);
  const double bytes = c.samples.empty() ? 0.0 : static_cast<double>(c.samples[0].bytes);
  std::printf("  %-38s %-26s %14.0f %8.1f %9.1f\n", c.name.c_str(), wall, c.work / t.median,
              bytes / 1e6 / t.median, c.peak());
}

void ratio_line(const char* what, const Spread& s) {
  std::printf("  %-44s %6.2f (runs %.2f..%.2f)\n", what, s.median, s.min, s.max);
}

fs::path text_file(const fs::path& root, const std::string& name, const std::string& text) {
  const fs::path path = root / name;
  std::ofstream(path) << text;
  return path;
}

// A list of `count` orientations, spread over the whole of Euler space by a fixed sequence.
fs::path grain_list(const fs::path& root, long count) {
  const fs::path path = root / "grains.txt";
  std::ofstream out(path);
  out << "# phi1 Phi phi2 (Bunge, degrees)\n";
  std::uint64_t state = 88172645463325252ull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  char line[96];
  for (long i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", 360.0 * next(), 180.0 * next(),
                  360.0 * next());
    out << line;
  }
  return path;
}

void verdict(const std::string& what, bool met) {
  std::printf("  %-76s %s\n", what.c_str(), met ? "met" : "MISSED");
}

std::string answers_with_grains(const std::string& answersPath, long grains, int grainLine) {
  std::ifstream in(answersPath);
  std::string text, line;
  for (int k = 1; std::getline(in, line); ++k) {
    text += (k == grainLine ? std::to_string(grains) : line) + "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key.rfind("--", 0) != 0) fail("options are --name value pairs");
    o.values[key.substr(2)] = argv[i + 1];
  }
  for (const char* key :
       {"texpole", "strainsweep", "raw", "texpole-answers", "texpole-list-answers",
        "strainsweep-answers", "texpole-old-input", "texpole-grains", "strainsweep-grains"}) {
    if (o.get(key).empty()) fail(std::string("missing --") + key);
  }
  // The runs start in their own folders: every path is made absolute first.
  for (const char* key : {"texpole", "strainsweep", "raw", "old", "texpole-answers",
                          "texpole-list-answers", "strainsweep-answers"}) {
    if (!o.get(key).empty()) o.values[key] = fs::absolute(o.get(key)).string();
  }
  const int runs = o.get("runs").empty() ? 11 : std::atoi(o.get("runs").c_str());
  if (runs < 1) fail("--runs must be positive");
  const int threads = o.get("threads").empty() ? 4 : std::atoi(o.get("threads").c_str());
  const long listed = o.get("listed").empty() ? 100000 : std::atol(o.get("listed").c_str());
  const long large = o.get("large").empty() ? 1000000 : std::atol(o.get("large").c_str());
  fs::path root = o.get("scratch").empty() ? fs::temp_directory_path() : fs::path(o.get("scratch"));
  std::string pattern = (root / "whole_run_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    fail("cannot create a scratch folder in " + root.string());
  root = pattern;

  double load[1] = {0.0};
  getloadavg(load, 1);
  std::printf(
      "whole-run benchmark: %ld cores online, load average %.2f at the start; %d runs of each,\n"
      "in turn run by run; peak memory from %s\n",
      sysconf(_SC_NPROCESSORS_ONLN), load[0], runs,
      use_gnu_time() ? "GNU time (%M)" : "the child's rusage (wait4)");

  const std::string texpole = o.get("texpole");
  const std::string strainsweep = o.get("strainsweep");
  const std::string t1 = "1", tn = std::to_string(threads);
  const fs::path texpoleAnswers = o.get("texpole-answers");
  const double texpoleGrains = std::atof(o.get("texpole-grains").c_str());

  // texpole and its baselines.
  std::map<std::string, FileShape> shapes;
  Contender tp1{
      "texpole --threads " + t1, {texpole, "--threads", t1}, texpoleAnswers, texpoleGrains};
  Contender tpn{
      "texpole --threads " + tn, {texpole, "--threads", tn}, texpoleAnswers, texpoleGrains};
  // The raw writer gets one LINES:LENGTH per file; a round is the greatest common divisor of
  // the line counts (a grain). The shapes come from a first texpole run.
  run_once(tp1.argv, root, texpoleAnswers, &shapes);
  std::vector<std::string> rawArgv = {o.get("raw")};
  std::uintmax_t rounds = 0;
  for (const auto& [name, shape] : shapes) rounds = std::gcd(rounds, shape.lines);
  rawArgv.push_back(std::to_string(rounds == 0 ? 1 : rounds));
  for (const auto& [name, shape] : shapes) {
    if (shape.lines != 0) {
      rawArgv.push_back(std::to_string(shape.lines) + ":" + std::to_string(shape.length));
    }
  }
  const fs::path none = text_file(root, "empty-stdin.txt", "");
  Contender raw{"raw output", rawArgv, none, texpoleGrains};
  const bool haveOld = !o.get("old").empty();
  Contender old{"old runtime (libf2c)",
                {o.get("old")},
                text_file(root, "old-stdin.txt", o.get("texpole-old-input") + "\n"),
                texpoleGrains};
  Contender tpo{"texpole --orientations --threads " + t1,
                {texpole, "--orientations", "--threads", t1},
                texpoleAnswers,
                texpoleGrains};
  std::vector<Contender*> group = {&tp1, &tpn, &raw, &tpo};
  if (haveOld) group.push_back(&old);
  run_in_turn(group, root, runs);

  std::printf("\n%s\n", o.get("texpole-title").c_str());
  header("grains/s");
  for (const Contender* c : group) row(*c);
  if (!haveOld) std::printf("  old runtime: not built (f2c and libf2c2-dev missing)\n");
  const Spread raw1 = ratio(tp1, raw), rawN = ratio(tpn, raw);
  const Spread orient = ratio(tpo, tp1);
  Spread old1, oldN;
  ratio_line(("texpole --threads " + t1 + " / raw output").c_str(), raw1);
  ratio_line(("texpole --threads " + tn + " / raw output").c_str(), rawN);
  if (haveOld) {
    old1 = ratio(old, tp1);
    oldN = ratio(old, tpn);
    ratio_line(("old runtime / texpole --threads " + t1).c_str(), old1);
    ratio_line(("old runtime / texpole --threads " + tn).c_str(), oldN);
  }
  ratio_line("texpole --orientations / without", orient);

  // The read cost of a list: the same run with its grains listed and drawn.
  const fs::path list = grain_list(root, listed);
  const fs::path drawnAnswers =
      text_file(root, "drawn-answers.txt", answers_with_grains(texpoleAnswers.string(), listed, 5));
  Contender fromList{"texpole --grains (" + std::to_string(listed) + " listed)",
                     {texpole, "--grains", list.string(), "--threads", t1},
                     o.get("texpole-list-answers"),
                     static_cast<double>(listed)};
  Contender drawn{"texpole (" + std::to_string(listed) + " drawn)",
                  {texpole, "--threads", t1},
                  drawnAnswers,
                  static_cast<double>(listed)};
  run_in_turn({&fromList, &drawn}, root, runs);
  std::printf("\ntexpole --grains: the same run with its grains listed and drawn, 1 thread\n");
  header("grains/s");
  row(fromList);
  row(drawn);
  std::vector<double> extra;
  for (std::size_t i = 0; i < fromList.samples.size(); ++i) {
    extra.push_back(fromList.samples[i].seconds - drawn.samples[i].seconds);
  }
  const Spread readCost = spread(extra);
  std::printf("  %-44s %6.3f s (runs %.3f..%.3f)\n", "listed - drawn", readCost.median,
              readCost.min, readCost.max);
  ratio_line("listed / drawn", ratio(fromList, drawn));

  // strainsweep writes a few rows: its time is its geometry, and it has no baseline.
  const double sweepGrains = std::atof(o.get("strainsweep-grains").c_str());
  Contender ss1{"strainsweep --threads " + t1,
                {strainsweep, "--threads", t1},
                o.get("strainsweep-answers"),
                sweepGrains};
  Contender ssn{"strainsweep --threads " + tn,
                {strainsweep, "--threads", tn},
                o.get("strainsweep-answers"),
                sweepGrains};
  run_in_turn({&ss1, &ssn}, root, runs);
  std::printf("\n%s\n", o.get("strainsweep-title").c_str());
  header("grains/s");
  row(ss1);
  row(ssn);

  // Peak memory of a long run: the same texpole run with `large` grains, each thread count.
  const int largeRuns = o.get("large-runs").empty() ? 1 : std::atoi(o.get("large-runs").c_str());
  const fs::path largeAnswers =
      text_file(root, "large-answers.txt", answers_with_grains(texpoleAnswers.string(), large, 5));
  Contender big1{"texpole --threads " + t1,
                 {texpole, "--threads", t1},
                 largeAnswers,
                 static_cast<double>(large)};
  Contender bigN{"texpole --threads " + tn,
                 {texpole, "--threads", tn},
                 largeAnswers,
                 static_cast<double>(large)};
  run_in_turn({&big1, &bigN}, root, largeRuns);
  std::printf("\ntexpole with %ld grains, the same answers otherwise (%d run%s)\n", large,
              largeRuns, largeRuns == 1 ? "" : "s");
  header("grains/s");
  row(big1);
  row(bigN);

  const double sweep1 = sweepGrains / ss1.time().median;
  const double sweepN = sweepGrains / ssn.time().median;
  std::printf("\ntargets (medians of the runs in turn)\n");
  if (haveOld) {
    verdict("texpole, " + t1 + " thread: at least 13 x the grains per second of the old runtime",
            old1.median >= 13.0);
  }
  verdict("texpole, " + t1 + " thread: at most 2.8 x the time of the raw output",
          raw1.median <= 2.8);
  if (haveOld) {
    verdict("texpole, " + tn + " threads: at least 25 x the grains per second of the old runtime",
            oldN.median >= 25.0);
  }
  verdict("texpole, " + tn + " threads: at most 1.5 x the time of the raw output",
          rawN.median <= 1.5);
  verdict("texpole --orientations: at most 1.3 x the time of the run without it",
          orient.median <= 1.3);
  verdict("strainsweep, " + t1 + " thread: at least 2,500,000 grain computations per second",
          sweep1 >= 2.5e6);
  verdict("strainsweep, " + tn + " threads: at least 6,000,000 grain computations per second",
          sweepN >= 6e6);
  const double peak =
      std::max({tp1.peak(), tpn.peak(), big1.peak(), bigN.peak(), ss1.peak(), ssn.peak()});
  verdict("peak memory under 16 MiB (1 and " + tn + " threads, " +
              std::to_string(static_cast<long>(texpoleGrains)) + " and " + std::to_string(large) +
              " grains)",
          peak < 16.0);
  if (!haveOld) std::printf("  old-runtime targets not measured\n");
  fs::remove_all(root);
  return 0;
}
