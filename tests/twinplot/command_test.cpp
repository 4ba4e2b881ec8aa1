// The twinplot program as a user runs it: default output names in the current folder, an
// existing picture never replaced without --force, errors on stderr with exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>

#include "fixture_files.h"
#include "runtime/command_line.h"
#include "runtime/result_files.h"
#include "twinplot_runs.h"

namespace {

using twinplot_test::contains;
using twinplot_test::FixtureFolder;
using twinplot_test::Outcome;
using twinplot_test::run_in;
using twinplot_test::strain_record;
using twinplot_test::triple_record;

// Runs the same input four times: to the default name, onto an existing file, to another name, and
// with --force. The first picture is kept as text and serves as the reference for the later ones.
TEST(TwinplotCommand, WritesTheDefaultNameAndNeverReplacesWithoutForce) {
  FixtureFolder folder;
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.2027, -0.3466, 0.2027)});

  Outcome first = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.err.empty());
  const std::string picture = folder.read("sweep.svg");
  // With a start position of 0, rfind can match at the very beginning alone, so this means "starts
  // with" and does not search the whole picture.
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(contains(picture, "</svg>"));

  // Stands in for a file the user cares about. Its text differs from any picture, so an overwrite
  // would show; reading it back gives a final newline that write adds.
  folder.write("sweep.svg", {"a picture the user keeps"});
  Outcome again = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(again.status, 2);
  EXPECT_TRUE(contains(again.err, "twinplot: sweep.svg exists and is kept")) << again.err;
  EXPECT_EQ(folder.read("sweep.svg"), "a picture the user keeps\n");

  EXPECT_EQ(run_in(folder, "sweep STRAIN-CUBE.TXT -o other.svg").status, 0);
  EXPECT_EQ(folder.read("other.svg"), picture) << "the same input gives the same text";
  // The option stands before the input here, which must not make the parser take the file name for
  // its value.
  EXPECT_EQ(run_in(folder, "sweep --force STRAIN-CUBE.TXT").status, 0);
  EXPECT_EQ(folder.read("sweep.svg"), picture);
}

// Each failure is checked for status 2, and the two surface runs also for leaving no picture,
// because a half-made file would block the next run, which does not replace what exists.
TEST(TwinplotCommand, InputErrorsNameFileAndLineAndCreateNothing) {
  FixtureFolder folder;
  Outcome missing = run_in(folder, "surface");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "twinplot: cannot read ALL-DIRECTION.TXT: no such file"))
      << missing.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "surface.svg"));

  folder.write("ALL-DIRECTION.TXT", {triple_record(0.1, 0.2, 0.3), "the true strain is:"});
  Outcome bad = run_in(folder, "surface");
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(contains(bad.err, "ALL-DIRECTION.TXT:2: 'the' is not a number")) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "surface.svg"));

  Outcome section = run_in(folder, "section");
  EXPECT_EQ(section.status, 2);
  EXPECT_TRUE(contains(section.err, "PHIS-MATRIX.TXT: no such file")) << section.err;

  Outcome usage = run_in(folder, "poles --variant 14");
  EXPECT_EQ(usage.status, 2);
  // Compared as a whole and not by fragment: an extra line, such as the full usage text, would
  // fail.
  EXPECT_EQ(usage.err, "twinplot: --variant must be a rank from 1 to 12 (see twinplot --help)\n")
      << "a usage error is one line";
  EXPECT_TRUE(usage.out.empty());
}

// What a message shows of a name or a file is escaped: no terminal control byte, no byte that is
// not UTF-8.
TEST(TwinplotCommand, MessagesEscapeControlBytesAndInvalidUtf8) {
  FixtureFolder folder;
  // The shell runs printf, which turns \033 into a real escape byte, so the program receives a
  // file name holding a terminal control sequence. The message must show it as the four characters
  // \x1b.
  const Outcome name = run_in(folder, "sweep \"$(printf 'S\\033[31m.TXT')\"");
  EXPECT_EQ(name.err, "twinplot: cannot read S\\x1b[31m.TXT: no such file\n");
  // The two bytes 0xff and 0xfe can never occur in UTF-8. They stand where a number is expected,
  // so the message has to quote them, and it must do so as escaped text.
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.2, -0.3, 0.1), "\xff\xfe 1 2 3"});
  const Outcome content = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(content.status, 2);
  EXPECT_TRUE(contains(content.err, "STRAIN-CUBE.TXT:2: '\\xff\\xfe' is not a number"))
      << content.err;
}

