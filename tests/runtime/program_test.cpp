// The three ways out: normal end, fatal error with its three lines, interrupt.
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
                console, [](Console& c) { c.say("done"); }, &err),
            0);
  EXPECT_EQ(out, " done\n");
  EXPECT_EQ(err, "");
}

TEST(Program, FatalErrorHasThreeLinesAndStatusTwo) {
  std::string out, err;
  Console console("1.5\n", &out);
  const int status = run_in_process(
      console,
      [](Console& c) {
        c.say("  PLEASE INPUT THE NUMBER OF GRAINS");
        c.read_integer();
      },
      &err);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "   PLEASE INPUT THE NUMBER OF GRAINS\n");
  EXPECT_EQ(err,
            "invalid integer: read unexpected character\n"
            "apparent state: standard input\n"
            "lately reading\n");
}

TEST(Program, InterruptHasStatusOne) {
  std::string out, err;
  Console console("5\n", &out);
  const int status = run_in_process(
      console,
      [](Console& c) {
        install_signal_handlers();
        std::raise(SIGINT);
        c.read_integer();
      },
      &err);
  clear_interrupt();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "Interrupt\n");
}

}  // namespace
}  // namespace runtime
