// The fuzz targets' shared checks and their working folder.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzz {

namespace fs = std::filesystem;

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void require_fatal_report(std::string_view err, bool (*permitted)(std::string_view what)) {
  require(!err.empty() && err.back() == '\n', "the error report ends with a line end");
  const std::vector<std::string> lines = split_lines(err);
  require(lines.size() == 3, "a fatal error is reported in three lines");
  require(permitted(lines[0]), "the fatal error is one of the permitted texts");
  require(lines[1] == "apparent state: standard input" ||
              lines[1].rfind("apparent state: file ", 0) == 0,
          "the second line names the console or a file");
  require(lines[2] == "lately reading" || lines[2] == "lately writing",
          "the third line gives the direction");
}

std::size_t require_records(const std::string& name, std::size_t width) {
  std::ifstream in(name, std::ios::binary);
  require(static_cast<bool>(in), "an output file that should exist does");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  require(content.empty() || content.back() == '\n', "the last record of a file is complete");
  const std::vector<std::string> lines = split_lines(content);
  for (const std::string& line : lines) require(line.size() == width, "a record has its width");
  return lines.size();
}

bool file_exists(const std::string& name) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(name, ignored));
}

namespace {
std::string work_folder;
}

void enter_work_folder() {
  if (!work_folder.empty()) return;
  char pattern[] = "/tmp/twin_fuzz_XXXXXX";
  const char* made = mkdtemp(pattern);
  require(made != nullptr, "a working folder can be made");
  work_folder = made;
  require(chdir(made) == 0, "the working folder can be entered");
  // The folder goes when the fuzzer or the replay ends normally.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(work_folder, ignored);
  });
}

void clear_work_folder() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(work_folder, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

}  // namespace fuzz