// What the record pictures skip is said on standard error as well as in their legends.
TEST(TwinplotCommand, RecordPicturesSayWhatTheySkipped) {
  FixtureFolder folder;
  folder.write("STRAIN-CUBE.TXT",
               {strain_record(0, 0.2, -0.3, 0.1), strain_record(1, 0.2, NAN, 0.1),
                strain_record(2, 0.21, -0.31, 0.1)});
  folder.write("ALL-DIRECTION.TXT", {triple_record(0.1, 0.2, 0.3), triple_record(NAN, 0.2, 0.3),
                                     triple_record(0.2, 0.1, 0.3)});
  const Outcome sweep = run_in(folder, "sweep STRAIN-CUBE.TXT");
  EXPECT_EQ(sweep.status, 0) << sweep.err;
  EXPECT_EQ(sweep.err, "twinplot: STRAIN-CUBE.TXT: 1 value not finite, skipped\n");
  const Outcome surface = run_in(folder, "surface");
  EXPECT_EQ(surface.status, 0) << surface.err;
  EXPECT_EQ(surface.err, "twinplot: ALL-DIRECTION.TXT: 1 record not finite, skipped\n");
}

TEST(TwinplotCommand, HelpAndVersionGoToStandardOutput) {
  FixtureFolder folder;
  Outcome help = run_in(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: twinplot COMMAND")) << help.out;
  EXPECT_TRUE(contains(help.out, "  density [DIR | FILE] [--family F]"));
  EXPECT_TRUE(help.err.empty());
  Outcome version = run_in(folder, "poles --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "twinplot (fcc twinning suite) " + std::string(runtime::suite_version()) + "\n");
  // With --version the picture word is accepted but nothing is drawn.
  EXPECT_FALSE(std::filesystem::exists(folder / "poles.svg"));
}

}  // namespace

namespace {

// A run with nothing in it, or half of one, is refused with the reason and no picture.
TEST(TwinplotCommand, EmptyOrFailedRunsAreRefused) {
  const std::pair<std::vector<std::pair<std::string, std::string>>,
                  std::pair<const char*, const char*>>
      cases[] = {
          {{{"ORIENTATIONS.TXT", "# grain variant system force weight phi1 Phi phi2"}},
           {"density --family 111", "ORIENTATIONS.TXT holds no grain"}},
          {{{"ORIENTATIONS.TXT", "# grain variant system force weight phi1 Phi phi2"}},
           {"section45", "ORIENTATIONS.TXT holds no grain"}},
          {{{"STRAIN-CUBE.TXT", ""}}, {"sweep STRAIN-CUBE.TXT", "STRAIN-CUBE.TXT is empty"}},
          {{{"100-MATRIX.TXT", ""}}, {"poles", "100-MATRIX.TXT is empty"}},
          {{{"111-MATRIX.TXT", "  0.1000    0.2000"}, {"110-MATRIX.TXT", ""}},
           {"poles",
            "110-MATRIX.TXT is empty (a run of 0 grains, or one that failed), beside "
            "the pole-figure files of the family 111: choose one with --family"}},
      };
  // A run on a full disk: the last twin files empty, for the pole figures and the section.
  std::vector<std::pair<std::string, std::string>> poles, phis;
  // The bound is included, so each list holds one file more than there are twin variants. Ranks 0
  // to 6 get a record and ranks from 7 on are empty, which is why the messages below must name
  // TWIN-07, the first empty one.
  for (int rank = 0; rank <= runtime::kTwinVariantCount; ++rank) {
    poles.emplace_back(runtime::pole_file_name(100, rank), rank < 7 ? "  0.1000    0.2000" : "");
    phis.emplace_back(runtime::euler_file_name(rank), rank < 7 ? triple_record(30, 20, 42) : "");
  }
  // The fixed cases are copied into a vector so that the two lists built in the loop above can
  // join them and pass through the same checks.
  std::vector<std::pair<std::vector<std::pair<std::string, std::string>>,
                        std::pair<const char*, const char*>>>
      all(std::begin(cases), std::end(cases));
  all.push_back({poles, {"poles", "100-TWIN-07.TXT is empty: nothing to draw"}});
  all.push_back({phis, {"section", "PHIS-TWIN-07.TXT is empty: nothing to draw"}});
  for (const auto& [files, command] : all) {
    // A fresh folder for each case keeps the files of one from being found by the next.
    FixtureFolder folder;
    for (const auto& [name, line] : files) {
      if (line.empty()) {
        folder.write(name, {});
      } else {
        folder.write(name, {line});
      }
    }
    // One output name for all the commands lets a single check below show that no picture was left
    // behind.
    const Outcome outcome = run_in(folder, std::string(command.first) + " -o out.png");
    EXPECT_EQ(outcome.status, 2) << command.first;
    EXPECT_TRUE(contains(outcome.err, command.second)) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png")) << command.first;
  }
}

// The same run gives the same bytes in every format; --data is not replaced without --force.
TEST(TwinplotCommand, DensityFilesAreTheSameBytesEachTime) {
  FixtureFolder folder;
  std::string text = "# grain variant system force weight phi1 Phi phi2\n";
  // Each grain gets a matrix row of weight 0.8 and a twin row of weight 0.2, together 1. The
  // multiples of 7 and 11 degrees spread phi1 without random numbers: grain 33 has 11 * 33 = 363,
  // which becomes 3.
  for (int grain = 1; grain <= 50; ++grain) {
    text += std::to_string(grain) + " 0 0 0 0.8 " + std::to_string(7 * grain % 360) + " 35.26 45\n";
    text +=
        std::to_string(grain) + " 1 3 0.4 0.2 " + std::to_string(11 * grain % 360) + " 74.2 45\n";
  }
  folder.write("ORIENTATIONS.TXT", {text});
  for (const char* format : {"png", "pdf", "svg"}) {
    const std::string name = std::string("d.") + format;
    ASSERT_EQ(run_in(folder, "density --family 110 -o a." + std::string(format)).status, 0);
    ASSERT_EQ(run_in(folder, "density --family 110 -o b." + std::string(format)).status, 0);
    EXPECT_EQ(folder.read("a." + std::string(format)), folder.read("b." + std::string(format)))
        << format;
  }
  EXPECT_EQ(run_in(folder, "density --family 110 -o c.png --data grid.txt").status, 0);
  const Outcome again = run_in(folder, "density --family 110 -o e.png --data grid.txt");
  EXPECT_EQ(again.status, 2);
  EXPECT_TRUE(contains(again.err, "grid.txt exists and is kept")) << again.err;
  // The refusal over grid.txt must come before the picture is written, or the user would be left
  // with a picture that lacks its data.
  EXPECT_FALSE(std::filesystem::exists(folder / "e.png"));
  // One name for the picture and its data, however spelled, with --force or not: refused,
  // naming both options, before anything is written.
  for (const char* names : {"-o x.png --data x.png", "-o x.png --data ./x.png --force",
                            "-o sub/../x.png --data x.png --force"}) {
    // The names are compared as places, not as text, so ./x.png and sub/../x.png both count as
    // x.png. The test makes no folder called sub, so the match may not depend on its existence.
    // --force does not help, since one output would still overwrite the other.
    const Outcome same = run_in(folder, std::string("density --family 110 ") + names);
    EXPECT_EQ(same.status, 2) << names;
    EXPECT_TRUE(contains(same.err,
                         "name the same file: give each output its own (see twinplot "
                         "--help)"))
        << same.err;
    EXPECT_TRUE(contains(same.err, "-o ") && contains(same.err, " and --data ")) << same.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png")) << names;
  }
  EXPECT_EQ(run_in(folder, "section45 -o s.svg").status, 0);
  // The ending of the name chooses the format, and an unknown one is refused with the list of
  // those that work.
  const Outcome format = run_in(folder, "section45 -o s.jpg");
  EXPECT_EQ(format.status, 2);
  EXPECT_TRUE(contains(format.err, "give a name ending in .png, .pdf or .svg")) << format.err;
}

// A file whose header says the run computed more grains than it holds is drawn, with the note on
// standard error and on the picture; one that holds them all, or says nothing, gets no note.
TEST(TwinplotCommand, AnOrientationFileCutShortIsDrawnWithANote) {
  // Writes the given header, the column line and one matrix row per grain. The header's count and
  // the number of rows are set separately, which is how a file comes to claim 5 grains and hold 2.
  const auto file = [](const std::string& header, int grains) {
    std::string text = header + "# grain variant system force weight phi1 Phi phi2\n";
    for (int grain = 1; grain <= grains; ++grain) {
      text += std::to_string(grain) + " 0 0 0 1 " + std::to_string(9 * grain) + " 35.26 45\n";
    }
    return text;
  };
  const std::string note =
      "twinplot: ORIENTATIONS.TXT holds 2 of the 5 grains the run computed (a run cut short?)\n";
  FixtureFolder cut;
  // Uses the runtime's own constants for the line, so the test follows if the key or the line
  // start changes.
  const auto grainsLine = [](int grains) {
    return std::string(runtime::kRunLineStart) + std::string(runtime::kRunGrainsKey) + " = " +
           std::to_string(grains) + "\n";
  };
  cut.write("ORIENTATIONS.TXT", {file(grainsLine(5), 2)});
  const auto pictures = {"density -o d.svg", "section45 -o s.svg", "odf -o o.svg",
                         "components -o c.svg", "ipf -o i.svg"};
  for (const char* picture : pictures) {
    const Outcome outcome = run_in(cut, picture);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Exact equality means the note appears once and nothing else is printed, for each of the five
    // pictures that read this file.
    EXPECT_EQ(outcome.err, note) << picture;
  }
  // The first header claims 2 grains and the file holds 2; the second header is empty and claims
  // nothing. Neither gives a reason for the note.
  for (const std::string& header : {grainsLine(2), std::string()}) {
    // Made anew for each header: the output names repeat and the commands lack --force, so files
    // left by the first round would make the second one fail.
    FixtureFolder whole;
    whole.write("ORIENTATIONS.TXT", {file(header, 2)});
    for (const char* picture : pictures) {
      const Outcome outcome = run_in(whole, picture);
      EXPECT_EQ(outcome.status, 0);
      EXPECT_TRUE(outcome.err.empty()) << outcome.err;
    }
    // The same grains: the pictures differ by the note alone.
    for (const char* name : {"d.svg", "s.svg", "o.svg", "c.svg", "i.svg"}) {
      EXPECT_NE(whole.read(name), cut.read(name)) << name;
    }
  }
}

}  // namespace
