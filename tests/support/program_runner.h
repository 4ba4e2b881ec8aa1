// Runs a built program in a folder with a given standard input, for end-to-end tests:
// the console output, the error output and the exit status come back as they were.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/twin_e2e_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How a program is started besides its input and folder.
struct RunOptions {
  // RLIMIT_FSIZE of the program in bytes (the shell's ulimit -f); the program itself must
  // turn the signal that the limit raises into a failed write.
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // RLIMIT_STACK and RLIMIT_AS in bytes (ulimit -s, ulimit -v). A stack limit far above the
  // memory makes every new thread's stack (sized from the limit) fail to map: no thread starts.
  rlim_t stackLimit = RLIM_INFINITY;
  rlim_t addressSpaceLimit = RLIM_INFINITY;
  // Standard output a pipe that the test reads (RunningProgram::stdoutPipe) and may close.
  bool stdoutPipe = false;
  // That pipe already full when the program starts: its first write blocks until the test reads.
  bool stdoutPipeFull = false;
  // Standard input a pipe that the test holds open (RunningProgram::stdinPipe) and writes to
  // or not; the input text is then ignored.
  bool stdinPipe = false;
  // Set in the program's environment ("NAME=value").
  std::vector<std::string> environment;
  // The program's arguments after its name.
  std::vector<std::string> arguments;
};

// A program started by start_program and not yet waited for.
struct RunningProgram {
  pid_t pid = -1;
  int stdoutPipe = -1;  // the read end when RunOptions::stdoutPipe, else -1
  int stdinPipe = -1;   // the write end when RunOptions::stdinPipe, else -1
  fs::path io;          // the folder of its standard input, output and error files
};

// Fills a pipe through its write end until it holds no more.
inline void fill_pipe(int writeEnd) {
  const int flags = fcntl(writeEnd, F_GETFL);
  fcntl(writeEnd, F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(writeEnd, block.data(), block.size()) > 0) {
  }
  fcntl(writeEnd, F_SETFL, flags);  // the flag belongs to the pipe the program gets
}

// Starts exe in dir with input on standard input. Standard input and error (and standard
// output unless it is a pipe) are files beside the folder, so nothing can block on them. The
// program starts with the default action for SIGINT, SIGTERM and SIGHUP, none of them blocked,
// whatever the test runner was started with.
inline RunningProgram start_program(const std::string& exe, const std::string& input,
                                    const fs::path& dir, const RunOptions& options = {}) {
  RunningProgram running;
  running.io = dir.parent_path() / (dir.filename().string() + ".io");
  fs::create_directories(running.io);
  write_file(running.io / "stdin", input);
  int pipeEnds[2] = {-1, -1};
  int inputEnds[2] = {-1, -1};
  if ((options.stdoutPipe || options.stdoutPipeFull) && pipe2(pipeEnds, O_CLOEXEC) != 0) {
    return running;
  }
  if (options.stdinPipe && pipe2(inputEnds, O_CLOEXEC) != 0) return running;
  if (options.stdoutPipeFull) fill_pipe(pipeEnds[1]);
  running.pid = fork();
  if (running.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in =
        options.stdinPipe ? inputEnds[0] : open((running.io / "stdin").c_str(), O_RDONLY);
    const int out = pipeEnds[1] >= 0
                        ? pipeEnds[1]
                        : open((running.io / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open((running.io / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (pipeEnds[0] >= 0) close(pipeEnds[0]);
    if (inputEnds[1] >= 0) close(inputEnds[1]);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    for (const std::string& setting : options.environment) putenv(strdup(setting.c_str()));
    for (const auto& [resource, value] : {std::pair{RLIMIT_FSIZE, options.fileSizeLimit},
                                          std::pair{RLIMIT_STACK, options.stackLimit},
                                          std::pair{RLIMIT_AS, options.addressSpaceLimit}}) {
      if (value == RLIM_INFINITY) continue;
      const rlimit limit{value, value};
      if (setrlimit(resource, &limit) != 0) _exit(125);
    }
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& argument : options.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  if (pipeEnds[1] >= 0) {
    close(pipeEnds[1]);
    running.stdoutPipe = pipeEnds[0];
  }
  if (inputEnds[0] >= 0) {
    close(inputEnds[0]);
    running.stdinPipe = inputEnds[1];
  }
  return running;
}

// Reads the pipe of a running program up to and including its first line end.
inline std::string read_first_line(const RunningProgram& running) {
  std::string line;
  char c;
  while (read(running.stdoutPipe, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  return line;
}

// Closes the test's end of the standard-output pipe: the program's next write fails.
inline void close_stdout_pipe(RunningProgram& running) {
  if (running.stdoutPipe >= 0) close(running.stdoutPipe);
  running.stdoutPipe = -1;
}

// Waits for the program; after timeoutSeconds it is killed (status 128 + SIGKILL), so that a
// hang fails the test instead of stopping the suite. Standard output is empty if it was a pipe.
inline RunResult finish_program(RunningProgram& running, int timeoutSeconds = 120) {
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int raw = 0;
  bool ended = false;
  while (running.pid > 0 && !ended) {
    const pid_t done = waitpid(running.pid, &raw, WNOHANG);
    if (done == running.pid) {
      ended = true;
    } else if (done < 0 && errno != EINTR) {
      break;  // not our child any more: status -1
    } else if (std::chrono::steady_clock::now() > deadline) {
      kill(running.pid, SIGKILL);
      ended = waitpid(running.pid, &raw, 0) == running.pid;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  close_stdout_pipe(running);
  if (running.stdinPipe >= 0) close(running.stdinPipe);
  running.stdinPipe = -1;
  if (ended) result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = read_file(running.io / "stdout");
  result.err = read_file(running.io / "stderr");
  std::error_code ignored;
  fs::remove_all(running.io, ignored);
  return result;
}

// Runs exe in dir with input on standard input, standard output and error into files.
inline RunResult run_program(const std::string& exe, const std::string& input, const fs::path& dir,
                             const RunOptions& options = {}) {
  RunningProgram running = start_program(exe, input, dir, options);
  return finish_program(running);
}

// Answers one per line from a blank-separated list: "1 0 Y" is "1\n0\nY\n".
inline std::string answer_lines(const std::string& words) {
  std::string text;
  for (char c : words) text += c == ' ' ? '\n' : c;
  return text + "\n";
}

// The names in dir, sorted.
inline std::vector<std::string> list_files(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
