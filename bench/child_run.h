// One run of a program for the benchmarks: started in a folder, standard input from a file and
// standard output and error to files, timed from fork to reaping, with the rusage the kernel
// keeps of the child. The child ends with status 126 when the folder or a file cannot be
// opened, 127 when the program cannot be run.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  std::string failure;  // "fork failed" or "waitpid failed"; empty when the child was reaped
  int status = 0;       // as waitpid gives it
  double seconds = 0.0;
  struct rusage usage {};
};

inline ChildRun run_child(const std::vector<std::string>& command, const std::filesystem::path& dir,
                          const std::filesystem::path& in, const std::filesystem::path& out,
                          const std::filesystem::path& err) {
  ChildRun run;
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    run.failure = "fork failed";
    return run;
  }
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int i = open(in.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0) _exit(126);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (wait4(pid, &run.status, 0, &run.usage) != pid) run.failure = "waitpid failed";
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

// Whether the child ended by itself with status 0.
inline bool succeeded(const ChildRun& run) {
  return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

// The first line of a file (the child's first word of error), empty when there is none.
inline std::string first_line(const std::filesystem::path& file) {
  std::ifstream text(file);
  std::string line;
  std::getline(text, line);
  return line;
}

}  // namespace bench
