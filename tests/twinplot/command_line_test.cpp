// The command line: what each accepted form means, and that every misuse is refused with a
// message saying what is wrong.
#include "twinplot/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "twinplot/pictures.h"

namespace {

using twinplot::Command;
using twinplot::parse_command_line;

// One command line and what it must parse to. The variant and family are compared just when the
// picture declares that option, so for sweep or surface the zeros in those columns are fillers.
// Where the option exists, 0 is the expected value when none was given, except for the family of
// density, whose default is 111.
struct Accepted {
  std::vector<std::string> args;
  std::string_view picture;
  std::string input;
  std::string output;
  bool force;
  int variant;
  int family;
};

// Parses each row and compares the result field by field. The rows mix both spellings of a value
// (--variant 3 and --variant=12), put options before and after the input, and use -- to let a file
// name begin with a dash.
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
      {{"density"}, "density", ".", "density.png", false, 0, 111},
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
    // The first two words are enough to tell the rows apart in a failure; a row of one word has no
    // second one to read.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
    const Command command = parse_command_line(c.args);
    EXPECT_FALSE(command.help);
    // Has to stop the test on failure, because the next lines dereference the pointer.
    ASSERT_NE(command.picture, nullptr);
    EXPECT_EQ(command.picture->word, c.picture);
    const twinplot::Given& given = command.given;
    EXPECT_EQ(given.input, c.input);
    EXPECT_EQ(given.output, c.output);
    EXPECT_EQ(given.force, c.force);
    // The value is asked for by name, so it is read after making sure that this picture's row
    // declares the option.
    if (command.picture->option("variant") != nullptr) {
      EXPECT_EQ(given.integer("variant"), c.variant);
    }
    if (command.picture->option("family") != nullptr) {
      EXPECT_EQ(given.integer("family"), c.family);
    }
  }
}

// Goes through the typed getters of the parsed options: lists, numbers, whole numbers, text and
// the choice of part. First come values given on the command line, then the defaults of bare
// commands.
TEST(TwinplotCommandLine, TexturePicturesTakeTheirOwnOptionsAndDefaults) {
  using texture::PartKind;
  const Command odf =
      parse_command_line({"odf", "run", "--sections", "0,45,62.5", "--halfwidth", "25",
                          "--sample-symmetry", "none", "--before", "--threads", "3"});
  EXPECT_EQ(odf.picture->word, "odf");
  EXPECT_EQ(odf.given.output, "odf.png");
  // The list is split at the commas and keeps fractions, so 62.5 is not rounded to a whole degree.
  EXPECT_EQ(odf.given.numbers("sections"), (std::vector<double>{0.0, 45.0, 62.5}));
  EXPECT_EQ(odf.given.number("halfwidth"), 25.0);
  EXPECT_EQ(odf.given.text("sample-symmetry"), "none");
  EXPECT_EQ(odf.given.part().part, PartKind::before);
  EXPECT_EQ(odf.given.threads, 3);
  const Command ipf = parse_command_line({"ipf", "--axis", "TD", "--variant", "2"});
  // The axis name is turned into a number during parsing: TD becomes 1, its place counted from
  // zero in the order RD, TD, ND.
  EXPECT_EQ(ipf.given.integer("axis"), 1);
  // Giving --variant both stores the rank and switches the part to a single variant; the two must
  // agree for the drawing code to pick the right grains.
  EXPECT_EQ(ipf.given.part().part, PartKind::variant);
  EXPECT_EQ(ipf.given.part().variant, 2);
  EXPECT_EQ(ipf.given.output, "ipf.png");
  const Command components =
      parse_command_line({"components", "--radius", "10", "--data", "c.txt"});
  EXPECT_EQ(components.given.number("radius"), 10.0);
  EXPECT_EQ(components.given.text("data"), "c.txt");
  EXPECT_EQ(components.given.output, "components.png");
  const Command density = parse_command_line({"density", "--twins", "--unweighted"});
  EXPECT_EQ(density.given.part().part, PartKind::twins);
  EXPECT_TRUE(density.given.part().unweighted);
  // What a row declares is its default when not given; each picture keeps its own.
  const std::pair<std::vector<std::string>, double> halfwidths[] = {
      {{"density"}, 7.5}, {{"ipf"}, 7.5}, {{"odf"}, 10.0}};
  for (const auto& [args, halfwidth] : halfwidths) {
    EXPECT_EQ(parse_command_line(args).given.number("halfwidth"), halfwidth) << args[0];
  }
  const Command plain = parse_command_line({"odf"});
  EXPECT_EQ(plain.given.numbers("sections"), (std::vector<double>{0.0, 45.0, 65.0}));
  EXPECT_EQ(plain.given.text("sample-symmetry"), "orthorhombic");
  EXPECT_EQ(plain.given.part().part, PartKind::after);
  // An option without a value can be told from one that was given, which matters for --data, where
  // no name means that no data file was asked for.
  EXPECT_FALSE(plain.given.given("data"));
  EXPECT_EQ(parse_command_line({"components"}).given.number("radius"), 15.0);
}

