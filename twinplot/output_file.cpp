// Creating the picture file with POSIX open(2): O_EXCL makes "exists" and "create" one step,
// so no other process can slip a file in between a check and the creation.
#include "twinplot/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"

namespace twinplot {

void write_output_file(const std::filesystem::path& file, std::string_view text, bool replace) {
  const std::string name = display_name(file);
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  const int fd = ::open(file.c_str(), flags, 0666);
  if (fd < 0) {
    if (errno == EEXIST) {
      throw PlotError(name +
                      " exists and is kept: give --force to replace it or -o to name another file");
    }
    throw PlotError("cannot create " + name + ": " + std::strerror(errno));
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ::unlink(file.c_str());
      throw PlotError("cannot write " + name + ": " + std::strerror(error));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(file.c_str());
    throw PlotError("cannot write " + name + ": " + std::strerror(error));
  }
}

}  // namespace twinplot
