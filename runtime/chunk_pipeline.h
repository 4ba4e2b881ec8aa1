// Work in chunks through a pool of threads, in order at both ends: the calling thread fills each
// chunk (in sequence), any thread computes it (the calling one too, while it would otherwise
// wait; with one thread only it), and the calling thread drains the chunks in the order they
// were filled. A chunk is the unit of hand-over: nothing is shared between chunks while they are
// computed, so the result is that of computing them one after another.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace runtime {

// The number of cores this process may run on (its affinity mask), at least 1.
int usable_cores();

// The most threads worth their keep by default, for texpole's grains, strainsweep's sweep and
// twinplot's readers alike. Measured on a 15-core machine (whole runs, medians of 7 to 11):
// texpole's 20000 grains took 0.166, 0.101, 0.079, 0.066 and 0.066 s on 1, 2, 4, 8 and 12
// threads, 100000 grains 0.325, 0.226 and 0.264 s on 4, 8 and 12; strainsweep's 360000 grain
// computations 0.169, 0.103, 0.065, 0.049 and 0.053 s on 1, 2, 4, 8 and 12, 1800000 took 0.253,
// 0.134 and 0.181 s on 4, 8 and 12. Beyond 8 the writing of the files on the calling thread
// decides the time, and more threads only contend.
// Historical names: texpole::kDefaultThreadCap, strainsweep::kDefaultThreadCap and
// twinplot::kDefaultThreadCap, one each.
inline constexpr int kDefaultThreadCap = 8;

// The threads to use when none are asked for: the usable cores, at most `cap`.
int default_threads(int cap);

// The pool rules of every worker thread: up to `count` threads running body, started with every
// signal blocked (the handlers run on the calling thread, whose blocking calls they interrupt).
// A thread that the system cannot start (no memory for its stack, too many threads) is not an
// error: the threads returned are those that started, maybe none, and the caller goes on with
// them, its results the same.
std::vector<std::thread> start_pool_threads(std::size_t count, const std::function<void()>& body);

// The note on standard error of a run that goes on with fewer threads than it was given
// (ChunkPipeline::threads), for instance "texpole: 15 of 16 threads could not start; the run
// goes on with 1 (the same results)". Nothing when every thread started.
void note_threads_started(std::string_view program, int asked, int started);

template <class Chunk>
class ChunkPipeline {
 public:
  // threads: the calling thread and threads - 1 of the pool's own (1 or less: no pool). slots:
  // the chunks in flight (at least 1). compute(chunk) may run on any of the threads, on several
  // chunks at once; an exception it throws is carried to the calling thread and rethrown where
  // the chunk would have been drained. The pipeline owns the chunks and the computation (and
  // what it holds), so that every thread of the pool has gone before they go.
  // A thread that the system cannot start (no memory for its stack, too many threads) is not an
  // error: the pool is the threads that started, and with none of them the calling thread
  // computes every chunk. The results are the same; threads() says how many there are.
  ChunkPipeline(int threads, std::vector<Chunk> slots, std::function<void(Chunk&)> compute)
      : slots_(std::move(slots)), compute_(std::move(compute)), state_(slots_.size()) {
    if (threads <= 1) return;
    workers_ = start_pool_threads(static_cast<std::size_t>(threads - 1), [this] { work(); });
  }

  // The threads that compute: the calling one and the pool's that started.
  int threads() const { return 1 + static_cast<int>(workers_.size()); }

  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  // No thread of the pool outlives the pipeline, whichever way the calling thread leaves.
  ~ChunkPipeline() { stop(); }

  // fill(chunk) -> bool: false when there is nothing more (the chunk is then not used);
  // drain(chunk): the chunks in the order of filling. Both run on the calling thread.
  template <class Fill, class Drain>
  void run(Fill&& fill, Drain&& drain) {
    const std::uint64_t window = slots_.size();
    bool exhausted = false;
    for (;;) {
      while (!exhausted && filled_ - drained_ < window) {
        Slot& slot = state_[filled_ % window];
        if (!fill(slots_[filled_ % window])) {
          exhausted = true;
          break;
        }
        {
          std::lock_guard lock(mutex_);
          slot.done = false;
          slot.error = nullptr;
          ++filled_;
        }
        work_ready_.notify_one();
      }
      if (drained_ == filled_) return;

      const std::uint64_t oldest = drained_ % window;
      {
        std::unique_lock lock(mutex_);
        while (!state_[oldest].done) {
          if (claimed_ < filled_) {
            // Nothing to do but wait: compute a waiting chunk here instead.
            const std::uint64_t sequence = claimed_++;
            lock.unlock();
            compute_guarded(sequence % window);
            lock.lock();
            state_[sequence % window].done = true;
          } else {
            chunk_done_.wait(lock);
          }
        }
      }
      if (state_[oldest].error) std::rethrow_exception(state_[oldest].error);
      drain(slots_[oldest]);
      ++drained_;
    }
  }

 private:
  struct Slot {
    bool done = false;
    std::exception_ptr error;
  };

  void compute_guarded(std::uint64_t slot) {
    try {
      compute_(slots_[slot]);
    } catch (...) {
      state_[slot].error = std::current_exception();
    }
  }

  void work() {
    const std::uint64_t window = slots_.size();
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || claimed_ < filled_; });
      if (stopping_) return;
      const std::uint64_t sequence = claimed_++;
      lock.unlock();
      compute_guarded(sequence % window);
      lock.lock();
      state_[sequence % window].done = true;
      chunk_done_.notify_one();
    }
  }

  void stop() noexcept {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_) {
      if (worker.joinable()) worker.join();
    }
    workers_.clear();
  }

  std::vector<Chunk> slots_;
  const std::function<void(Chunk&)> compute_;
  std::vector<Slot> state_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable chunk_done_;
  bool stopping_ = false;
  // Sequence numbers of chunks: filled by the calling thread, claimed by a thread to compute,
  // drained by the calling thread. drained_ <= claimed_ <= filled_, at most one window apart.
  std::uint64_t filled_ = 0;
  std::uint64_t claimed_ = 0;
  std::uint64_t drained_ = 0;
};

}  // namespace runtime
