// Buffered output channels. Records go into a 256 KiB buffer and reach the system a buffer at a
// time (to a pipe, in atomic pieces of whole records); a write that fails, or that a stop signal
// breaks off, leaves the file cut after its last complete record.
#include "runtime/channel.h"

#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {

namespace {
const char kCantWrite[] = "write: can't write file";
}

Channel::~Channel() {
  close_quietly();
}

void Channel::attach(Channel& channel, int fd, std::string where) {
  channel.close_quietly();
  channel.fd_ = fd;
  struct stat status {};
  channel.pipe_ = ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
  channel.owns_fd_ = false;
  channel.where_ = std::move(where);
  channel.name_.clear();
}

void Channel::capture(Channel& channel, std::string* sink, std::string where) {
  channel.close_quietly();
  channel.sink_ = sink;
  channel.where_ = std::move(where);
  channel.name_.clear();
}

void Channel::open_new(std::string_view name, int dir_fd) {
  if (is_open()) {
    if (owns_fd_ && name == name_) return;  // the same file is open already: nothing to do
    close();
  }
  const std::string file_name(name);
  // O_EXCL with O_NOFOLLOW: never through an existing file, folder or (dangling) link.
  const int fd = ::openat(dir_fd, file_name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) throw FatalError{"open: 'new' file exists", "file " + file_name};
    throw FatalError{std::string("open: ") + std::strerror(errno), "file " + file_name};
  }
  // The buffer now, so that no write to this file has an allocation to fail: a run that runs
  // out of memory finds it before its records, and its files stay in step.
  if (!buffer_) {
    try {
      buffer_ = std::make_unique<char[]>(kBufferSize);
    } catch (...) {
      ::close(fd);
      ::unlinkat(dir_fd, file_name.c_str(), 0);
      throw;
    }
  }
  fd_ = fd;
  pipe_ = false;  // created new: a regular file
  owns_fd_ = true;
  failed_ = false;
  name_ = file_name;
  where_ = "file " + file_name;
}

char* Channel::make_room(std::size_t n) {
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  if (used_ + n > kBufferSize) flush();
  return buffer_.get() + used_;
}

void Channel::write_records(const char* data, std::size_t size) {
  note_direction(Direction::writing);
  if (buffer_ && used_ + size <= kBufferSize) {
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
    return;
  }
  flush();
  if (size <= kBufferSize / 2) {
    make_room(size);
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
  } else if (!failed_) {
    // A large piece goes to the system as it is, without a copy.
    if (sink_ != nullptr) {
      sink_->append(data, size);
    } else {
      put_out(data, size);
    }
  }
}

void Channel::say(std::string_view text) {
  note_direction(Direction::writing);
  // A list-directed record: one blank, the text, the line end. Long texts go in pieces.
  char* p = make_room(1);
  *p = ' ';
  ++used_;
  while (!text.empty()) {
    const std::size_t piece = text.size() < kBufferSize ? text.size() : kBufferSize;
    p = make_room(piece);
    std::memcpy(p, text.data(), piece);
    used_ += piece;
    text.remove_prefix(piece);
  }
  p = make_room(1);
  *p = '\n';
  ++used_;
}

void Channel::write(const Format& format, std::span<const double> values) {
  note_direction(Direction::writing);
  const std::size_t length = format.max_length();
  char* p = buffer_ && used_ + length <= kBufferSize ? buffer_.get() + used_ : make_room(length);
  used_ = static_cast<std::size_t>(format.render(p, values) - buffer_.get());
}

void Channel::flush() {
  if (used_ == 0 || failed_) {
    used_ = 0;
    return;
  }
  if (sink_ != nullptr) {
    sink_->append(buffer_.get(), used_);
    used_ = 0;
    return;
  }
  put_out(buffer_.get(), used_);
  used_ = 0;
}

namespace {

// After a stop signal a reader that takes nothing for this long counts as stalled.
constexpr int kStalledReaderMs = 1000;

// How much of a buffer may go to fd in one write once a stop signal has arrived: all of it for a
// regular file; for a pipe, a terminal or a socket one pipe buffer, and only when the reader
// has made room within kStalledReaderMs (0: it has not), so that the write cannot block.
std::size_t writable_after_stop(int fd, std::size_t wanted) {
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return wanted;
  pollfd ready{fd, POLLOUT, 0};
  if (::poll(&ready, 1, kStalledReaderMs) != 1 || (ready.revents & POLLOUT) == 0) {
    // Gone, stalled or a second signal. A reader that has gone leaves POLLERR: the write
    // reports it as before.
    return (ready.revents & (POLLERR | POLLHUP)) != 0 ? wanted : 0;
  }
  return wanted < PIPE_BUF ? wanted : PIPE_BUF;
}

// The first piece of data[0, size) for a pipe: all of it if it fits one atomic pipe write
// (PIPE_BUF), else the whole records that do, or PIPE_BUF bytes of a record longer than that. A
// write of at most PIPE_BUF bytes to a pipe goes in whole or not at all, so a reader sees only
// whole records whenever the writing stops.
std::size_t atomic_pipe_piece(const char* data, std::size_t size) {
  if (size <= PIPE_BUF) return size;
  for (std::size_t end = PIPE_BUF; end > 0; --end) {
    if (data[end - 1] == '\n') return end;
  }
  return PIPE_BUF;
}

}  // namespace

void Channel::put_out(const char* data, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    std::size_t piece = size - written;
    if (pipe_) piece = atomic_pipe_piece(data + written, piece);
    if (stop_signal() != 0) {
      // Stopping: a reader that takes nothing must not hold the program.
      piece = writable_after_stop(fd_, piece);
      if (piece == 0) stop_writing(data, written);
    }
    const ssize_t n = ::write(fd_, data + written, piece);
    if (n > 0) written += static_cast<std::size_t>(n);
    if (n == static_cast<ssize_t>(piece)) continue;
    if (n > 0 || (n < 0 && errno == EINTR)) {
      // Short or broken off by a signal: a stop signal ends the write here, at once, since the
      // reader or the file system has stalled; any other signal, or a short write to a file
      // that has room for no more, goes round again.
      if (stop_signal() != 0) stop_writing(data, written);
      continue;
    }
    fail_write(data, written);
  }
}

void Channel::keep_whole_records(const char* data, std::size_t written) {
  failed_ = true;
  if (owns_fd_) {
    // Cut the file after the last line end that reached it. What went before data ended with a
    // whole record.
    std::size_t keep = written;
    while (keep > 0 && data[keep - 1] != '\n') --keep;
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end >= 0) {
      const off_t cut = end - static_cast<off_t>(written - keep);
      if (::ftruncate(fd_, cut) != 0) {
        // Nothing more can be done for this file; the error or the stop says what happened.
      }
    }
  }
  used_ = 0;
}

void Channel::fail_write(const char* data, std::size_t written) {
  keep_whole_records(data, written);
  throw FatalError{kCantWrite, where_};
}

void Channel::stop_writing(const char* data, std::size_t written) {
  keep_whole_records(data, written);
  throw Interrupted{stop_signal()};
}

void Channel::close() {
  flush();
  if (owns_fd_ && fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    owns_fd_ = false;
    name_.clear();
    if (::close(fd) != 0 && errno != EINTR) throw FatalError{kCantWrite, where_};
  }
}

void Channel::close_quietly() noexcept {
  try {
    flush();
  } catch (...) {
  }
  if (owns_fd_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  owns_fd_ = false;
  pipe_ = false;
  sink_ = nullptr;
  name_.clear();
  used_ = 0;
  failed_ = false;
}

}  // namespace runtime
