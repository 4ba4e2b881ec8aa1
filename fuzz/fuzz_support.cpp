// The fuzz targets' shared checks and their working folder.
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/program.h"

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

namespace {

// A note on the answers: a line that ends in a carriage return, or an answer the dialogue
// refused or read from the start of a longer word, "<program>: line N ...".
bool is_answer_note(std::string_view line, std::string_view program) {
  const std::string start = std::string(program) + ": line ";
  if (line.rfind(start, 0) != 0) return false;
  return line.ends_with(" ends in a carriage return (Windows line ends?)") ||
         line.find(" is read as ") != std::string_view::npos ||
         line.find(" and the input ends there") != std::string_view::npos ||
         line.find(" was read as ") != std::string_view::npos;
}

}  // namespace

void require_fatal_report(std::string_view err, std::string_view program,
                          bool (*permitted)(std::string_view what)) {
  require(!err.empty() && err.back() == '\n', "the error report ends with a line end");
  std::vector<std::string> lines = split_lines(err);
  while (!lines.empty() && is_answer_note(lines[0], program)) lines.erase(lines.begin());
  require(lines.size() == 3 || lines.size() == 4, "a fatal error is reported in three lines");
  require(permitted(lines[0]), "the fatal error is one of the permitted texts");
  require(lines[1] == "apparent state: standard input" ||
              lines[1].rfind("apparent state: file ", 0) == 0,
          "the second line names the console or a file");
  require(lines[2] == "lately reading" || lines[2] == "lately writing",
          "the third line gives the direction");
  const bool answer = lines[1] == "apparent state: standard input" && is_answer_error(lines[0]);
  require(lines.size() == (answer ? 4u : 3u), "an answer error, and only one, has a fourth line");
  if (answer) {
    require(lines[3].rfind(std::string(program) + ": answer ", 0) == 0,
            "the fourth line names the answer");
  }
}

void require_quiet_end(std::string_view err, std::string_view program) {
  for (const std::string& line : split_lines(err)) {
    require(is_answer_note(line, program),
            "a normal end writes nothing on standard error but notes on the answers");
  }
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

void remove_work_folder() {
  std::error_code ignored;
  fs::remove_all(work_folder, ignored);
}

std::string temporary_pattern() {
  const char* tmp = std::getenv("TMPDIR");
  return (tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp")) +
         "/twin_fuzz_XXXXXX";
}

// The folder is made by a watchdog child, which sends its name back and then waits for the end
// of a socket whose only other holder is the fuzzer (close-on-exec, so no program the fuzzer
// starts holds it), and removes the folder: no moment exists in which the folder is there and
// nobody is left to remove it. The watchdog ignores the stop signals, which a terminal sends to
// the whole process group, so as to outlive the fuzzer.
std::string make_watched_folder() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_IGN);
    close(ends[0]);
    const int nothing = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(nothing, fd);  // holds no test runner's output open
    std::string pattern = temporary_pattern();
    const bool made = mkdtemp(pattern.data()) != nullptr;
    const std::string reply = (made ? pattern : std::string()) + "\n";
    // MSG_NOSIGNAL: a fuzzer killed before the reply must not take the watchdog with it by
    // SIGPIPE, which would leave the folder behind.
    if (send(ends[1], reply.data(), reply.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(reply.size())) {
      // The fuzzer has gone already: the folder goes below.
    }
    char byte;
    while (read(ends[1], &byte, 1) < 0 && errno == EINTR) {
    }
    std::error_code ignored;
    if (made) fs::remove_all(pattern, ignored);
    _exit(0);
  }
  close(ends[1]);
  std::string name;
  char c;
  while (pid > 0 && read(ends[0], &c, 1) == 1 && c != '\n') name += c;
  if (pid <= 0) close(ends[0]);
  return name;  // ends[0] stays open in the fuzzer until it ends
}

void make_work_folder() {
  if (!work_folder.empty()) return;
  work_folder = make_watched_folder();
  if (work_folder.empty()) {  // no watchdog: the folder goes at a normal end only
    std::string pattern = temporary_pattern();
    require(mkdtemp(pattern.data()) != nullptr, "a working folder can be made");
    work_folder = pattern;
  }
  std::atexit(remove_work_folder);  // at once on a normal end
}

// libFuzzer's arguments with its artifact paths absolute; the replay skips flags.
void absolute_artifact_paths(int* argc, char*** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  const fs::path here = fs::current_path();
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.rfind(flag, 0) != 0) continue;
      prefixGiven = true;
      const fs::path value = arg.substr(flag.size());
      if (value.is_relative()) arg = flag + (here / value).string();
    }
    texts.push_back(arg);
  }
  if (!prefixGiven) texts.push_back("-artifact_prefix=" + (here / "").string());
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(texts.size());
  *argv = pointers.data();
}

}  // namespace

void initialize_work_folder(int* argc, char*** argv) {
  make_work_folder();
  absolute_artifact_paths(argc, argv);
}

InWorkFolder::InWorkFolder() {
  make_work_folder();
  started_in_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  require(started_in_ >= 0 && chdir(work_folder.c_str()) == 0, "the working folder can be entered");
}

InWorkFolder::~InWorkFolder() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(work_folder, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
  require(fchdir(started_in_) == 0, "the folder the fuzzer started in can be entered again");
  close(started_in_);
}

AnswerRun run_answers(std::string_view program, const std::uint8_t* data, std::size_t size,
                      const std::function<void(runtime::Console&)>& body) {
  AnswerRun run;
  runtime::Console console(std::string(reinterpret_cast<const char*>(data), size), &run.out);
  run.status = runtime::run_in_process(program, console, body, &run.err);
  return run;
}

void require_answer_end(const AnswerRun& run, std::string_view program,
                        bool (*permitted)(std::string_view what), bool computed,
                        std::string_view computes) {
  require(run.status == 0 || run.status == 2, "the program ends normally or with a fatal error");
  if (run.status == 2) {
    require_fatal_report(run.err, program, permitted);
    require(!computed, computes);
  } else {
    require_quiet_end(run.err, program);
  }
}

}  // namespace fuzz
