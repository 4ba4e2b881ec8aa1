// What every picture takes as texpole takes it: a byte-order mark, CR LF or lone CR line ends,
// blanks after the lines, a blank line at the end, no last line end, all drawn as the plain
// file is; and input without line ends (/dev/zero) a fault of its file and line, in bounded
// memory.
#include <gtest/gtest.h>

#include <random>

#include "fixture_files.h"
#include "orientation_fixtures.h"
#include "runtime/result_files.h"
#include "twinplot_runs.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::FixtureRow;
using twinplot_test::Outcome;
using twinplot_test::run_in;

// The file's text in another form: each line (without its '\n') given `tail` and `end`, and
// the whole after `mark`.
std::string reformed(const std::string& text, const std::string& mark, const std::string& tail,
                     const std::string& end) {
  std::string out = mark;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t lf = text.find('\n', at);
    if (lf == std::string::npos) lf = text.size();
    out += text.substr(at, lf - at) + tail + end;
    at = lf + 1;
  }
  return out;
}

struct Input {
  const char* command;  // the picture, with the name it reads in the folder
  std::string file;
};

std::vector<Input> inputs() {
  std::mt19937 engine(7);
  std::vector<FixtureRow> rows;
  for (int grain = 1; grain <= 60; ++grain) {
    const kernel::Mat3 g = twinplot_test::random_orientation(engine);
    rows.push_back({grain, 0, 0.8, g});
    rows.push_back({grain, 1, 0.2, twinplot_test::twin_of(g, {{1, 1, 1}})});
  }
  const std::string orientations = twinplot_test::orientations_text(rows);
  std::string sweep, surface, poles;
  for (int k = 0; k <= 20; ++k) {
    sweep += twinplot_test::strain_record(k, 0.2 + 0.001 * k, -0.3, 0.1) + "\n";
    surface += twinplot_test::triple_record(0.05 * k, 0.01 * k, 0.1 + 0.01 * k) + "\n";
    poles += twinplot_test::pole_record(0.03 * k - 0.3, 0.3 - 0.02 * k) + "\n";
  }
  return {{"density", orientations},    {"odf", orientations},
          {"components", orientations}, {"ipf", orientations},
          {"section45", orientations},  {"sweep", sweep},
          {"surface", surface},         {"poles", poles}};
}

std::string file_name(const std::string& command) {
  if (command == "sweep") return "STRAIN-CUBE.TXT";
  if (command == "surface") return std::string(runtime::kDirectionFileName);
  if (command == "poles") return runtime::pole_file_name(100, 0);
  return std::string(runtime::kOrientationFileName);
}

// The pole-figure picture reads the twin files beside the matrix's: the plain records.
void write_beside(const FixtureFolder& folder, const Input& input) {
  if (std::string(input.command) != "poles") return;
  for (int rank = 1; rank <= runtime::kTwinVariantCount; ++rank) {
    folder.write(runtime::pole_file_name(100, rank), {input.file.substr(0, input.file.size() - 1)});
  }
}

std::string arguments(const std::string& command) {
  if (command == "sweep") return "sweep STRAIN-CUBE.TXT -o out.svg";
  return command + " -o out.svg";
}

TEST(TwinplotInput, EveryFormOfLinesDrawsThePlainFilesPicture) {
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.command);
    FixtureFolder plain;
    const std::string name = file_name(input.command);
    plain.write(name, {input.file.substr(0, input.file.size() - 1)});
    write_beside(plain, input);
    const Outcome drawn = run_in(plain, arguments(input.command));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string picture = plain.read("out.svg");
    const std::string forms[] = {
        reformed(input.file, "\xef\xbb\xbf", "", "\n"),
        reformed(input.file, "", "", "\r\n"),
        reformed(input.file, "", "", "\r"),
        reformed(input.file, "", " \t", "\n"),
        input.file + "\n",
        input.file.substr(0, input.file.size() - 1),
        reformed(input.file, "\xef\xbb\xbf", "\t", "\r") + "\r",
    };
    for (const std::string& form : forms) {
      FixtureFolder folder;
      std::FILE* file = std::fopen((folder / name).c_str(), "wb");
      std::fwrite(form.data(), 1, form.size(), file);
      std::fclose(file);
      write_beside(folder, input);
      const Outcome outcome = run_in(folder, arguments(input.command));
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.out, drawn.out);
      EXPECT_TRUE(folder.read("out.svg") == picture) << "another picture";
    }
  }
}

TEST(TwinplotInput, InputWithoutLineEndsIsAFaultOfItsLineInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  const std::string limit;  // the sanitizers' shadow memory needs more address space
#else
  const std::string limit = "ulimit -v 262144;";
#endif
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.command);
    FixtureFolder folder;
    const std::string name = file_name(input.command);
    std::filesystem::create_symlink("/dev/zero", folder / name);
    write_beside(folder, input);
    const Outcome outcome = run_in(folder, arguments(input.command), limit);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "twinplot: " + name + ":1: a line longer than 1048576 bytes\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.svg"));
  }
}

}  // namespace
