// Raw-output baseline of the whole-run benchmark: the lines a run writes, of the same lengths,
// to the same number of files, grain by grain, with no formatting at all: each
// line is a copy of a fixed text into a 64 KiB buffer per file, written a buffer at a time.
//
// raw_output ROUNDS LINES:LENGTH [LINES:LENGTH ...]
// creates RAW-01.TXT, RAW-02.TXT, ... (one per pair) in the current folder, and writes LINES
// lines of LENGTH characters plus a line end to each, LINES / ROUNDS of them per round, the
// files in argument order within a round (texpole's rounds are its grains).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

struct RawFile {
  int fd = -1;
  std::size_t perRound = 0;
  std::string line;
  std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kBufferSize);
  std::size_t used = 0;

  void flush() {
    std::size_t written = 0;
    while (written < used) {
      const ssize_t n = ::write(fd, buffer.get() + written, used - written);
      if (n <= 0) {
        std::perror("raw_output: write");
        std::exit(1);
      }
      written += static_cast<std::size_t>(n);
    }
    used = 0;
  }
  void put() {
    if (used + line.size() > kBufferSize) flush();
    std::memcpy(buffer.get() + used, line.data(), line.size());
    used += line.size();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: raw_output ROUNDS LINES:LENGTH [LINES:LENGTH ...]\n");
    return 2;
  }
  const long rounds = std::strtol(argv[1], nullptr, 10);
  std::vector<RawFile> files(static_cast<std::size_t>(argc - 2));
  for (int i = 2; i < argc; ++i) {
    RawFile& file = files[static_cast<std::size_t>(i - 2)];
    long lines = 0, length = 0;
    if (std::sscanf(argv[i], "%ld:%ld", &lines, &length) != 2 || rounds <= 0 ||
        lines % rounds != 0) {
      std::fprintf(stderr, "raw_output: bad file %s for %ld rounds\n", argv[i], rounds);
      return 2;
    }
    file.perRound = static_cast<std::size_t>(lines / rounds);
    file.line.assign(static_cast<std::size_t>(length), '7');
    file.line += '\n';
    char name[32];
    std::snprintf(name, sizeof name, "RAW-%02d.TXT", i - 1);
    file.fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (file.fd < 0) {
      std::perror(name);
      return 1;
    }
  }
  for (long r = 0; r < rounds; ++r) {
    for (RawFile& file : files) {
      for (std::size_t k = 0; k < file.perRound; ++k) file.put();
    }
  }
  for (RawFile& file : files) {
    file.flush();
    ::close(file.fd);
  }
  return 0;
}