// A command's help is its row: its usage, and every option it takes with its default, and no
// other picture's option; short enough to read at a glance.
TEST(TwinplotCommandLine, ACommandsHelpNamesItsOwnOptionsOnly) {
  // Walks the table of pictures itself, so a new row is covered without a change here.
  for (const twinplot::PictureRow& row : twinplot::picture_rows()) {
    SCOPED_TRACE(std::string(row.word));
    const Command command = parse_command_line({std::string(row.word), "--help"});
    ASSERT_TRUE(command.help);
    // Compares addresses, not contents: the parser has to point into the same table that
    // picture_rows() returns, and a copy of the row would fail.
    ASSERT_EQ(command.picture, &row);
    const std::string help = twinplot::picture_help(row);
    EXPECT_TRUE(help.starts_with("Usage: twinplot " + std::string(row.word))) << help;
    EXPECT_NE(help.find("(default " + std::string(row.defaultOutput) + ")"), std::string::npos);
    // The count goes up in the loop header, once per line of the help. Widths are counted in
    // bytes, so a character outside ASCII counts as more than one.
    std::size_t lines = 0;
    std::istringstream text(help);
    for (std::string line; std::getline(text, line); ++lines) EXPECT_LE(line.size(), 90u) << line;
    EXPECT_LT(lines, 25u) << help;
    for (const twinplot::PictureRow& other : twinplot::picture_rows()) {
      for (const twinplot::PictureOption& option : other.options) {
        // The two leading spaces and the trailing one match the option where it heads its own
        // line. Without them a longer option with the same beginning, or a mention inside a
        // sentence, could count as a match.
        const std::string word = "  --" + std::string(option.declared.name) + " ";
        // Comparing the two truth values tests both directions at once: an option of this row that
        // is absent from the help fails, and so does one that belongs to another picture alone. An
        // option shared by several pictures is simply checked more than once.
        EXPECT_EQ(help.find(word) != std::string::npos, row.option(option.declared.name) != nullptr)
            << word;
      }
    }
  }
  const std::string odf = twinplot::picture_help(*twinplot::find_picture("odf"));
  // These defaults are the ones that the parser test expects from a bare odf command, here checked
  // as the text a user reads.
  for (const char* shown : {"(default 0,45,65)", "(default 10)", "(default orthorhombic)"}) {
    EXPECT_NE(odf.find(shown), std::string::npos) << shown << "\n" << odf;
  }
  // The order decides which help is meant: --help before the picture word leaves the picture null,
  // while "odf --help" selects the row of odf.
  EXPECT_EQ(parse_command_line({"--help", "odf"}).picture, nullptr) << "the whole help";
}

