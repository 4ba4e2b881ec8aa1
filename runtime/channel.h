// A buffered output channel: an output file created new in a folder, standard output, or a
// string (for in-process drivers). Records are whole lines; a failed write is the fatal error
// "write: can't write file", after which the file keeps every complete record written before.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/record_format.h"

namespace runtime {

class Channel {
 public:
  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();  // flushes and closes quietly (an error is already on its way out)

  // Standard output (fd 1) or any descriptor the channel does not own.
  static void attach(Channel& channel, int fd, std::string where);
  // Writes go to *sink (in-process drivers).
  static void capture(Channel& channel, std::string* sink, std::string where);

  // Creates "name" new in dir_fd (AT_FDCWD: the current folder), never through an existing
  // file, folder or symbolic link: "open: 'new' file exists" if the name exists. Opening the
  // name that is open already does nothing; another name closes the open file first.
  void open_new(std::string_view name, int dir_fd = AT_FDCWD);
  bool is_open() const { return fd_ >= 0 || sink_ != nullptr; }
  const std::string& name() const { return name_; }

  // A list-directed record: one blank, the text, a line end.
  void say(std::string_view text);
  // A formatted record.
  void write(const Format& format, std::span<const double> values);
  void write(const Format& format, std::initializer_list<double> values) {
    write(format, std::span<const double>(values.begin(), values.size()));
  }
  void write(const Format& format) { write(format, std::span<const double>()); }

  // Whole records made elsewhere, in one piece: data[0, size) ends with a line end.
  void write_records(const char* data, std::size_t size);

  // Hands the buffered records to the system; throws FatalError on failure. Once a stop signal
  // has arrived, a write that the signal broke off, or a reader that takes nothing for a second,
  // ends the writing of this channel: its file is cut after the last whole record, and
  // Interrupted is thrown (the channel writes nothing more until it is opened again).
  void flush();
  // Flushes and closes; throws FatalError on failure. A closed channel can be opened again.
  void close();
  // Flushes and closes, ignoring failures (the unwinding path).
  void close_quietly() noexcept;

  // 256 KiB: measured a few per cent faster than 64 KiB on the grain loop's files.
  static constexpr std::size_t kBufferSize = 1 << 18;

 private:
  char* make_room(std::size_t n);
  void put_out(const char* data, std::size_t size);
  void keep_whole_records(const char* data, std::size_t written);
  [[noreturn]] void fail_write(const char* data, std::size_t written);
  [[noreturn]] void stop_writing(const char* data, std::size_t written);

  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
  bool owns_fd_ = false;
  bool failed_ = false;
  std::string* sink_ = nullptr;
  std::string name_;
  std::string where_;
};

}  // namespace runtime
