// Buffered output channels. Records go into a 64 KiB buffer and reach the system a buffer at a
// time; a write that fails leaves the file cut after its last complete record.
#include "runtime/channel.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/fatal_error.h"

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
  fd_ = fd;
  owns_fd_ = true;
  failed_ = false;
  name_ = file_name;
  where_ = "file " + file_name;
}

char* Channel::reserve(std::size_t n) {
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  if (used_ + n > kBufferSize) flush();
  return buffer_.get() + used_;
}

void Channel::say(std::string_view text) {
  note_direction(Direction::writing);
  // A list-directed record: one blank, the text, the line end. Long texts go in pieces.
  char* p = reserve(1);
  *p = ' ';
  ++used_;
  while (!text.empty()) {
    const std::size_t piece = text.size() < kBufferSize ? text.size() : kBufferSize;
    p = reserve(piece);
    std::memcpy(p, text.data(), piece);
    used_ += piece;
    text.remove_prefix(piece);
  }
  p = reserve(1);
  *p = '\n';
  ++used_;
}

void Channel::write_text(std::string_view text) {
  note_direction(Direction::writing);
  while (!text.empty()) {
    const std::size_t piece = text.size() < kBufferSize ? text.size() : kBufferSize;
    char* p = reserve(piece);
    std::memcpy(p, text.data(), piece);
    used_ += piece;
    text.remove_prefix(piece);
  }
}

void Channel::write(const Format& format, std::span<const double> values) {
  note_direction(Direction::writing);
  const std::size_t length = format.max_length();
  char* p = buffer_ && used_ + length <= kBufferSize ? buffer_.get() + used_ : reserve(length);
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
  std::size_t written = 0;
  while (written < used_) {
    const ssize_t n = ::write(fd_, buffer_.get() + written, used_ - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;  // an interrupt is acted on where the program checks for it
    } else {
      fail_write(written);
    }
  }
  used_ = 0;
}

void Channel::fail_write(std::size_t written) {
  failed_ = true;
  if (owns_fd_) {
    // Keep the complete records: cut the file after the last line end that reached it.
    std::size_t keep = written;
    while (keep > 0 && buffer_[keep - 1] != '\n') --keep;
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end >= 0) {
      const off_t cut = end - static_cast<off_t>(written - keep);
      if (::ftruncate(fd_, cut) != 0) {
        // Nothing more can be done for this file; the error below says what happened.
      }
    }
  }
  used_ = 0;
  throw FatalError{kCantWrite, where_};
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
  sink_ = nullptr;
  name_.clear();
  used_ = 0;
  failed_ = false;
}

}  // namespace runtime
