// The chunk pipeline: chunks drained in the order they were filled, each computed once, for
// any number of threads and any window; an exception of a computation (on a pool thread or on
// the calling one) or of a drain reaches the calling thread, and the pool then shuts down.
#include "runtime/chunk_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

namespace runtime {
namespace {

struct Chunk {
  int index = -1;
  std::uint64_t value = 0;
  std::thread::id computedOn;
};

// Some work whose result shows which chunk it was computed for.
std::uint64_t work_for(int index) {
  std::uint64_t x = static_cast<std::uint64_t>(index) + 1;
  for (int k = 0; k < 2000; ++k) x = x * 6364136223846793005u + 1442695040888963407u;
  return x;
}

struct Outcome {
  std::vector<int> drained;
  bool allCorrect = true;
  bool onCallingThreadOnly = true;
};

Outcome run_chunks(int threads, std::size_t window, int chunks) {
  Outcome run;
  const std::thread::id caller = std::this_thread::get_id();
  ChunkPipeline<Chunk> pipeline(threads, std::vector<Chunk>(window), [](Chunk& chunk) {
    chunk.value = work_for(chunk.index);
    chunk.computedOn = std::this_thread::get_id();
  });
  int filled = 0;
  pipeline.run(
      [&](Chunk& chunk) {
        if (filled == chunks) return false;
        chunk.index = filled++;
        chunk.value = 0;
        return true;
      },
      [&](Chunk& chunk) {
        run.drained.push_back(chunk.index);
        run.allCorrect = run.allCorrect && chunk.value == work_for(chunk.index);
        run.onCallingThreadOnly = run.onCallingThreadOnly && chunk.computedOn == caller;
      });
  return run;
}

TEST(ChunkPipeline, DrainsEveryChunkInFillOrderForAnyThreadsAndWindow) {
  struct Case {
    int threads;
    std::size_t window;
    int chunks;
  };
  const Case cases[] = {
      {1, 1, 7},    // the calling thread alone, a window of one
      {1, 4, 50},   // the calling thread alone, several chunks in flight
      {4, 1, 50},   // a pool with a window of one: one chunk at a time
      {3, 8, 400},  // a full pool
      {8, 4, 3},    // more threads than chunks
      {16, 2, 1},   // more threads than chunks, one chunk
      {4, 3, 0},    // nothing to do
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.threads << " threads, window " << c.window << ", " << c.chunks << " chunks");
    const Outcome run = run_chunks(c.threads, c.window, c.chunks);
    std::vector<int> expected;
    for (int k = 0; k < c.chunks; ++k) expected.push_back(k);
    EXPECT_EQ(run.drained, expected);
    EXPECT_TRUE(run.allCorrect);
    if (c.threads == 1) {
      EXPECT_TRUE(run.onCallingThreadOnly);
    }
  }
}

TEST(ChunkPipeline, ExceptionOfAComputationOnAPoolThreadReachesTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> firstStarted{false};
  std::thread::id thrownOn;
  std::atomic<int> computed{0};
  int filled = 0;
  int drained = 0;
  {
    ChunkPipeline<Chunk> pipeline(2, std::vector<Chunk>(2), [&](Chunk& chunk) {
      ++computed;
      if (chunk.index == 0) {
        thrownOn = std::this_thread::get_id();
        firstStarted = true;
        throw std::runtime_error("chunk 0");
      }
    });
    try {
      pipeline.run(
          [&](Chunk& chunk) {
            if (filled == 1) {
              // The calling thread is busy here, so the pool's thread takes chunk 0.
              while (!firstStarted) std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            if (filled == 100) return false;
            chunk.index = filled++;
            return true;
          },
          [&](Chunk&) { ++drained; });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "chunk 0");
    }
  }
  EXPECT_NE(thrownOn, caller);
  EXPECT_EQ(drained, 0);
  // The pool has gone: nothing more is computed, and no more than the window was.
  const int after = computed;
  EXPECT_LE(after, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(computed, after);
}

TEST(ChunkPipeline, ExceptionOfAComputationOrADrainEndsTheRunAfterTheChunksBeforeIt) {
  struct Case {
    int threads;
    bool inDrain;
  };
  for (const Case& c : {Case{1, false}, Case{4, false}, Case{1, true}, Case{4, true}}) {
    SCOPED_TRACE(testing::Message()
                 << c.threads << " threads, in the " << (c.inDrain ? "drain" : "computation"));
    std::vector<int> drained;
    int filled = 0;
    ChunkPipeline<Chunk> pipeline(c.threads, std::vector<Chunk>(3), [&c](Chunk& chunk) {
      chunk.value = work_for(chunk.index);
      if (!c.inDrain && chunk.index == 5) throw std::runtime_error("chunk 5");
    });
    EXPECT_THROW(pipeline.run(
                     [&](Chunk& chunk) {
                       chunk.index = filled++;
                       return true;  // endless: only the exception ends the run
                     },
                     [&](Chunk& chunk) {
                       if (c.inDrain && chunk.index == 5) throw std::runtime_error("chunk 5");
                       drained.push_back(chunk.index);
                     }),
                 std::runtime_error);
    EXPECT_EQ(drained, (std::vector<int>{0, 1, 2, 3, 4}));
  }
}

}  // namespace
}  // namespace runtime
