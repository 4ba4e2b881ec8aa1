// What every fuzz target shares: a check that aborts (the fuzzer's finding), the fatal texts
// a bad answer may give, and a private working folder for the files a program creates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/console.h"
#include "runtime/plot_error.h"

namespace fuzz {

// A broken promise: report it and abort, so that libFuzzer keeps the input and ctest fails.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The only ways a malformed answer or the end of the input may end a read.
inline bool is_answer_error(std::string_view what) {
  return what == "list in: end of file" || what == "invalid number: incomprehensible list input" ||
         what == "invalid integer: read unexpected character" ||
         what == "exponent field: incomprehensible list input";
}

// The lines of a text (the last one without its line end, if it has none).
std::vector<std::string> split_lines(std::string_view text);

// The error output of run_in_process after a fatal error: the notes on the answers (a carriage
// return, refused or misread answers), then three lines, the first one a permitted text, the second
// naming standard input or a file, the third the direction, and for an answer error a fourth naming
// the answer.
void require_fatal_report(std::string_view err, std::string_view program,
                          bool (*permitted)(std::string_view what));

// The error output of a normal end: nothing but notes on the answers.
void require_quiet_end(std::string_view err, std::string_view program);

// Every record of a file is a whole line of exactly `width` characters; returns their count.
std::size_t require_records(const std::string& name, std::size_t width);

bool file_exists(const std::string& name);

// One input of an answer target: its bytes as the program's standard input, the body run as
// runtime::run_in_process runs a program, in the working folder of InWorkFolder.
struct AnswerRun {
  int status = 0;
  std::string out, err;
};
AnswerRun run_answers(std::string_view program, const std::uint8_t* data, std::size_t size,
                      const std::function<void(runtime::Console&)>& body);

// How an answer target's run may end: normally and quietly, or at a fatal error that
// `permitted` allows (a bad answer or the end of the input), reported whole, before the
// computation began (`computed` false; `computes` says what that part is).
void require_answer_end(const AnswerRun& run, std::string_view program,
                        bool (*permitted)(std::string_view what), bool computed,
                        std::string_view computes);

// The working folder of the program targets: a fresh folder of the fuzzer's own under $TMPDIR
// (or /tmp), made by LLVMFuzzerInitialize, in which each input runs. It is removed at exit and,
// by a watchdog process that waits for the fuzzer to end however it ends, also when the fuzzer
// is killed or crashes. Since an artifact (crash-..., timeout-...) is written while an input
// runs in the folder, libFuzzer's artifact paths are made absolute here, the folder the fuzzer
// was started in being the default.
void initialize_work_folder(int* argc, char*** argv);

// The run of one input: the working folder is the current folder during its life; at its end
// the folder is emptied and the folder the fuzzer was started in is current again, so that the
// fuzzer and the replay read their inputs by the paths they were given.
class InWorkFolder {
 public:
  InWorkFolder();
  ~InWorkFolder();
  InWorkFolder(const InWorkFolder&) = delete;
  InWorkFolder& operator=(const InWorkFolder&) = delete;

 private:
  int started_in_ = -1;
};

// One input of a target that reads a result file: its first byte picks the kind of file (its
// low seven bits, so the kind is never negative), the rest is the file's text; read(kind, text)
// runs in the work folder, and a reading error (runtime::PlotError) must name its file.
template <class Read>
void read_result_file(const std::uint8_t* data, std::size_t size, Read&& read) {
  if (size == 0) return;
  const InWorkFolder folder;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    read(static_cast<char>(data[0] & 0x7f), text);
  } catch (const runtime::PlotError& error) {
    require(std::string(error.what()).find(':') != std::string::npos,
            "a reading error names its file");
  }
}

}  // namespace fuzz
