// Where `texpole --grains` reads its bytes from: a file (a FIFO or a device too), read with the
// stop signals heard, or a text in memory (tests, fuzzing).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace maps {

class ListSource {
 public:
  virtual ~ListSource() = default;
  // Up to room bytes into `into`; 0 only at the end.
  virtual std::size_t read(char* into, std::size_t room) = 0;
};

// A file opened by path. Opening and every read wait with the stop signals let in, so SIGINT,
// SIGTERM or SIGHUP while a FIFO waits for its writer, or between two reads, throws
// runtime::Interrupted as at a prompt. A file that cannot be opened or read, or a folder,
// throws runtime::InputFileError naming the path.
class FileSource : public ListSource {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::size_t read(char* into, std::size_t room) override;

 private:
  std::string path_;
  int fd_ = -1;
};

// A text handed out in pieces of at most `piece` bytes.
class TextSource : public ListSource {
 public:
  explicit TextSource(std::string_view text, std::size_t piece = static_cast<std::size_t>(-1))
      : text_(text), piece_(piece) {}
  std::size_t read(char* into, std::size_t room) override;

 private:
  std::string_view text_;
  std::size_t piece_;
};

}  // namespace maps