// Help is recognised even where the rest of the line would be refused, such as a sweep without its
// file. With both flags present, help is still set. After -- the same word is an ordinary input
// name.
TEST(TwinplotCommandLine, HelpAndVersionWinAnywhereAndTheHelpListsTheCommands) {
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_TRUE(parse_command_line({"density", "--version", "--help"}).help);
  EXPECT_TRUE(parse_command_line({"sweep", "-h"}).help);  // even without the sweep's FILE
  EXPECT_TRUE(parse_command_line({"density", "--version"}).version);
  EXPECT_EQ(parse_command_line({"sweep", "--", "--help"}).given.input, "--help") << "a file's name";
  // Built from the program's description and not through the parser, so this is the text for the
  // whole program, with each picture's usage and default output name.
  const std::string help = runtime::help_text(twinplot::program_info());
  EXPECT_TRUE(help.starts_with("Usage: twinplot COMMAND [DIR | FILE] [OPTION]...\n")) << help;
  for (const char* name : {"  poles [DIR]",
                           "  section [DIR]",
                           "  sweep FILE",
                           "  surface [FILE]",
                           "  density [DIR | FILE]",
                           "  section45 [DIR | FILE]",
                           "poles.svg",
                           "section.svg",
                           "sweep.svg",
                           "surface.svg",
                           "density.png",
                           "section45.png",
                           "ALL-DIRECTION.TXT",
                           "--force",
                           "-o FILE",
                           "--variant N",
                           "--halfwidth DEG",
                           "--projection P",
                           "--data FILE",
                           "--matrix",
                           "--twins",
                           "--unweighted",
                           "--version"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;
}

// Each row pairs a command line with a fragment of the message it must produce. The rows cover
// limits that depend on the picture (a halfwidth of 31 is too much for odf, 21 already for ipf),
// options that belong to other pictures, and values just outside their range, such as ranks 0 and
// 13. Repeats are caught across spellings: -o and --output count as one option.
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
      {{"poles", "--variant", "1", "--variant=2"}, "--variant is given twice"},
      {{"density", "-o", "a.png", "--output", "b.png"}, "--output is given twice"},
      {{"sweep", "S.TXT", "--variant", "2"},
       "--variant belongs to poles, section, density, section45, odf, fibres and ipf"},
      {{"section", "--family", "100"}, "--family belongs to poles and density"},
      {{"density", "--family", "111", "--halfwidth", "1"}, "between 2 and 20 degrees"},
      {{"density", "--family", "111", "--projection", "polar"}, "equal-area or stereographic"},
      {{"density", "--family", "111", "--matrix", "--twins"}, "give one of --matrix"},
      {{"poles", "--data", "d.txt"},
       "--data belongs to density, odf, components, fibres, ipf and compare"},
      {{"section", "--twins"},
       "--matrix and --twins belong to density, section45, odf, fibres and ipf"},
      {{"density", "--family", "111", "--before"}, "--before belongs to odf, fibres and ipf"},
      {{"odf", "--halfwidth", "31"}, "between 2 and 30 degrees"},
      {{"ipf", "--halfwidth", "21"}, "between 2 and 20 degrees"},
      {{"odf", "--sections", "0,45,"}, "phi2 values from 0 to 90 degrees"},
      {{"odf", "--sections", "95"}, "from 0 to 90 degrees"},
      {{"odf", "--sections", "0,10,20,30,40,50,60"}, "at most 6 sections"},
      {{"odf", "--sample-symmetry", "cubic"}, "orthorhombic or none"},
      {{"odf", "--before", "--twins"}, "give one of --matrix, --twins, --variant N and --before"},
      {{"odf", "--projection", "stereographic"}, "--projection belongs to density"},
      {{"components", "--halfwidth", "5"}, "--halfwidth belongs to density, odf, fibres and ipf"},
      {{"components", "--matrix"}, "--matrix and --twins belong to"},
      {{"components", "--radius", "0.5"}, "between 1 and 30 degrees"},
      {{"ipf", "--radius", "10"}, "--radius belongs to components"},
      {{"ipf", "--axis", "XD"}, "RD, TD or ND"},
      {{"odf", "--axis", "RD"}, "--axis belongs to ipf"},
      {{"poles", "--unweighted"}, "--unweighted belongs to density and section45"},
      {{"odf", "--unweighted"}, "--unweighted belongs to density and section45"},
      {{"compare", "run"}, "compare needs two textures, A and B"},
      {{"compare", "a", "b", "c"}, "more than one input given: 'b' and 'c'"},
      {{"compare", "a", "b", "--part-b", "variant:13"}, "--part-b takes after, matrix, twins"},
      {{"odf", "--part-a", "before"}, "--part-a belongs to compare"},
  };
  // Accepting a bad line is reported as a failure and the loop goes on, so one run shows each row
  // that went wrong. An exception of a type other than UsageError is not caught here and ends the
  // test as failed.
  for (const auto& [args, reason] : cases) {
    try {
      parse_command_line(args);
      ADD_FAILURE() << "accepted, expected: " << reason;
    } catch (const runtime::UsageError& error) {
      // Searches for a fragment, so the wording around it may change, but the stated reason must
      // stay.
      EXPECT_NE(error.message().find(reason), std::string::npos) << error.message();
    }
  }
}

}  // namespace
