// The ways out: normal end, fatal error with its three lines and the line that names the
// answer, the stop signals.
#include "runtime/program.h"

#include <gtest/gtest.h>

#include <csignal>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {
namespace {

TEST(Program, NormalEndFlushesTheConsole) {
  std::string out, err;
  Console console("", &out);
  EXPECT_EQ(run_in_process(
                "texpole", console, [](Console& c) { c.say("done"); }, &err),
            0);
  EXPECT_EQ(out, " done\n");
  EXPECT_EQ(err, "");
}

TEST(Program, FatalErrorOfAnAnswerHasFourLinesAndStatusTwo) {
  std::string out, err;
  Console console("1.5\n", &out);
  const int status = run_in_process(
      "texpole", console,
      [](Console& c) {
        c.say("  PLEASE INPUT THE NUMBER OF GRAINS");
        c.read_integer("number of grains");
      },
      &err);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "   PLEASE INPUT THE NUMBER OF GRAINS\n");
  EXPECT_EQ(err,
            "invalid integer: read unexpected character\n"
            "apparent state: standard input\n"
            "lately reading\n"
            "texpole: answer on line 1 (number of grains): '1.5' is not an integer\n");
}

// SIGINT is the program's interrupt; SIGTERM and SIGHUP end the process by the signal, which
// run_program raises again once the files are closed.
struct StopCase {
  int signal;
  int status;
  const char* err;
};

class ProgramStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ProgramStop, AStopSignalAtAPromptEndsTheProgram) {
  const StopCase& c = GetParam();
  std::string out, err;
  Console console("5\n", &out);
  const int status = run_in_process(
      "texpole", console,
      [&](Console& in) {
        install_signal_handlers();
        std::raise(c.signal);
        in.read_integer("number of grains");
      },
      &err);
  clear_interrupt();
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStop,
                         ::testing::Values(StopCase{SIGINT, 1, "Interrupt\n"},
                                           StopCase{SIGTERM, 128 + SIGTERM, ""},
                                           StopCase{SIGHUP, 128 + SIGHUP, ""}));

}  // namespace
}  // namespace runtime
