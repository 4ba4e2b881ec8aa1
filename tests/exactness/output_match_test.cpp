// Whole runs of texpole and strainsweep against the straightforward forms: every output file
// and the console, byte for byte, over textures, loadings, pole families and Euler outputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "strainsweep/dialogue.h"
#include "tests/exactness/straightforward_runs.h"
#include "tests/support/program_runner.h"
#include "texpole/dialogue.h"

namespace {

using test_support::answer_lines;
using test_support::list_files;
using test_support::read_file;
using test_support::run_program;
using test_support::TempDir;

// One run: what labels a failure, answers holds the replies in the order the dialogue reads them.
// A changed question order makes these strings wrong.
struct Case {
  const char* what;
  const char* answers;
};

// Tension, compression and stress tensors (general, the identity, hydrostatic), every texture
// choice, every pole family, both Euler outputs and none, tied rankings and NaN angles.
const Case kTexpoleCases[] = {
    {"random, tension, 110, full", "1 0 1 110 500 3 0.1 0.1 0.1 Y"},
    {"Copper, compression, 111, section", "2 4 10 2 111 400 2 0.2 0.1 Y"},
    {"uniaxial tensor, random, 100", "3 1 0 0 0 0 -1 Y 0 1 100 400 3 0.1 0.1 0.1 Y"},
    {"Cube unscattered: ties and NaN angles",
     "1 1 0 1 100 40 12 "
     "0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 Y"},
    {"general tensor, hot rolling, 110",
     "3 0.3 -0.2 0.5 1.1 0.7 -0.4 Y 7 20 1 110 300 4 "
     "0.05 0.05 0.05 0.05 Y"},
    {"identity tensor, Goss, 111", "3 1 0 0 1 0 1 Y 2 5 1 111 60 1 0.3 Y"},
    {"hydrostatic tensor, Cube, 110", "3 2 0 0 2 0 2 Y 1 10 1 110 50 1 0.2 Y"},
    {"cold rolling, compression, no Euler lines", "2 8 15 3 110 300 3 0.1 0.1 0.1 Y"},
    {"Brass, tension, 100, section", "1 3 10 2 100 300 2 0.2 0.1 Y"},
    {"multi-component, 111", "1 5 25 1 111 200 1 0.5 Y"},
    {"a-fibre, compression, section", "2 6 12 2 110 200 2 0.1 0.1 Y"},
    {"r-fibre, compression, 100", "2 10 5 1 100 200 2 0.1 0.1 Y"},
    {"tensile test, tensor, 111", "3 -0.5 0.2 0 0.8 0.1 0.3 Y 9 30 2 111 200 3 0.1 0.2 0.1 Y"},
    {"no grain", "1 0 1 110 0 1 0.1 Y"},
};

// Each case runs the real program in a folder of its own, then puts the same input through the
// dialogue in this process. That second pass yields both the expected console text and the
// settings for the straightforward run, so it has to come first. The dialogue code is thus shared
// by both sides; the comparison tests what follows it.
TEST(OutputMatch, TexpoleFilesAndConsole) {
  for (const Case& c : kTexpoleCases) {
    SCOPED_TRACE(c.what);
    const std::string input = answer_lines(c.answers);
    TempDir dir;
    const auto result = run_program(TEXPOLE_EXE, input, dir.path());
    ASSERT_EQ(result.status, 0) << result.err;

    std::string console_text;
    texpole::RunSettings settings;
    {
      runtime::Console console(input, &console_text);
      ASSERT_TRUE(texpole::run_dialogue(console, settings));
      // Flushed before console_text is compared, so that no buffered output is missing from it.
      console.out().flush();
    }
    std::map<std::string, std::string> files;
    std::string report;
    straightforward::texpole_run(settings, files, report);

    // The program prints its report after the dialogue, in one stream.
    EXPECT_EQ(result.out, console_text + report);
    std::vector<std::string> names;
    for (const auto& [name, text] : files) names.push_back(name);
    // The map yields its names sorted, and the listing must equal them in that order. A missing or
    // an extra file ends the test before any file is read.
    ASSERT_EQ(list_files(dir.path()), names);
    for (const auto& [name, text] : files) {
      const std::string written = read_file(dir / name);
      // A first differing line says more than two long texts.
      if (written != text) {
        // Counts the equal leading bytes. If one text is the beginning of the other, this stops at
        // the shorter length, where substr still gives an empty string and does not throw.
        std::size_t at = 0;
        while (at < written.size() && at < text.size() && written[at] == text[at]) ++at;
        const std::size_t line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
        ADD_FAILURE() << name << " differs at line " << line + 1 << ": written \""
                      << written.substr(at, 40) << "\", expected \"" << text.substr(at, 40) << "\"";
      }
    }
  }
}

const Case kStrainsweepCases[] = {
    {"Copper, tension", "1 4 20 1 300 3 Y 0.3 Y"},
    {"random, compression", "2 0 200 2 N 0.2 0.1 Y"},
    {"general tensor, a-fibre", "3 0.3 -0.2 0.5 1.1 0.7 -0.4 Y 6 10 1 100 2 Y 0.4 Y"},
    {"E orientation, twelve variants", "1 11 5 0.5 200 12 Y 1 Y"},
    {"Cube, one grain", "1 1 3 1 1 1 Y 1 Y"},
    {"identity tensor, Goss", "3 1 0 0 1 0 1 Y 2 4 1 100 3 Y 0.6 Y"},
};

// Unlike texpole's, this dialogue also opens the output file, so the pass in this process needs a
// folder to open it in. The rows come from the straightforward run; only the file's name is taken
// from that pass.
TEST(OutputMatch, StrainsweepRowsAndConsole) {
  for (const Case& c : kStrainsweepCases) {
    SCOPED_TRACE(c.what);
    const std::string input = answer_lines(c.answers);
    TempDir dir;
    const auto result = run_program(STRAINSWEEP_EXE, input, dir.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const auto names = list_files(dir.path());
    // An ASSERT, because names[0] is read below.
    ASSERT_EQ(names.size(), 1u);

    std::string console_text;
    strainsweep::RunSettings settings;
    // A second folder keeps the file opened here apart from the one the program wrote.
    TempDir scratch;
    {
      // Open for the whole dialogue, which gets the folder as a descriptor and not as a path.
      const int scratch_fd = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
      runtime::Console console(input, &console_text);
      runtime::Channel strain_file;
      ASSERT_TRUE(strainsweep::run_dialogue(console, settings, strain_file, scratch_fd));
      console.out().flush();
      strain_file.close();
      ::close(scratch_fd);
    }
    // Both dialogues must choose the same file name from the same answers.
    EXPECT_EQ(list_files(scratch.path()), names);
    std::string rows;
    straightforward::strainsweep_run(settings, rows);

    // No report is added here: the dialogue's text is the entire expected console output.
    EXPECT_EQ(result.out, console_text);
    EXPECT_EQ(read_file(dir / names[0]), rows);
  }
}

}  // namespace
