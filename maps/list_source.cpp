// The file is opened without blocking (a FIFO without its writer would otherwise block in open(),
// where a signal cannot be heard without a race) and every read is preceded by a wait in
// runtime::wait_for_input, the wait of the prompts: a FIFO's wait for its writer happens there.
#include "maps/list_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/command_line.h"
#include "runtime/interrupt.h"

namespace maps {

FileSource::FileSource(const std::string& path) : path_(path) {
  runtime::check_interrupt();
  for (;;) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) break;
    if (errno == EINTR) {
      runtime::check_interrupt();
      continue;
    }
    throw runtime::InputFileError{path + ": cannot be opened: " + std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw runtime::InputFileError{path + ": is a folder, not a list of orientations"};
  }
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::read(char* into, std::size_t room) {
  for (;;) {
    runtime::wait_for_input(fd_);  // throws runtime::Interrupted after a stop signal
    const ssize_t n = ::read(fd_, into, room);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    throw runtime::InputFileError{path_ + ": cannot be read: " + std::strerror(errno)};
  }
}

std::size_t TextSource::read(char* into, std::size_t room) {
  const std::size_t n = std::min({room, piece_, text_.size()});
  std::memcpy(into, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

}  // namespace maps
