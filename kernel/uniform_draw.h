// The one kind of random numbers of every program: uniform draws in [0, 1] from a stream that is
// a value. Each run makes its own stream at its start and hands it to the one step that draws
// (in grain or direction order), so no other code can take a draw, and several programs run in
// one process (tests, fuzzing) each get the draws of a fresh run.
#pragma once

#include <cstdint>
#include <random>

namespace kernel {

// One std::mt19937, default-constructed (seed 5489): a stream at the start of a run. On cache
// lines of its own: the grain loops draw on one thread while others read what lies beside it.
// texpole --seed N starts the engine from seed N instead (5489 gives the default stream).
struct alignas(64) DrawStream {
  std::mt19937 engine;
};

inline constexpr std::uint32_t kDefaultDrawSeed = std::mt19937::default_seed;

// A stream started from seed.
inline DrawStream seeded_draw_stream(std::uint32_t seed) {
  return DrawStream{std::mt19937(seed)};
}

// The next draw of the stream: i = engine() >> 17 (0..32767), then (float)(i / 32767.0), used
// as a double.
double uniform_draw(DrawStream& stream);

}  // namespace kernel
