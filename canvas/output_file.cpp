// Outputs under temporary names: each file is created new (O_EXCL) beside its final name, written
// and closed, and renamed into place only when every output is complete. Without --force the
// rename is renameat2(RENAME_NOREPLACE), so "exists" and "put in place" are one step and no other
// process can slip a file in between; with --force it is rename(2), which replaces the name
// itself, a symbolic link included.
#include "canvas/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "runtime/plot_error.h"

namespace canvas {

namespace {

// The picture is named with -o, the other outputs by their own options.
[[noreturn]] void exists_error(const std::filesystem::path& name, bool picture) {
  throw runtime::PlotError(runtime::display_name(name) +
                           " exists and is kept: give --force to replace it or " +
                           (picture ? "-o to name another file" : "name another file"));
}

std::string reason(int error) {
  return std::strerror(error);
}

// A temporary file beside name: ".NAME.twinplot-XXXXXX" in name's folder, created new.
struct Staged {
  std::filesystem::path temporary;
  std::filesystem::path name;
  bool placed = false;
  bool replaced = false;  // the name existed before it was placed
};

std::filesystem::path temporary_name(const std::filesystem::path& name, std::mt19937_64& draw) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kLetters[draw() % (sizeof kLetters - 1)];
  return name.parent_path() /
         ("." + name.filename().string() + std::string(kTemporaryMark) + suffix);
}

// Writes text to a new temporary file beside name; throws runtime::PlotError naming name on
// failure, with the temporary file removed.
std::filesystem::path write_temporary(const OutputFile& output, std::mt19937_64& draw) {
  const std::string shown = runtime::display_name(output.name);
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = temporary_name(output.name, draw);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) {
      throw runtime::PlotError("cannot create " + shown + ": " + reason(errno));
    }
  }
  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw runtime::PlotError("cannot write " + shown + ": " + reason(error));
  };
  std::size_t written = 0;
  while (written < output.text.size()) {
    const ssize_t n = ::write(fd, output.text.data() + written, output.text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw runtime::PlotError("cannot write " + shown + ": " + reason(error));
  }
  return temporary;
}

// The stop signals are held while the files are written and put in place, so that none of them
// can leave a temporary file; they take effect when the outputs are done.
class HeldStopSignals {
 public:
  HeldStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
    sigprocmask(SIG_BLOCK, &stops, &previous_);
  }
  ~HeldStopSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

void check_output_names(const std::vector<std::filesystem::path>& names, bool replace) {
  for (const std::filesystem::path& name : names) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) continue;  // not there: created new
    if (!replace) exists_error(name, &name == &names.front());
    if (S_ISDIR(status.st_mode)) {
      throw runtime::PlotError("cannot replace " + runtime::display_name(name) +
                               ": it is a folder");
    }
  }
}

void write_output_files(const std::vector<OutputFile>& outputs, bool replace) {
  std::vector<std::filesystem::path> names;
  for (const OutputFile& output : outputs) names.push_back(output.name);
  check_output_names(names, replace);

  // A file-size limit makes a write fail (EFBIG) instead of killing the program, so that the
  // temporary file is removed and the failure named.
  ::signal(SIGXFSZ, SIG_IGN);
  const HeldStopSignals held;
  std::mt19937_64 draw(std::random_device{}());
  std::vector<Staged> staged;
  const auto undo = [&staged] {
    for (const Staged& file : staged) {
      // A new output already in place goes again; a replaced one cannot come back.
      if (!file.placed) ::unlink(file.temporary.c_str());
      if (file.placed && !file.replaced) ::unlink(file.name.c_str());
    }
  };
  try {
    for (const OutputFile& output : outputs) {
      staged.push_back({write_temporary(output, draw), output.name});
    }
    for (Staged& file : staged) {
      struct stat status {};
      file.replaced = ::lstat(file.name.c_str(), &status) == 0;
      int done = replace ? ::rename(file.temporary.c_str(), file.name.c_str())
                         : ::renameat2(AT_FDCWD, file.temporary.c_str(), AT_FDCWD,
                                       file.name.c_str(), RENAME_NOREPLACE);
      if (done != 0 && !replace && errno == EINVAL) {
        // A file system without RENAME_NOREPLACE: a hard link is created new as well.
        done = ::link(file.temporary.c_str(), file.name.c_str());
        if (done == 0) ::unlink(file.temporary.c_str());
      }
      if (done != 0) {
        const int error = errno;
        if (error == EEXIST) exists_error(file.name, &file == &staged.front());
        throw runtime::PlotError("cannot write " + runtime::display_name(file.name) + ": " +
                                 reason(error));
      }
      file.placed = true;
    }
  } catch (...) {
    undo();
    throw;
  }
}

}  // namespace canvas
