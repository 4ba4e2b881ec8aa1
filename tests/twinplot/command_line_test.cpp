// The command line: what each accepted form means, and that every misuse is refused with a
// message saying what is wrong.
#include "twinplot/command_line.h"

#include <gtest/gtest.h>

#include "twinplot/plot_error.h"

namespace {

using twinplot::Options;
using twinplot::parse_command_line;
using twinplot::PictureKind;

struct Accepted {
  std::vector<std::string> args;
  PictureKind kind;
  std::string input;
  std::string output;
  bool force;
  int variant;
  int family;
};

TEST(TwinplotCommandLine, AcceptedFormsAndTheirDefaults) {
  const Accepted cases[] = {
      {{"poles"}, PictureKind::poles, ".", "poles.svg", false, 0, 0},
      {{"poles", "run1", "--variant", "3", "-o", "v3.svg", "--force"},
       PictureKind::poles,
       "run1",
       "v3.svg",
       true,
       3,
       0},
      {{"poles", "--variant=12", "--family", "110", "run"},
       PictureKind::poles,
       "run",
       "poles.svg",
       false,
       12,
       110},
      {{"section"}, PictureKind::section, ".", "section.svg", false, 0, 0},
      {{"section", "--variant", "1", "out"},
       PictureKind::section,
       "out",
       "section.svg",
       false,
       1,
       0},
      {{"sweep", "STRAIN-GOSS.TXT"},
       PictureKind::sweep,
       "STRAIN-GOSS.TXT",
       "sweep.svg",
       false,
       0,
       0},
      {{"sweep", "--", "-odd name.TXT"},
       PictureKind::sweep,
       "-odd name.TXT",
       "sweep.svg",
       false,
       0,
       0},
      {{"surface"}, PictureKind::surface, "ALL-DIRECTION.TXT", "surface.svg", false, 0, 0},
      {{"density", "--family", "110"}, PictureKind::density, ".", "density.png", false, 0, 110},
      {{"section45", "run", "-o", "s.pdf"}, PictureKind::section45, "run", "s.pdf", false, 0, 0},
      {{"surface", "-o", "s.svg", "probe/ALL-DIRECTION.TXT"},
       PictureKind::surface,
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
    EXPECT_EQ(options.kind, c.kind);
    EXPECT_EQ(options.input, c.input);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.force, c.force);
    EXPECT_EQ(options.variant, c.variant);
    EXPECT_EQ(options.family, c.family);
  }
}

TEST(TwinplotCommandLine, HelpWinsAnywhereAndNamesTheDefaultOutputs) {
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_TRUE(parse_command_line({"sweep", "-h"}).help);  // even without the sweep's FILE
  const std::string help = twinplot::help_text();
  for (const char* name : {"poles.svg", "section.svg", "sweep.svg", "surface.svg",
                           "ALL-DIRECTION.TXT", "--force", "-o FILE", "--variant N"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

TEST(TwinplotCommandLine, MisuseIsRefusedWithTheReason) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "no picture named"},
      {{"pole"}, "unknown picture 'pole'"},
      {{"sweep"}, "sweep needs the strain file"},
      {{"poles", "--variant", "0"}, "from 1 to 12"},
      {{"poles", "--variant", "13"}, "from 1 to 12"},
      {{"poles", "--variant", "2x"}, "needs a whole number, not '2x'"},
      {{"poles", "--variant"}, "--variant needs a value"},
      {{"poles", "--family", "112"}, "100, 110 or 111"},
      {{"poles", "-o"}, "-o needs a file name"},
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
    } catch (const twinplot::PlotError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
