// Whole-run benchmark: texpole and strainsweep as a user runs them, each beside the two
// baselines that bound its output path: the same lines written raw (no formatting), and the
// same records written through the old runtime's formatted WRITE (no geometry). Every
// measurement is repeated and its median reported, with the ratios the targets are set on.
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
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  std::map<std::string, std::string> values;
  std::string get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
};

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

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "whole_run_bench: %s\n", message.c_str());
  std::exit(1);
}

fs::path fresh_folder(const fs::path& root, int& counter) {
  const fs::path dir = root / ("run-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::uintmax_t folder_bytes(const fs::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(dir)) total += entry.file_size();
  return total;
}

// Runs argv in dir with stdin from a file (or from text through a file), stdout and stderr
// into files beside dir. The clock covers fork to reaping; the rusage is the child's own.
Sample run_once(const std::vector<std::string>& argv, const fs::path& dir,
                const fs::path& stdinFile) {
  const fs::path out = dir.string() + ".stdout";
  const fs::path err = dir.string() + ".stderr";
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) fail("fork failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(stdinFile.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0) _exit(126);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) fail("wait4 failed");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream text(err);
    std::string line;
    std::getline(text, line);
    fail(argv[0] + " failed (status " + std::to_string(status) + "): " + line);
  }
  Sample sample;
  sample.seconds = std::chrono::duration<double>(end - start).count();
  sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  sample.bytes = folder_bytes(dir) + fs::file_size(out);
  fs::remove(out);
  fs::remove(err);
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Measurement {
  double seconds = 0.0;
  double peakMiB = 0.0;
  std::uintmax_t bytes = 0;
  bool present = false;
};

Measurement measure(const std::vector<std::string>& argv, const fs::path& root, int& counter,
                    const fs::path& stdinFile, int runs, std::map<std::string, FileShape>* shapes) {
  std::vector<double> seconds, peaks;
  Measurement m;
  for (int r = 0; r < runs; ++r) {
    const fs::path dir = fresh_folder(root, counter);
    const Sample s = run_once(argv, dir, stdinFile);
    seconds.push_back(s.seconds);
    peaks.push_back(s.peakMiB);
    m.bytes = s.bytes;
    if (shapes != nullptr && r == 0) {
      for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        FileShape shape;
        std::string line;
        while (std::getline(in, line)) {
          if (shape.lines == 0) shape.length = line.size();
          if (line.size() != shape.length)
            fail(entry.path().string() + ": lines of unequal length");
          ++shape.lines;
        }
        (*shapes)[entry.path().filename().string()] = shape;
      }
    }
    fs::remove_all(dir);
  }
  m.seconds = median(seconds);
  m.peakMiB = *std::max_element(peaks.begin(), peaks.end());
  m.present = true;
  return m;
}

fs::path text_file(const fs::path& root, const std::string& name, const std::string& text) {
  const fs::path path = root / name;
  std::ofstream(path) << text << "\n";
  return path;
}

void row(const char* name, const Measurement& m, double grains) {
  if (!m.present) {
    std::printf("  %-22s %10s\n", name, "not built (f2c and libf2c2-dev missing)");
    return;
  }
  std::printf("  %-22s %10.4f %14.0f %10.1f %10.1f\n", name, m.seconds, grains / m.seconds,
              static_cast<double>(m.bytes) / 1e6 / m.seconds, m.peakMiB);
}

struct Program {
  std::string title;
  std::string exe;
  fs::path answers;
  std::string oldInput;
  double grains;  // grain computations of one run
};

struct Result {
  Measurement program, raw, old;
};

Result bench(const Program& p, const Options& o, const fs::path& root, int& counter, int runs) {
  Result r;
  std::map<std::string, FileShape> shapes;
  r.program = measure({p.exe}, root, counter, p.answers, runs, &shapes);
  // The raw writer gets one LINES:LENGTH per file; a round is the greatest common divisor of
  // the line counts (texpole: a grain; strainsweep: a row).
  std::vector<std::string> raw = {o.get("raw")};
  std::uintmax_t rounds = 0;
  for (const auto& [name, shape] : shapes) rounds = std::gcd(rounds, shape.lines);
  raw.push_back(std::to_string(rounds == 0 ? 1 : rounds));
  for (const auto& [name, shape] : shapes) {
    if (shape.lines == 0) continue;
    raw.push_back(std::to_string(shape.lines) + ":" + std::to_string(shape.length));
  }
  const fs::path none = text_file(root, "empty-stdin.txt", "");
  r.raw = measure(raw, root, counter, none, runs, nullptr);
  if (!o.get("old").empty()) {
    const fs::path input = text_file(root, "old-stdin.txt", p.oldInput);
    r.old = measure({o.get("old")}, root, counter, input, runs, nullptr);
  }

  std::printf("\n%s\n", p.title.c_str());
  std::printf("  %-22s %10s %14s %10s %10s\n", "", "wall s", "grains/s", "MB/s", "peak MiB");
  row(fs::path(p.exe).filename().c_str(), r.program, p.grains);
  row("raw output", r.raw, p.grains);
  row("old runtime (libf2c)", r.old, p.grains);
  std::printf("  program / raw output:   %.2f\n", r.program.seconds / r.raw.seconds);
  if (r.old.present) {
    std::printf("  old runtime / program:  %.2f\n", r.old.seconds / r.program.seconds);
  }
  return r;
}

