// The formatted-record path: Fw.d fields into a channel's buffer, as the grain loop uses it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "runtime/channel.h"
#include "runtime/fixed_format.h"

namespace {

std::vector<double> sample_values(std::size_t count) {
  // The fixed seed gives every benchmark and every run the same inputs, so timings stay
  // comparable.
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<double> values(count);
  for (double& v : values) v = unit(engine);
  return values;
}

void BM_FixedField(benchmark::State& state) {
  const auto values = sample_values(4096);
  char out[16];
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index without a division; it works because 4096 is a power of two and
    // must change with the sample count.
    runtime::put_fixed(out, values[i++ & 4095], 8, 4);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedField);

// One pole-figure record (F8.4,2X,F8.4) to a file on /dev/null.
void BM_PoleFigureRecord(benchmark::State& state) {
  static const runtime::Format point("(F8.4,2X,F8.4)");
  const auto values = sample_values(4096);
  runtime::Channel file;
  // The null device discards the bytes, so the timing covers formatting, buffering and the write
  // calls but no disk.
  runtime::Channel::attach(file, ::open("/dev/null", O_WRONLY), "file /dev/null");
  std::size_t i = 0;
  for (auto _ : state) {
    file.write(point, {values[i & 4095], values[(i + 1) & 4095]});
    i += 2;
  }
  file.flush();
  state.SetItemsProcessed(state.iterations());
  // 19 bytes a record: two fields of 8, two blanks and the line end.
  state.SetBytesProcessed(state.iterations() * 19);
}
BENCHMARK(BM_PoleFigureRecord);

// One Euler-angle record (F8.4,2X,F8.4,2X,F8.4) of angles in degrees.
void BM_EulerRecord(benchmark::State& state) {
  static const runtime::Format angles("(F8.4,2X,F8.4,2X,F8.4)");
  auto values = sample_values(4096);
  // Maps -1..1 onto 0..90 degrees: -1 gives 0, 0 gives 45.
  for (double& v : values) v = 45.0 + 45.0 * v;
  runtime::Channel file;
  runtime::Channel::attach(file, ::open("/dev/null", O_WRONLY), "file /dev/null");
  std::size_t i = 0;
  for (auto _ : state) {
    // Each index is masked by itself because 4096 is not a multiple of 3: a record starting at
    // 4095 takes values 4095, 0 and 1.
    file.write(angles, {values[i & 4095], values[(i + 1) & 4095], values[(i + 2) & 4095]});
    i += 3;
  }
  file.flush();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EulerRecord);

}  // namespace
