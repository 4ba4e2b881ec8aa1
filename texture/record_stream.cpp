// The streaming reader. A block is cut after the last '\n' that fits; the rest of the line
// goes to the start of the next block, and a line longer than a block makes its block longer.
#include "texture/record_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace texture {

namespace {

bool from_chars_whole(const char* begin, const char* end, double& value) {
  const auto [stop, error] = std::from_chars(begin, end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

int picture_threads(int asked) {
  return asked > 0 ? asked : runtime::default_threads(runtime::kDefaultThreadCap);
}

bool parse_number(const char* begin, const char* end, double& value) {
  // Both the whole number of the digits (below 10^15 < 2^53) and the power of ten (up to
  // 10^22) are exact doubles, so their quotient is the decimal correctly rounded, as
  // from_chars rounds it.
  const char* at = begin;
  if (parse_plain_number(
          at, end, [](char) { return false; }, value))
    return true;
  return from_chars_whole(begin, end, value);
}

std::size_t line_count(const LineBlock& block) {
  // Eight bytes at a time: a byte of x = word ^ "\n\n..." is 0 exactly where the word holds
  // '\n', and ~(((x & 0x7f..) + 0x7f..) | x) has the top bit of exactly those bytes set; the
  // bytes of 0 or 1 are summed by one multiplication.
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  constexpr std::uint64_t kBreaks = 0x0a0a0a0a0a0a0a0aULL;
  const std::string_view text = block.text;
  std::size_t breaks = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t x = word ^ kBreaks;
    const std::uint64_t marks = (~(((x & kLow7) + kLow7) | x) & ~kLow7) >> 7;  // 1 a break
    breaks += static_cast<std::size_t>((marks * 0x0101010101010101ULL) >> 56);
  }
  for (; at < text.size(); ++at) breaks += text[at] == '\n' ? 1 : 0;
  return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

BlockReader::BlockReader(const std::filesystem::path& file, std::string shown,
                         std::size_t blockBytes)
    : shown_(std::move(shown)), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {
  file_ = std::fopen(file.c_str(), "rb");
  if (file_ == nullptr) {
    throw runtime::PlotError("cannot read " + shown_ + ": " + std::strerror(errno));
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

BlockReader::~BlockReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool BlockReader::next(std::string& buffer, std::size_t& size) {
  if (end_ && carry_.empty()) return false;
  if (buffer.size() < blockBytes_ + carry_.size()) buffer.resize(blockBytes_ + carry_.size());
  std::memcpy(buffer.data(), carry_.data(), carry_.size());
  size = carry_.size();
  carry_.clear();
  while (!end_) {
    const std::size_t got = std::fread(buffer.data() + size, 1, buffer.size() - size, file_);
    if (got == 0) {
      if (std::ferror(file_))
        throw runtime::PlotError("cannot read " + shown_ + ": " + std::strerror(errno));
      end_ = true;
      break;
    }
    const std::size_t before = size;
    size += got;
    const void* lastBreak = nullptr;
    for (std::size_t k = size; k > before; --k) {
      if (buffer[k - 1] == '\n') {
        lastBreak = &buffer[k - 1];
        break;
      }
    }
    if (lastBreak == nullptr) {
      // No line ends in what was read: a line longer than the block so far.
      if (size == buffer.size()) buffer.resize(buffer.size() * 2);
      continue;
    }
    const std::size_t cut =
        static_cast<std::size_t>(static_cast<const char*>(lastBreak) - buffer.data()) + 1;
    carry_.assign(buffer.data() + cut, size - cut);
    size = cut;
    return true;
  }
  return size > 0;
}

FileBlocks::FileBlocks(const std::filesystem::path& file, std::string shown, std::size_t blockBytes)
    : shown_(std::move(shown)), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw runtime::PlotError("cannot read " + shown_ + ": " + std::strerror(errno));
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return;
  fileBytes_ = static_cast<std::size_t>(status.st_size);
  positional_ = true;
}

FileBlocks::~FileBlocks() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileBlocks::block_count() const {
  return positional_ ? (fileBytes_ + blockBytes_ - 1) / blockBytes_ : 0;
}

std::size_t FileBlocks::read_at(char* into, std::size_t bytes, std::size_t offset) const {
  std::size_t got = 0;
  while (got < bytes) {
    const ssize_t n = ::pread(fd_, into + got, bytes - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw runtime::PlotError("cannot read " + shown_ + ": " + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void FileBlocks::read(std::size_t k, std::string& buffer, std::size_t& begin,
                      std::size_t& size) const {
  // The bytes from the one before the block (to tell whether a line starts at the block's
  // first byte) past its end, to the end of the line that runs over it.
  const std::size_t first = k * blockBytes_;
  const std::size_t last = std::min(first + blockBytes_, fileBytes_);  // lines start before it
  const std::size_t from = first == 0 ? 0 : first - 1;
  constexpr std::size_t kOverrun = 4096;
  std::size_t want = std::min(last + kOverrun, fileBytes_) - from;
  if (buffer.size() < want) buffer.resize(want);
  std::size_t have = read_at(buffer.data(), want, from);
  // The first line of the block starts after the first '\n' from byte first - 1 on, if that
  // is before byte last.
  begin = 0;
  if (first > 0) {
    const void* lineEnd = std::memchr(buffer.data(), '\n', std::min(have, last - 1 - from));
    if (lineEnd == nullptr) {  // no line starts in the block
      size = 0;
      return;
    }
    begin = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - buffer.data()) + 1;
  }
  // The block ends after the first '\n' from byte last - 1 on, or at the end of the file.
  std::size_t search = last - 1 - from;
  for (;;) {
    const void* lineEnd =
        search < have ? std::memchr(buffer.data() + search, '\n', have - search) : nullptr;
    if (lineEnd != nullptr) {
      size =
          static_cast<std::size_t>(static_cast<const char*>(lineEnd) - buffer.data()) + 1 - begin;
      return;
    }
    if (from + have >= fileBytes_ || have < want) {
      size = have - begin;
      return;
    }
    search = have;
    want = std::min(have * 2, fileBytes_ - from);
    if (buffer.size() < want) buffer.resize(want);
    have += read_at(buffer.data() + have, want - have, from + have);
  }
}

std::size_t FileBlocks::lines_before(std::size_t k) const {
  std::string buffer;
  std::size_t lines = 0;
  for (std::size_t j = 0; j < k; ++j) {
    std::size_t begin = 0;
    std::size_t size = 0;
    read(j, buffer, begin, size);
    lines += line_count(LineBlock{std::string_view(buffer.data() + begin, size)});
  }
  return lines;
}

std::size_t count_lines(const std::filesystem::path& file, const std::string& shown, int threads) {
  std::size_t lines = 0;
  stream_lines<std::size_t>(
      file, shown, threads,
      [](const LineBlock& block, std::size_t& blockLines) { blockLines = line_count(block); },
      [&lines](std::size_t& blockLines) { lines += blockLines; });
  return lines;
}

void throw_line_fault(const std::string& shown, std::size_t linesBefore, const LineFault& fault) {
  throw runtime::PlotError(shown + ":" + std::to_string(linesBefore + fault.lineInBlock) + ": " +
                           fault.why);
}

}  // namespace texture