// texpole --orientations against the same run without the option, the two in turn (with,
// without, with, ...) so that a drift of the machine's speed falls on both alike; the ratio is
// taken pair by pair.
struct Paired {
  double with = 0.0, without = 0.0;  // median wall seconds
  double ratio = 0.0, ratioMin = 0.0, ratioMax = 0.0;
};

Paired bench_orientations(const Program& p, const fs::path& root, int& counter, int runs) {
  std::vector<double> with, without, ratios;
  for (int r = 0; r < runs; ++r) {
    const fs::path a = fresh_folder(root, counter);
    with.push_back(run_once({p.exe, "--orientations"}, a, p.answers).seconds);
    fs::remove_all(a);
    const fs::path b = fresh_folder(root, counter);
    without.push_back(run_once({p.exe}, b, p.answers).seconds);
    fs::remove_all(b);
    ratios.push_back(with.back() / without.back());
  }
  Paired m;
  m.with = median(with);
  m.without = median(without);
  m.ratio = median(ratios);
  m.ratioMin = *std::min_element(ratios.begin(), ratios.end());
  m.ratioMax = *std::max_element(ratios.begin(), ratios.end());
  std::printf(
      "\ntexpole --orientations (also ORIENTATIONS.TXT), in turn with the same run without it\n");
  std::printf("  %-22s %10.4f\n", "with", m.with);
  std::printf("  %-22s %10.4f\n", "without", m.without);
  std::printf("  with / without:         %.2f (pairs %.2f to %.2f)\n", m.ratio, m.ratioMin,
              m.ratioMax);
  return m;
}

void verdict(const char* what, bool met) {
  std::printf("  %-64s %s\n", what, met ? "met" : "MISSED");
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
       {"texpole", "strainsweep", "raw", "texpole-answers", "strainsweep-answers",
        "texpole-old-input", "strainsweep-old-input", "texpole-grains", "strainsweep-grains"}) {
    if (o.get(key).empty()) fail(std::string("missing --") + key);
  }
  // The runs start in their own folders: every path is made absolute first.
  for (const char* key :
       {"texpole", "strainsweep", "raw", "old", "texpole-answers", "strainsweep-answers"}) {
    if (!o.get(key).empty()) o.values[key] = fs::absolute(o.get(key)).string();
  }
  const int runs = o.get("runs").empty() ? 7 : std::atoi(o.get("runs").c_str());
  if (runs < 1) fail("--runs must be positive");
  fs::path root = o.get("scratch").empty() ? fs::temp_directory_path() : fs::path(o.get("scratch"));
  std::string pattern = (root / "whole_run_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    fail("cannot create a scratch folder in " + root.string());
  root = pattern;
  int counter = 0;

  std::printf("whole-run benchmark: %ld cores online, median of %d runs each\n",
              sysconf(_SC_NPROCESSORS_ONLN), runs);
  const Program texpole{o.get("texpole-title").empty() ? "texpole" : o.get("texpole-title"),
                        o.get("texpole"), o.get("texpole-answers"), o.get("texpole-old-input"),
                        std::atof(o.get("texpole-grains").c_str())};
  const Program strainsweep{
      o.get("strainsweep-title").empty() ? "strainsweep" : o.get("strainsweep-title"),
      o.get("strainsweep"), o.get("strainsweep-answers"), o.get("strainsweep-old-input"),
      std::atof(o.get("strainsweep-grains").c_str())};
  const Result t = bench(texpole, o, root, counter, runs);
  const Paired orientations = bench_orientations(texpole, root, counter, runs);
  const Result s = bench(strainsweep, o, root, counter, runs);

  std::printf("\ntargets\n");
  if (t.old.present) {
    verdict("texpole: at least 10 x the grains per second of the old runtime",
            t.old.seconds / t.program.seconds >= 10.0);
  } else {
    std::printf("  %-64s %s\n", "texpole: at least 10 x the grains per second of the old runtime",
                "not measured");
  }
  verdict("texpole: at most 5 x the time of the raw output",
          t.program.seconds / t.raw.seconds <= 5.0);
  verdict("texpole --orientations: at most 1.3 x the time of the run without it",
          orientations.ratio <= 1.3);
  verdict("strainsweep: at least 1,000,000 grain computations per second",
          strainsweep.grains / s.program.seconds >= 1e6);
  verdict("peak memory of both programs under 16 MiB",
          std::max(t.program.peakMiB, s.program.peakMiB) < 16.0);
  fs::remove_all(root);
  return 0;
}
