// Work in chunks through a pool of threads, in order at both ends: the main thread fills each
// chunk (in sequence), any thread of the pool computes it, and the main thread drains the chunks
// in the order they were filled. A chunk is the unit of hand-over: nothing is shared between
// chunks while they are computed, so the result is that of computing them one after another.
#pragma once

#include <signal.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace runtime {

// The number of cores this process may run on (its affinity mask), at least 1.
int usable_cores();

// The threads to use when none are asked for: the usable cores, at most `cap`.
int default_threads(int cap);

template <class Chunk>
class ChunkPipeline {
 public:
  // compute(chunk, worker): worker 0 is the main thread, 1 .. threads - 1 the pool's own. It may
  // run on any of them; an exception it throws is carried to the main thread and rethrown
  // where the chunk would have been drained. slots holds the chunks in flight (at least 1).
  ChunkPipeline(int threads, std::vector<Chunk>& slots, std::function<void(Chunk&, int)> compute)
      : slots_(slots), compute_(std::move(compute)), state_(slots.size()) {
    // The pool's threads take no signal: the handlers run on the main thread, whose blocking
    // calls they interrupt.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    try {
      for (int worker = 1; worker < threads; ++worker) {
        workers_.emplace_back([this, worker] { work(worker); });
      }
    } catch (...) {
      pthread_sigmask(SIG_SETMASK, &previous, nullptr);
      stop();
      throw;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  // No thread of the pool outlives the pipeline, whichever way the main thread leaves.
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
            compute_guarded(sequence % window, 0);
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

  void compute_guarded(std::uint64_t slot, int worker) {
    try {
      compute_(slots_[slot], worker);
    } catch (...) {
      state_[slot].error = std::current_exception();
    }
  }

  void work(int worker) {
    const std::uint64_t window = slots_.size();
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || claimed_ < filled_; });
      if (stopping_) return;
      const std::uint64_t sequence = claimed_++;
      lock.unlock();
      compute_guarded(sequence % window, worker);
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

  std::vector<Chunk>& slots_;
  std::function<void(Chunk&, int)> compute_;
  std::vector<Slot> state_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable chunk_done_;
  bool stopping_ = false;
  // Sequence numbers of chunks: filled by the main thread, claimed by a thread to compute,
  // drained by the main thread. drained_ <= claimed_ <= filled_, at most one window apart.
  std::uint64_t filled_ = 0;
  std::uint64_t claimed_ = 0;
  std::uint64_t drained_ = 0;
};

}  // namespace runtime
