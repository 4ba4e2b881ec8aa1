// The command line: what each accepted form means, and that every misuse is refused with a
// message saying what is wrong.
#include "twinplot/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "twinplot/pictures.h"

namespace {

using twinplot::Options;
using twinplot::parse_command_line;

struct Accepted {
  std::vector<std::string> args;
  std::string_view picture;
  std::string input;
  std::string output;
  bool force;
  int variant;
  int family;
};

TEST(TwinplotCommandLine, AcceptedFormsAndTheirDefaults) {
  const Accepted cases[] = {
      {{"poles"}, "poles", ".", "poles.svg", false, 0, 0},
      {{"poles", "run1", "--variant", "3", "-o", "v3.svg", "--force"},
       "poles",
       "run1",
       "v3.svg",
       true,
       3,
       0},
      {{"poles", "--variant=12", "--family", "110", "run"},
       "poles",
       "run",
       "poles.svg",
       false,
       12,
       110},
      {{"section"}, "section", ".", "section.svg", false, 0, 0},
      {{"section", "--variant", "1", "out"}, "section", "out", "section.svg", false, 1, 0},
      {{"sweep", "STRAIN-GOSS.TXT"}, "sweep", "STRAIN-GOSS.TXT", "sweep.svg", false, 0, 0},
      {{"sweep", "--", "-odd name.TXT"}, "sweep", "-odd name.TXT", "sweep.svg", false, 0, 0},
      {{"surface"}, "surface", "ALL-DIRECTION.TXT", "surface.svg", false, 0, 0},
      {{"density", "--family", "110"}, "density", ".", "density.png", false, 0, 110},
      {{"section45", "run", "-o", "s.pdf"}, "section45", "run", "s.pdf", false, 0, 0},
      {{"poles", "--output=p.pdf"}, "poles", ".", "p.pdf", false, 0, 0},
      {{"surface", "-o", "s.svg", "probe/ALL-DIRECTION.TXT"},
       "surface",
       "probe/ALL-DIRECTION.TXT",
       "s.svg",
       false,
       0,
       0},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
    const Options options = parse_command_line(c.args);
    EXPECT_FALSE(options.help);
    ASSERT_NE(options.picture, nullptr);
    EXPECT_EQ(options.picture->word, c.picture);
    EXPECT_EQ(options.input, c.input);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.force, c.force);
    EXPECT_EQ(options.variant, c.variant);
    EXPECT_EQ(options.family, c.family);
  }
}

TEST(TwinplotCommandLine, HelpAndVersionWinAnywhereAndTheHelpListsTheCommands) {
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_TRUE(parse_command_line({"sweep", "-h"}).help);  // even without the sweep's FILE
  EXPECT_TRUE(parse_command_line({"density", "--version"}).version);
  EXPECT_EQ(parse_command_line({"sweep", "--", "--help"}).input, "--help") << "a file's name";
  const std::string help = runtime::help_text(twinplot::program_info());
  EXPECT_TRUE(help.starts_with("Usage: twinplot COMMAND [DIR | FILE] [OPTION]...\n")) << help;
  for (const char* name :
       {"  poles [DIR]",     "  section [DIR]",   "  sweep FILE", "  surface [FILE]",
        "  density [DIR]",   "  section45 [DIR]", "poles.svg",    "section.svg",
        "sweep.svg",         "surface.svg",       "density.png",  "section45.png",
        "ALL-DIRECTION.TXT", "--force",           "-o FILE",      "--variant N",
        "--halfwidth DEG",   "--projection P",    "--data FILE",  "--matrix",
        "--twins",           "--version"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;
}

TEST(TwinplotCommandLine, MisuseIsRefusedWithTheReason) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "no picture named"},
      {{"pole"}, "unknown picture 'pole'"},
      {{"sweep"}, "sweep needs the strain file"},
      {{"poles", "--variant", "0"}, "from 1 to 12"},
      {{"poles", "--variant", "13"}, "from 1 to 12"},
      {{"poles", "--variant", "2x"}, "needs a whole number, not '2x'"},
      {{"poles", "--variant"}, "--variant needs a value (N)"},
      {{"poles", "--force=yes"}, "--force takes no value"},
      {{"poles", "-x"}, "unknown option '-x'"},
      {{"poles", "--family", "112"}, "100, 110 or 111"},
      {{"poles", "-o"}, "-o needs a value (FILE)"},
      {{"poles", "--output="}, "--output needs a file name"},
      {{"poles", "a", "b"}, "more than one input"},
      {{"poles", "--forse"}, "unknown option '--forse'"},
      {{"sweep", "S.TXT", "--variant", "2"},
       "--variant belongs to poles, section, density and section45"},
      {{"section", "--family", "100"}, "--family belongs to poles and density"},
      {{"density"}, "density needs --family"},
      {{"density", "--family", "111", "--halfwidth", "1"}, "between 2 and 20 degrees"},
      {{"density", "--family", "111", "--projection", "polar"}, "equal-area or stereographic"},
      {{"density", "--family", "111", "--matrix", "--twins"}, "give one of --matrix"},
      {{"poles", "--data", "d.txt"}, "--data belongs to density"},
      {{"section", "--twins"}, "--matrix and --twins belong to density and section45"},
  };
  for (const auto& [args, reason] : cases) {
    try {
      parse_command_line(args);
      ADD_FAILURE() << "accepted, expected: " << reason;
    } catch (const runtime::UsageError& error) {
      EXPECT_NE(error.what.find(reason), std::string::npos) << error.what;
    }
  }
}

}  // namespace
