// The maps and tables of `texpole --grains`: what an .ang, a .ctf and a column table give (the
// points taken, in order, in degrees, and the summary line), the phase rule, the warnings, every
// malformed map named by file and line, bounded lines, and the same grains for every thread
// count and every way the bytes arrive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/angles.h"
#include "maps/grain_list.h"
#include "maps/list_source.h"
#include "maps/record_fields.h"
#include "maps/sample_frame.h"
#include "runtime/command_line.h"

namespace maps {
namespace {

// Feeds small maps, lists and tables held in strings through the grain reader and compares the
// grains, the exact notes or the exact error text with what is expected. Most tests go through
// read_text, which names the input MAP; message_of builds on it and turns an exception into its
// message, so that good and bad inputs can stand in one table of cases. Tests append rows to the
// shared constant strings, so the line numbers in the expected messages depend on how many lines
// those strings hold. Later tests replace the source, the thread count or the line ends, or read
// the shipped example files.
constexpr double kDegrees = kernel::kDegreesPerRadian;

// Two phases, the second hexagonal; fcc families for nickel. Points: nickel, not indexed (4 pi,
// CI -1), titanium, nickel with a low CI, a point of CI -1 that is indexed, and extra columns.
const std::string kAngHeader =
    "# TEM_PIXperUM          1.000000\n"
    "# Phase 1\n"
    "# MaterialName  \tNickel\n"
    "# Symmetry              43\n"
    "# LatticeConstants      3.520 3.520 3.520  90.000  90.000  90.000\n"
    "# hklFamilies   \t 1  1  1 1 0.000000 1\n"
    "# hklFamilies   \t 2  0  0 1 0.000000 1\n"
    "# Phase 2\n"
    "# MaterialName  \tTitanium (alpha)\n"
    "# Symmetry              62\n"
    "# GRID: SqrGrid\n"
    "#\n";
const std::string kAngData =
    "  0.26935   1.08921   5.42467      0.00000      0.00000 1560.5  0.825  1   1  1.071\n"
    "  12.56637  12.56637  12.56637     1.00000      0.00000 20.0  -1.000  0   1  9.9\n"
    "  1.00000   0.50000   0.25000      2.00000      0.00000 1560.5  0.825  2   1  1.071\n"
    "  0.10000   0.20000   0.30000      3.00000      0.00000 1560.5  0.050  1\n"
    "  0.40000   0.50000   0.60000      4.00000      0.00000 1560.5  -1  1 7 8 9 10\n";

// Phase ids are the places of the phase lines, so titanium is 1 and nickel is 2, the reverse of
// the .ang above. The third data row ends in a tab and the fourth has one field more than the
// column line names; neither is an error. Phase 0 marks the point that was not indexed.
const std::string kCtf =
    "Channel Text File\r\n"
    "Prj\tsample\r\n"
    "Author\t[Unknown]\r\n"
    "JobMode\tGrid\r\n"
    "XCells\t4\r\n"
    "Euler angles refer to Sample Coordinate system (CS0)!\tMag\t100\tCoverage\t100\r\n"
    "Phases\t2\r\n"
    "2.951;2.951;4.686\t90.000;90.000;120.000\tTitanium\t9\t194\t\t\t\r\n"
    "3.524;3.524;3.524\t90.000;90.000;90.000\tNickel\t11\t225\t\t\tsome comment\r\n"
    "Phase\tX\tY\tBands\tError\tEuler1\tEuler2\tEuler3\tMAD\tBC\tBS\r\n"
    "2\t0.0000\t0.0000\t8\t0\t10.0\t20.0\t30.0\t0.5\t150\t200\r\n"
    "0\t1.0000\t0.0000\t0\t3\t0.0\t0.0\t0.0\t0.0\t0\t0\r\n"
    "2\t2.0000\t0.0000\t8\t0\t15.5\t25.5\t35.5\t0.5\t150\t200\t\r\n"
    "1\t3.0000\t0.0000\t8\t0\t1.0\t2.0\t3.0\t0.5\t150\t200\textra\r\n";

// The default piece is -1 converted to size_t, the largest value there is; the test over thread
// counts passes smaller ones to change how the bytes arrive. The name MAP given here is the one
// that the expected notes and messages repeat.
GrainReading read_text(const std::string& text, const GrainReadOptions& options = {},
                       std::size_t piece = static_cast<std::size_t>(-1)) {
  TextSource source(text, piece);
  return read_grains(source, "MAP", options);
}

// Catches just Error and what derives from it, so a message thrown as another type escapes and
// fails the test: the kind of error is checked along with its text. A read that succeeds gives
// "(no error)", which a table of cases can name as its expected result.
template <class Error>
std::string message_of(const std::string& text, const GrainReadOptions& options = {}) {
  try {
    read_text(text, options);
  } catch (const Error& error) {
    return error.message();
  }
  return "(no error)";
}

// The tolerance of 1e-9 degrees leaves room for rounding in the conversion from radians. The
// weight is compared exactly with 1, so this helper suits inputs read without a weight column.
void expect_angles(const ListedGrain& grain, double phi1, double Phi, double phi2) {
  EXPECT_NEAR(grain.angles.phi1, phi1, 1e-9);
  EXPECT_NEAR(grain.angles.Phi, Phi, 1e-9);
  EXPECT_NEAR(grain.angles.phi2, phi2, 1e-9);
  EXPECT_EQ(grain.weight, 1.0);
}

TEST(TexpoleGrainMap, AngGivesItsIndexedPointsOfThePhaseInDegrees) {
  const GrainReading read = read_text(kAngHeader + kAngData);
  ASSERT_EQ(read.list.grains.size(), 3u);
  // The .ang holds radians and the list holds degrees: 0.26935 becomes about 15.4326.
  expect_angles(read.list.grains[0], 0.26935 * kDegrees, 1.08921 * kDegrees, 5.42467 * kDegrees);
  expect_angles(read.list.grains[1], 0.1 * kDegrees, 0.2 * kDegrees, 0.3 * kDegrees);
  expect_angles(read.list.grains[2], 0.4 * kDegrees, 0.5 * kDegrees, 0.6 * kDegrees);
  // The sum is kept multiplied by 2 to the power weightExponent, so ldexp with the negated
  // exponent gives back the plain sum. Three grains of weight 1 give 3, and scaling by a power of
  // two does not round here, so the comparison can be exact.
  EXPECT_EQ(std::ldexp(read.list.scaledWeightSum, -read.list.weightExponent), 3.0);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0],
            "MAP: .ang, phase 1 (Nickel, m-3m): 5 points, 3 used, 1 not indexed, 1 of other "
            "phases");

  // With the bound at 0.1, rows 4 (CI 0.05) and 5 (CI -1) are dropped as well. Row 2 has CI -1 too
  // but stays under "not indexed", so a point is counted in one place: 1 used, 1 not indexed, 1 of
  // another phase and 2 of low CI make the 5 points.
  GrainReadOptions options;
  options.minCi = 0.1;
  const GrainReading strict = read_text(kAngHeader + kAngData, options);
  ASSERT_EQ(strict.list.grains.size(), 1u);
  EXPECT_EQ(strict.notes[0],
            "MAP: .ang, phase 1 (Nickel, m-3m): 5 points, 1 used, 1 not indexed, 1 of other "
            "phases, 2 of CI below 0.1");
}

TEST(TexpoleGrainMap, NotIndexedMarkIsFourPiAtTheDecimalsTheFileWrites) {
  const std::string header = "# MaterialName Copper\n# Symmetry 43\n# hklFamilies 1 1 1 1 0 1\n";
  const std::string marks[] = {"12.57", "12.566", "12.5664", "12.56637", "12.566370614"};
  // 4 pi is 12.566370614..., and these are its roundings to 2, 3, 4, 5 and 9 decimals. The second
  // row of the map is an ordinary point, so that a grain is left: a map without a usable point is
  // refused.
  for (const std::string& mark : marks) {
    const GrainReading read =
        read_text(header + mark + " " + mark + " " + mark + " 0 0 1 1 1\n0.1 0.2 0.3 0 0 1 1 1\n");
    EXPECT_EQ(read.list.grains.size(), 1u) << mark;
    EXPECT_EQ(read.notes[0], "MAP: .ang, phase 1 (Copper, m-3m): 2 points, 1 used, 1 not indexed")
        << mark;
  }
  // Near 4 pi but not it at the field's decimals: an orientation like any other.
  for (const char* angle : {"12.565", "12.567", "12.56", "12.566000"}) {
    EXPECT_EQ(
        read_text(header + angle + " " + angle + " " + angle + " 0 0 1 1 1\n").list.grains.size(),
        1u)
        << angle;
  }
}

TEST(TexpoleGrainMap, AngOfOnePhaseTakesTheHeadersPhaseAndIdZero) {
  const std::string map =
      "# MaterialName  \tCopper\n# Symmetry 43\n# hklFamilies 1 1 1 1 0 1\n# GRID: HexGrid\n"
      "0.1 0.2 0.3 0 0 100 0.5 0\n0.4 0.5 0.6 1 0 100 0.5 1\n";
  const GrainReading read = read_text(map);
  ASSERT_EQ(read.list.grains.size(), 2u);
  EXPECT_EQ(read.notes[0], "MAP: .ang, phase 1 (Copper, m-3m): 2 points, 2 used, 0 not indexed");
  EXPECT_EQ(message_of<runtime::InputFileError>(map + "0.1 0.2 0.3 0 0 100 0.5 2\n"),
            "MAP:7: phase '2' is not a phase of the header");
}

TEST(TexpoleGrainMap, CtfFindsItsColumnsByNameAndTakesTheM3mPhase) {
  const GrainReading read = read_text(kCtf);
  ASSERT_EQ(read.list.grains.size(), 2u);
  expect_angles(read.list.grains[0], 10.0, 20.0, 30.0);
  expect_angles(read.list.grains[1], 15.5, 25.5, 35.5);
  EXPECT_EQ(read.notes[0],
            "MAP: .ctf, phase 2 (Nickel, m-3m): 4 points, 2 used, 1 not indexed, 1 of other "
            "phases");
  // Columns in another order are found by their names.
  const std::string reordered =
      "Channel Text File\nPhases\t1\n3.6;3.6;3.6\t90;90;90\tCopper\t11\t225\n"
      "Euler1\tEuler2\tEuler3\tX\tY\tPhase\n1\t2\t3\t0\t0\t1\n";
  // Phase is the last of six columns here and Euler1 the first, so a reader that went by the usual
  // places would take 1 for the phase and wrong numbers for the angles.
  const GrainReading other = read_text(reordered);
  ASSERT_EQ(other.list.grains.size(), 1u);
  expect_angles(other.list.grains[0], 1.0, 2.0, 3.0);

  // Columns far past the first sixteen, in the column line and the data lines alike.
  std::string names = "Phase	X	Y", values = "1	0	0";
  // Puts 70 filler columns after Phase, X and Y, so the Euler angles are columns 74, 75 and 76.
  // Names and values grow in the same loop, which keeps the column line and the data line in step.
  for (int k = 0; k < 70; ++k) {
    names += "	C" + std::to_string(k);
    values += "	" + std::to_string(k);
  }
  const std::string wide =
      "Channel Text File\nPhases\t1\n3.6;3.6;3.6\t90;90;90\tCopper\t11\t225\n" + names +
      "\tEuler1\tEuler2\tEuler3\n" + values + "\t4\t5\t6\n";
  const GrainReading far = read_text(wide);
  ASSERT_EQ(far.list.grains.size(), 1u);
  expect_angles(far.list.grains[0], 4.0, 5.0, 6.0);
  EXPECT_EQ(message_of<runtime::InputFileError>(wide + values + "\t4\t5\n"),
            "MAP:6: 75 fields; a data line of this .ctf has at least 76 (Phase X Y Bands Error "
            "Euler1 Euler2 Euler3 ...)");
}

TEST(TexpoleGrainMap, PhasesOtherThanOneM3mAreRefusedWithTheFilesPhases) {
  const std::string hexagonal =
      "# Phase 1\n# MaterialName Ti\n# Symmetry 62\n0.1 0.2 0.3 0 0 1 1 1\n";
  const std::string monoclinic =
      "Channel Text File\nPhases\t1\n5;6;7\t90;100;90\tZirconia\t2\t14\n"
      "Phase\tX\tY\tBands\tError\tEuler1\tEuler2\tEuler3\n1\t0\t0\t8\t0\t1\t2\t3\n";
  const std::string twoCubic =
      "# Phase 1\n# MaterialName Ni\n# Symmetry 43\n# Phase 2\n# MaterialName Cu\n# Symmetry 43\n"
      "# hklFamilies 1 1 1 1 0 1\n"
      "0.1 0.2 0.3 0 0 1 1 1\n0.1 0.2 0.3 0 0 1 1 2\n";
  // The names are written in lower case or as in the file: "titanium" and "nickel" have to match
  // "Titanium" and "Nickel", so case is ignored. "9" is taken as a phase number, and it stands for
  // the place in the header, not for the Laue group, which is 9 for titanium in kCtf.
  GrainReadOptions titanium, copper, nine, nickel;
  titanium.phase = "titanium";
  nickel.phase = "nickel";
  copper.phase = "Cu";
  nine.phase = "9";
  struct Case {
    std::string text;
    GrainReadOptions options;
    std::string message;
  };
  // Without --phase a map needs exactly one m-3m phase: none and two are both refused. With
  // --phase, the chosen phase must exist, be the single one of that name and be m-3m. The refusals
  // list the phases so that the user can choose. In twoCubic the reflector families follow the
  // second phase and so belong to Cu, which is why choosing Cu is accepted although Ni lists none.
  const Case cases[] = {
      {hexagonal,
       {},
       "MAP has no m-3m phase, and only m-3m phases are twinned; its phases: 1 Ti (6/mmm)"},
      {monoclinic,
       {},
       "MAP has no m-3m phase, and only m-3m phases are twinned; its phases: 1 Zirconia (2/m)"},
      {twoCubic,
       {},
       "MAP has 2 m-3m phases: choose one with --phase NAME|NUMBER; its phases: 1 Ni (m-3m), 2 Cu "
       "(m-3m)"},
      {kCtf, titanium,
       "--phase titanium: phase 1 (Titanium, 6/mmm) of MAP is not m-3m, and only m-3m phases are "
       "twinned; its phases: 1 Titanium (6/mmm), 2 Nickel (m-3m)"},
      {kCtf, nine,
       "--phase 9: MAP has no phase of that number; its phases: 1 Titanium (6/mmm), 2 Nickel "
       "(m-3m)"},
      {twoCubic, copper, "(no error)"},
      {"# Phase 1\n# MaterialName Nickel\n# Symmetry 43\n# Phase 2\n# MaterialName Nickel\n"
       "# Symmetry 43\n0.1 0.2 0.3 0 0 1 1 1\n",
       nickel,
       "--phase nickel: two phases of MAP are named Nickel: give the number; its phases: 1 Nickel "
       "(m-3m), 2 Nickel (m-3m)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_of<runtime::UsageError>(c.text, c.options), c.message) << c.text;
  }
  // The table shows just that choosing Cu raises no error; this read shows that it keeps one of
  // the two rows, the other being of phase 1.
  const GrainReading second = read_text(twoCubic, copper);
  EXPECT_EQ(second.list.grains.size(), 1u);
}

// An m-3m phase is twinned only where its header shows a face-centred lattice; any other is
// refused with what the header shows, or with --assume-fcc taken with a note.
TEST(TexpoleGrainMap, M3mPhasesNotShownFaceCentredAreRefusedUnlessAssumed) {
  // The families go between the symmetry line and the one data row, so they belong to phase 1. An
  // empty string gives a phase that lists no reflectors.
  const auto ang = [](const std::string& families) {
    return "# Phase 1\n# MaterialName Iron\n# Symmetry 43\n" + families + "0.1 0.2 0.3 0 0 1 1 1\n";
  };
  // The group becomes the sixth field of the phase line, while the Laue group stays 11. The cases
  // can therefore pair an m-3m phase with a space group that does not agree with it.
  const auto ctf = [](const std::string& group) {
    return "Channel Text File\nPhases\t1\n3;3;3\t90;90;90\tIron\t11\t" + group +
           "\nPhase\tX\tY\tBands\tError\tEuler1\tEuler2\tEuler3\n1\t0\t0\t8\t0\t1\t2\t3\n";
  };
  // The index sums are 2, 2 and 4, all even, as a body-centred lattice requires. {200} would also
  // suit a face-centred one; {110} and {211} mix odd and even indices and rule that out.
  const std::string bcc =
      "# hklFamilies 1 1 0 1 0 1\n# hklFamilies 2 0 0 1 0 1\n# hklFamilies 2 1 1 1 0 1\n";
  const std::string refused =
      ", and only face-centred cubic phases are twinned on the {111}<112> systems; if it is "
      "face-centred all the same, say so with --assume-fcc";
  struct Case {
    std::string text;
    std::string shows;  // empty: face-centred, taken
  };
  // A face-centred lattice reflects where the three indices are all odd or all even: {111}, {200},
  // {311} and {220} pass, with signs making no difference. {110} is mixed with an even sum, so the
  // message can name a body-centred lattice; {100} is mixed with an odd sum and no lattice is
  // named. For a .ctf the space group decides: 196 and 225 are face-centred, 221 is primitive and
  // 230 is body-centred. No families, group 0 or a group outside 195 to 230 leaves the lattice not
  // shown, which is refused just as a wrong one is.
  const Case cases[] = {
      {ang("# hklFamilies 1 1 1 1 0 1\n# hklFamilies 2 0 0 1 0 1\n# hklFamilies 3 1 1 1 0 1\n"),
       ""},
      {ang("# hklFamilies -1 1 -1 1 0 1\n# hklFamilies 2 2 0 1 0 1\n"), ""},
      {ang(bcc), "not face-centred (reflector {110}: a body-centred lattice)"},
      {ang("# hklFamilies 1 1 1 1 0 1\n# hklFamilies 1 0 0 1 0 1\n"),
       "not face-centred (reflector {100})"},
      {ang(""), "lattice not shown (no reflector families listed)"},
      {ctf("225"), ""},
      {ctf("196"), ""},
      {ctf("230"), "not face-centred (space group 230: a body-centred lattice)"},
      {ctf("221"), "not face-centred (space group 221: a primitive lattice)"},
      {ctf("0"), "lattice not shown (space group 0)"},
      {ctf("11"),
       "lattice not shown (space group 11, outside the cubic groups 195-230, which contradicts "
       "its Laue group m-3m)"},
      // Indices at the ends of the integers: their parity, with no sum that overflows.
      {ang("# hklFamilies 2147483647 2147483647 2147483647 1 0 1\n"), ""},
      {ang("# hklFamilies 2147483647 2147483647 -2147483648 1 0 1\n"),
       "not face-centred (reflector {21474836472147483647-2147483648}: a body-centred "
       "lattice)"},
  };
  GrainReadOptions assumed;
  assumed.assumeFcc = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string phase = "MAP: phase 1 (Iron, m-3m): ";
    // An empty shows stands for a map that is taken, so the expected text becomes what message_of
    // returns when nothing is thrown.
    EXPECT_EQ(message_of<runtime::UsageError>(c.text),
              c.shows.empty() ? "(no error)" : phase + c.shows + refused);
    const GrainReading read = read_text(c.text, assumed);
    EXPECT_EQ(read.list.grains.size(), 1u);
    // The summary comes first and the note on the assumption second. Where the header already
    // shows a face-centred lattice the option changes nothing and adds no note, so one note is
    // expected.
    ASSERT_EQ(read.notes.size(), c.shows.empty() ? 1u : 2u);
    if (!c.shows.empty()) {
      EXPECT_EQ(read.notes[1],
                "note: " + phase + c.shows + "; twinned as face-centred, as --assume-fcc says");
    }
  }
  EXPECT_EQ(message_of<runtime::UsageError>("1 2 3\n", assumed),
            "--assume-fcc is for a map (.ang, .ctf), and MAP is not one");
}

TEST(TexpoleGrainMap, RadianLookingListsAreWarned) {
  std::string ten, nine;
  // Ten rows whose third angle runs from 0 to 0.6 * 9 = 5.4, below 2 pi (about 6.283), so that all
  // thirty angles could be radians.
  for (int i = 0; i < 10; ++i) ten += "0.5 1.5 " + std::to_string(0.6 * i) + "\n";
  // Dropping the first line leaves nine rows, one too few for the warning.
  nine = ten.substr(ten.find('\n') + 1);
  const GrainReading radians = read_text(ten);
  ASSERT_EQ(radians.notes.size(), 1u);
  EXPECT_EQ(radians.notes[0],
            "warning: MAP: every angle of its 10 orientations lies within 0 to 2 pi: if they "
            "are radians, say so with --radians");
  EXPECT_TRUE(read_text(nine).notes.empty());
  // One angle of 7 lies above 2 pi, and that is enough to withhold the warning from the whole
  // list.
  EXPECT_TRUE(read_text(ten + "7 1 1\n").notes.empty());
  GrainReadOptions inRadians;
  inRadians.radians = true;
  const GrainReading converted = read_text(ten, inRadians);
  EXPECT_TRUE(converted.notes.empty());
  // The tenth row has 5.4 as its third angle, about 309.397 degrees after conversion. Saying that
  // the angles are radians also silences the warning.
  EXPECT_NEAR(converted.list.grains[9].angles.phi2, 5.4 * kDegrees, 1e-9);
}

TEST(TexpoleGrainMap, ColumnTableInRadiansIsTheSameGrainsAsInDegrees) {
  const std::string degrees =
      "# exported\nIndex Phase X Y Euler1 Euler2 Euler3 Area\n"
      "1 1 0 0 10 20 30 2.5\n2 1 1 0 40 50 60 0\n3 1 2 0 70,80,90 1\n";
  // Commas separate the fields here and the second row ends in one, which adds no field that
  // matters. The first column is a running number, so the angles are columns 2 to 4, counted from
  // 1.
  std::string radians = "1,0.5,0.25,1.5\n2,1.0,0.75,2.5,\n";
  GrainReadOptions byName, byNumber;
  // "euler2" must find "Euler2", so case is ignored in column names too. A fourth entry names the
  // weight column; with three entries the rows weigh 1.
  byName.columns = {"Euler1", "euler2", "Euler3", "Area"};
  byNumber.columns = {"2", "3", "4"};
  byNumber.radians = true;
  const GrainReading named = read_text(degrees, byName);
  ASSERT_EQ(named.list.grains.size(), 2u);
  EXPECT_EQ(named.list.grains[0].angles.phi2, 30.0);
  EXPECT_EQ(named.list.grains[1].angles.phi1, 70.0);
  // Row 2 has area 0 and is left out, so the sum is 2.5 + 1 = 3.5. That row is counted in the
  // summary as "of weight 0" and not as an error. The Phase column is ignored, as no phase column
  // was asked for.
  EXPECT_EQ(std::ldexp(named.list.scaledWeightSum, -named.list.weightExponent), 3.5);
  EXPECT_EQ(named.notes[0],
            "MAP: column table, phi1 5, Phi 6, phi2 7, weight 8 in degrees: 3 rows, 2 used, 1 of "
            "weight 0");
  const GrainReading numbered = read_text(radians, byNumber);
  ASSERT_EQ(numbered.list.grains.size(), 2u);
  expect_angles(numbered.list.grains[1], 1.0 * kDegrees, 0.75 * kDegrees, 2.5 * kDegrees);
  EXPECT_EQ(numbered.notes[0],
            "MAP: column table, phi1 2, Phi 3, phi2 4 in radians: 2 rows, 2 used");

  // The same angles in radians and in degrees give the same grains (to the last bits of the
  // conversion).
  std::string inDegrees, inRadians;
  for (int i = 0; i < 20; ++i) {
    const double a = 0.1 * i, b = 0.05 * i, c = 0.3 * i;
    inRadians += std::to_string(i) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                 std::to_string(c) + "\n";
    char line[128];
    // std::to_string writes six decimals, so the degrees are worked out from that text read back
    // and not from a, b and c; otherwise the two tables would hold different angles. %.17g writes
    // enough digits to read the same double again. A line needs at most 2 + 3 * 25 + 1 characters,
    // which fits in 128.
    std::snprintf(line, sizeof line, "%d %.17g %.17g %.17g\n", i,
                  std::stod(std::to_string(a)) * kDegrees, std::stod(std::to_string(b)) * kDegrees,
                  std::stod(std::to_string(c)) * kDegrees);
    inDegrees += line;
  }
  GrainReadOptions plain;
  plain.columns = {"2", "3", "4"};
  const GrainReading a = read_text(inRadians, byNumber), b = read_text(inDegrees, plain);
  ASSERT_EQ(a.list.grains.size(), b.list.grains.size());
  for (std::size_t i = 0; i < a.list.grains.size(); ++i) {
    // The comparison is exact, with no tolerance: radians converted by the reader must give the
    // same doubles as degrees converted here with kDegrees.
    EXPECT_EQ(a.list.grains[i].angles.phi1, b.list.grains[i].angles.phi1);
    EXPECT_EQ(a.list.grains[i].angles.Phi, b.list.grains[i].angles.Phi);
    EXPECT_EQ(a.list.grains[i].angles.phi2, b.list.grains[i].angles.phi2);
  }

  // A heading written as the last comment before the rows serves too.
  GrainReadOptions commented;
  commented.columns = {"phi1", "Phi", "phi2"};
  EXPECT_EQ(read_text("# phi1 Phi phi2 weight\n1 2 3 4\n", commented).list.grains[0].angles.Phi,
            2.0);
  EXPECT_EQ(message_of<runtime::InputFileError>(degrees,
                                                [] {
                                                  GrainReadOptions o;
                                                  o.columns = {"phi1", "Phi", "phi2"};
                                                  return o;
                                                }()),
            "MAP:2: --columns: no column is named 'phi1' (the phi1 column); the names are: Index "
            "Phase X Y Euler1 Euler2 Euler3 Area");
  // A name past the columns a row is read in is told as such.
  std::string wide;
  // The loop writes c1 to c299, which makes phi1 column 300. The name does exist in the heading,
  // so the message gives its place and the limit of 256 instead of saying that no such column is
  // there.
  for (int k = 1; k < 300; ++k) wide += "c" + std::to_string(k) + " ";
  wide += "phi1 Phi phi2\n";
  EXPECT_EQ(message_of<runtime::InputFileError>(wide + "1 2 3\n", commented),
            "MAP:1: --columns: the phi1 column 'phi1' is column 300, past the 256 columns a "
            "table's rows are read in");
}

// A table's phase column: rows of id 0 are not indexed (an exported map's unindexed points at
// (180, 0, 0)), --phase V keeps rows of id V, and the summary counts them as a map's does.
TEST(TexpoleGrainMap, ColumnTablePhaseColumnLeavesOutUnindexedRows) {
  const std::string table =
      "phi1 Phi phi2 phase x y\n180 0 0 0 0 0\n10 20 30 1 1 0\n40 50 60 2 2 0\n"
      "180 0 0 0 3 0\n70 80 90 1 4 0\n";
  GrainReadOptions named, numbered, kept, badKept;
  // The four option sets share the same angle columns and differ in how the phase is asked for, so
  // differences between their results come from the phase options alone.
  named.columns = numbered.columns = kept.columns = badKept.columns = {"1", "2", "3"};
  named.phaseColumn = kept.phaseColumn = badKept.phaseColumn = "Phase";
  numbered.phaseColumn = "4";
  kept.phase = "1";
  badKept.phase = "Nickel";
  const GrainReading all = read_text(table, named);
  // Without --phase the rows of ids 1 and 2 are both kept, and just the two rows of id 0 go. The
  // second grain is therefore the row of id 2, with phi1 40.
  ASSERT_EQ(all.list.grains.size(), 3u);
  EXPECT_EQ(all.list.grains[1].angles.phi1, 40.0);
  EXPECT_EQ(all.notes[0],
            "MAP: column table, phi1 1, Phi 2, phi2 3, phase 4 in degrees: 5 rows, 3 used, 2 not "
            "indexed");
  EXPECT_EQ(read_text(table, numbered).notes[0], all.notes[0]);
  const GrainReading one = read_text(table, kept);
  // With --phase 1 the row of id 2 goes as well, so the second grain is now the last row of the
  // table, with phi1 70. The counts still add up: 2 used, 2 not indexed and 1 of other phases make
  // 5 rows.
  ASSERT_EQ(one.list.grains.size(), 2u);
  EXPECT_EQ(one.list.grains[1].angles.phi1, 70.0);
  EXPECT_EQ(one.notes[0],
            "MAP: column table, phi1 1, Phi 2, phi2 3, phase 4 in degrees: 5 rows, 2 used, 2 not "
            "indexed, 1 of other phases");

  EXPECT_EQ(message_of<runtime::UsageError>(table, badKept),
            "--phase Nickel: a column table's phase is its id, a whole number of its phase column");
  EXPECT_EQ(message_of<runtime::InputFileError>(table + "1 2 3 1.5 0 0\n", named),
            "MAP:7: phase '1.5' is not a whole number");
  GrainReadOptions missing = named;
  missing.phaseColumn = "grain";
  EXPECT_EQ(message_of<runtime::InputFileError>(table, missing),
            "MAP:1: --phase-column: no column is named 'grain' (the phase column); the names "
            "are: phi1 Phi phi2 phase x y");
  // The table does have a column headed phase, but --phase needs --phase-column to say so. Without
  // it the input is treated as one that has no phases.
  GrainReadOptions noColumn;
  noColumn.columns = {"1", "2", "3"};
  noColumn.phase = "1";
  EXPECT_EQ(message_of<runtime::UsageError>(table, noColumn),
            "--phase is for a map (.ang, .ctf), and MAP is not one");
  GrainReadOptions list;
  list.phaseColumn = "4";
  EXPECT_EQ(message_of<runtime::UsageError>("1 2 3\n", list),
            "--phase-column is for a column table, and MAP is not one");
  EXPECT_EQ(message_of<runtime::UsageError>(kCtf, list),
            "--phase-column is for a column table, and MAP is a .ctf map");
}

TEST(TexpoleGrainMap, EveryMalformedMapNamesTheFileAndLine) {
  const std::string ctfHead =
      "Channel Text File\nPhases\t1\n3.5;3.5;3.5\t90;90;90\tNi\t11\t225\n"
      "Phase\tX\tY\tBands\tError\tEuler1\tEuler2\tEuler3\tMAD\tBC\tBS\n";
  struct Case {
    std::string text;
    std::string message;
  };
  // The line named is where the trouble shows: the last line read when a header is cut short, the
  // "# Phase 2" line when that phase lacks its symmetry, the row itself for a bad value. Faults of
  // the input as a whole, an unread file format or no point left to twin, give the name without a
  // line. The angle 1e307 is a valid double, but times 57.3 it passes the largest one, about
  // 1.8e308, so it is refused instead of becoming infinite.
  const Case cases[] = {
      {kAngHeader, "MAP:12: the header ends without any data line"},
      {kAngHeader.substr(0, kAngHeader.find("# Symmetry")),
       "MAP:3: the header of an .ang ends without its # Symmetry line or any data line: the file "
       "is cut short"},
      {[] {
         std::string noSymmetry = kAngHeader;
         for (std::size_t at; (at = noSymmetry.find("# Symmetry")) != std::string::npos;)
           noSymmetry.erase(at, noSymmetry.find('\n', at) + 1 - at);
         return noSymmetry + kAngData;
       }(),
       "MAP:11: the header has the marks of an .ang (# Phase, # MaterialName, # hklFamilies, "
       "# GRID) but no # Symmetry line: an .ang without its symmetry cannot be read"},
      {"# GRID: SqrGrid\n0.1 0.2 0.3 0 0 1 1 1\n",
       "MAP:2: the header has the marks of an .ang (# Phase, # MaterialName, # hklFamilies, "
       "# GRID) but no # Symmetry line: an .ang without its symmetry cannot be read"},
      {kAngHeader + "0.1 0.2 0.3 0 0\n",
       "MAP:13: 5 fields; an .ang data line has at least 8 (phi1 Phi phi2 x y IQ CI phase)"},
      {kAngHeader + kAngData + "0.1 0.2 0.3 0 0 1 1 3\n",
       "MAP:18: phase '3' is not a phase of the header"},
      {kAngHeader + "0.1 0.2 abc 0 0 1 1 1\n", "MAP:13: phi2 'abc' is not a number"},
      {kAngHeader + "0.1 0.2 1e307 0 0 1 1 1\n",
       "MAP:13: an angle too large to be turned from radians into degrees"},
      {kAngHeader + "0.1 0.2 0.3 0 0 1 1 1.5\n",
       "MAP:13: phase '1.5' is not a phase of the header"},
      {"# Phase 1\n# Symmetry 43\n# Phase 2\n# MaterialName X\n0 0 0 0 0 1 1 1\n",
       "MAP:3: # Phase 2 has no # Symmetry line before the next phase or the data"},
      {"# Symmetry cubic\n0 0 0 0 0 1 1 1\n",
       "MAP:1: # Symmetry 'cubic': the symmetry code is not a whole number"},
      {"Channel Text File\nPrj\tx\n", "MAP:2: the header ends without its Phases line"},
      {"Channel Text File\nPhases\t2\n3.5;3.5;3.5\t90;90;90\tNi\t11\n",
       "MAP:3: the header ends after 1 of its phase lines"},
      {"Channel Text File\nPhases\t1\n3.5;3.5;3.5\t90;90;90\tNi\t11\n",
       "MAP:3: the header ends before the column line (Phase X Y Bands Error Euler1 Euler2 Euler3 "
       "...)"},
      {"Channel Text File\nPhases\t1\n3.5;3.5;3.5\t90;90;90\tNi\n",
       "MAP:3: phase line 1: its fourth field (the Laue group) is not a whole number; a phase line "
       "holds lengths, angles, name, Laue group, ... separated by tabs"},
      {"Channel Text File\nPhases\t1\n3.5;3.5;3.5\t90;90;90\tNi\t11\n1\t2\t3\n",
       "MAP:4: a line of numbers before the column line (Phase X Y Bands Error Euler1 Euler2 "
       "Euler3 ...)"},
      {ctfHead + "1\t0\t0\t8\t0\t1\t2\n",
       "MAP:5: 7 fields; a data line of this .ctf has at least 8 (Phase X Y Bands Error Euler1 "
       "Euler2 Euler3 ...)"},
      {ctfHead + "1\t0\t0\t8\t0\t1\t2\t3\n3\t0\t0\t8\t0\t1\t2\t3\n",
       "MAP:6: Phase '3' is not 0 (not indexed) or a phase of the header (1 to 1)"},
      {ctfHead + "1\t0\t0\t8\t0\t1\tx\t3\n", "MAP:5: Euler2 'x' is not a number"},
      {ctfHead + "0\t0\t0\t0\t0\t0\t0\t0\n",
       "MAP: no point of phase 1 (Ni, m-3m) to twin: 1 points, 0 used, 1 not indexed"},
      {"\x89HDF\r\n\x1a\n\0\0\0",
       "MAP: an HDF5 file (.h5, .h5oina, ...), which texpole does not read: export the map from "
       "the acquisition software as an .ang or a .ctf file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_of<runtime::InputFileError>(c.text), c.message) << c.text;
  }
}

TEST(TexpoleGrainMap, OptionsThatDoNotFitTheFileAreUsageErrors) {
  // Each set carries one option, so the message can come from that option alone. These are usage
  // errors, not input file errors: the file is sound and the option does not apply to its kind.
  GrainReadOptions columns, radians, phase, minCi;
  columns.columns = {"1", "2", "3"};
  radians.radians = true;
  phase.phase = "1";
  minCi.minCi = 0.1;
  EXPECT_EQ(message_of<runtime::UsageError>(kCtf, columns),
            "--columns is for a column table, and MAP is a .ctf map");
  EXPECT_EQ(message_of<runtime::UsageError>(kAngHeader + kAngData, radians),
            "--radians is for a list or a column table, and MAP is an .ang map, whose angle unit "
            "is known");
  EXPECT_EQ(message_of<runtime::UsageError>("1 2 3\n", phase),
            "--phase is for a map (.ang, .ctf), and MAP is not one");
  EXPECT_EQ(message_of<runtime::UsageError>(kCtf, minCi),
            "--min-ci is for an .ang map, and MAP is not one");
}

TEST(TexpoleGrainMap, LinesAreBoundedWhereverTheyFall) {
  // The blanks leave room for the six characters of " 4 5 6", which bring the line to exactly
  // kLongestLine. The two cases that fail end in seven characters instead, once in a data row and
  // once in a comment before the data, so the bound is shown to hold in both places.
  const std::string longest(kLongestLine - 6, ' ');
  // A line of exactly the longest length (CR LF not counted) is read; one byte more is not.
  EXPECT_EQ(read_text("1 2 3\n" + longest + " 4 5 6\r\n").list.grains.size(), 2u);
  EXPECT_EQ(message_of<runtime::InputFileError>("1 2 3\n" + longest + "  4 5 6\n"),
            "MAP:2: a line longer than 1048576 bytes");
  EXPECT_EQ(message_of<runtime::InputFileError>("# c\n" + longest + "#123456\n1 2 3\n"),
            "MAP:2: a line longer than 1048576 bytes");
  // A line that never ends: the reading stops within a few blocks.
  class Endless : public ListSource {
   public:
    // Fills all the room it is given with the digit 1, so no line end ever comes. The cut-off at
    // 64 MiB returns 0, which ends the input, so a reader that did not stop by itself would fail
    // the test instead of running on until memory is gone.
    std::size_t read(char* into, std::size_t room) override {
      served += room;
      EXPECT_LT(served, std::size_t{64} << 20);
      if (served >= std::size_t{64} << 20) return 0;
      std::memset(into, '1', room);
      return room;
    }
    std::size_t served = 0;
  };
  // The endless line comes first in the input, after one data row, or after 3 MiB of empty lines,
  // which puts it well past the first block read.
  for (const std::string& start :
       {std::string(), std::string("1 2 3\n"), std::string(3 << 20, '\n')}) {
    Endless endless;
    TextSource head(start);
    class Then : public ListSource {
     public:
      // Joins two sources, giving the second one's bytes once the first returns 0. It holds
      // references, so head and endless are declared before it and outlive it. After the first
      // source runs out it is asked again on each call and has to keep returning 0.
      Then(ListSource& a, ListSource& b) : a_(a), b_(b) {}
      std::size_t read(char* into, std::size_t room) override {
        const std::size_t n = a_.read(into, room);
        return n != 0 ? n : b_.read(into, room);
      }
      ListSource& a_;
      ListSource& b_;
    } source(head, endless);
    std::string message;
    try {
      read_grains(source, "ZERO", GrainReadOptions{});
    } catch (const runtime::InputFileError& error) {
      message = error.message();
    }
    const std::size_t line = start.size() == 6 ? 2 : start.empty() ? 1 : start.size() + 1;
    EXPECT_EQ(message, "ZERO:" + std::to_string(line) + ": a line longer than 1048576 bytes");
    // The bound on a line is 1 MiB, so stopping before 8 MiB shows that the reader gives up soon
    // after passing it.
    EXPECT_LT(endless.served, std::size_t{8} << 20);
  }
}

TEST(TexpoleGrainMap, SameGrainsAndSameFaultForEveryThreadCountAndPiece) {
  // About 3 MiB of .ang with lone CR line ends, CR LF and LF mixed: several chunks.
  std::string map = kAngHeader;
  for (int i = 0; i < 40000; ++i) {
    const char* ends[] = {"\n", "\r\n", "\r"};
    // The CI runs through 0.0 to 0.6 in steps of 0.1 and the phase switches between 1 and 2, so
    // points of both kinds to drop are spread over all the chunks. A lone CR is followed by a
    // digit and not by LF, so each of the three endings closes one line.
    map += std::to_string(0.0001 * i) + " 1.0 2.0 0 0 1500 " + std::to_string(i % 7 * 0.1) + " " +
           std::to_string(1 + i % 2) + " 1 1.0 and some further columns to fill the line" +
           ends[i % 3];
  }
  GrainReadOptions one;
  one.minCi = 0.3;
  const GrainReading whole = read_text(map, one);
  // Half of the 40000 points are nickel, and four of the seven CI values reach the bound, which
  // leaves about 11400. The limit of 10000 also tells whether a CI equal to the bound is kept:
  // without 0.3 about 8600 would remain.
  ASSERT_GT(whole.list.grains.size(), 10000u);
  // The bad row stands in the middle, with all the good rows repeated after it, so other threads
  // have work beyond it. Its number is 12 header lines + 40000 rows + 1 = 40013, which comes out
  // right only if lines are counted across chunks and the three endings count alike.
  const std::string bad = map + "0.1 0.2 0.3 0 0 1 1 7\n" + map.substr(kAngHeader.size());
  const std::string badMessage = message_of<runtime::InputFileError>(bad, one);
  EXPECT_EQ(badMessage, "MAP:40013: phase '7' is not a phase of the header");
  for (int threads : {1, 2, 3, 8}) {
    // Pieces of 4093 bytes do not follow the line lengths, so a piece can end inside a number or
    // between CR and LF. The largest size is the one that the reference read used.
    for (std::size_t piece :
         {std::size_t{4093}, std::size_t{1} << 20, static_cast<std::size_t>(-1)}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(piece));
      GrainReadOptions options = one;
      options.threads = threads;
      const GrainReading read = read_text(map, options, piece);
      ASSERT_EQ(read.list.grains.size(), whole.list.grains.size());
      // Compares the bytes, so a difference in the last bit, or -0.0 in place of 0.0, fails the
      // test. The sizes are asserted equal first, which keeps memcmp within both arrays.
      EXPECT_EQ(std::memcmp(read.list.grains.data(), whole.list.grains.data(),
                            whole.list.grains.size() * sizeof(ListedGrain)),
                0);
      EXPECT_EQ(read.notes, whole.notes);
      try {
        // Calls read_grains directly because message_of takes no piece size. The failure after it
        // is reached only when the bad row goes unnoticed.
        TextSource source(bad, piece);
        read_grains(source, "MAP", options);
        ADD_FAILURE() << "no fault";
      } catch (const runtime::InputFileError& error) {
        EXPECT_EQ(error.message(), badMessage);
      }
    }
  }
}

// The shipped maps and list as another system may write them: a byte-order mark, CR LF or lone
// CR line ends, blanks and tabs after every line, no line end after the last: the same grains
// and the same notes.
TEST(TexpoleGrainMap, LineEndsMarksAndTrailingBlanksChangeNoGrain) {
  // Rewrites text, whose lines end in LF, with tail and then end after each line. A last line
  // without LF gets them too: lf is then set to the size of the text, which also ends the loop.
  const auto with_lines = [](const std::string& text, const std::string& end,
                             const std::string& tail) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t lf = text.find('\n', at);
      if (lf == std::string::npos) lf = text.size();
      out += text.substr(at, lf - at) + tail + end;
      at = lf + 1;
    }
    return out;
  };
  const std::string folder = std::string(EXAMPLES_DIR) + "/";
  for (const char* file : {"grain-maps/nickel-map.ang", "grain-maps/nickel-map.ctf",
                           "grain-lists/copper-brass-300.txt"}) {
    SCOPED_TRACE(file);
    // Binary mode keeps the line ends as they are on disk, whatever the platform would otherwise
    // turn them into.
    std::ifstream in(folder + file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::erase(text, '\r');  // the .ctf is shipped with CR LF: each form is made from LF
    const GrainReading plain = read_text(text);
    // Guards against a comparison that passes because hardly anything was read.
    ASSERT_GT(plain.list.grains.size(), 100u);
    // Each of the first five forms changes one thing: the mark at the start, CR LF, lone CR,
    // blanks after the lines, or the last byte cut off. The sixth joins a mark, a tab after each
    // line and lone CR, and drops the final CR, so that its text ends in a tab.
    const std::string variants[] = {
        "\xef\xbb\xbf" + text,
        with_lines(text, "\r\n", ""),
        with_lines(text, "\r", ""),
        with_lines(text, "\n", " \t "),
        text.substr(0, text.size() - 1),
        "\xef\xbb\xbf" +
            with_lines(text, "\r", "\t").substr(0, with_lines(text, "\r", "\t").size() - 1),
    };
    for (const std::string& variant : variants) {
      const GrainReading read = read_text(variant);
      ASSERT_EQ(read.list.grains.size(), plain.list.grains.size());
      EXPECT_EQ(std::memcmp(read.list.grains.data(), plain.list.grains.data(),
                            plain.list.grains.size() * sizeof(ListedGrain)),
                0);
      // Both reads go through read_text and carry the name MAP, so the notes can be compared
      // whole, counts included.
      EXPECT_EQ(read.notes, plain.notes);
    }
  }
}

TEST(TexpoleGrainMap, ShippedAngAndCtfAreTheSameGrains) {
  const std::string folder = std::string(EXAMPLES_DIR) + "/grain-maps/";
  const GrainReading ang = read_grains_file(folder + "nickel-map.ang", GrainReadOptions{});
  const GrainReading ctf = read_grains_file(folder + "nickel-map.ctf", GrainReadOptions{});
  // Both sizes are asserted before the loop indexes the two lists side by side. The number agrees
  // with the summary below: 192 points less 10 not indexed and 11 of other phases leaves 171.
  ASSERT_EQ(ang.list.grains.size(), 171u);
  ASSERT_EQ(ctf.list.grains.size(), 171u);
  for (std::size_t i = 0; i < 171; ++i) {
    // Radians to 5 decimals against degrees to 4.
    EXPECT_NEAR(ang.list.grains[i].angles.phi1, ctf.list.grains[i].angles.phi1, 1e-4);
    EXPECT_NEAR(ang.list.grains[i].angles.Phi, ctf.list.grains[i].angles.Phi, 1e-4);
    EXPECT_NEAR(ang.list.grains[i].angles.phi2, ctf.list.grains[i].angles.phi2, 1e-4);
  }
  // The note begins with the path of the file, which depends on where the examples lie, so the
  // comparison starts at ": .ctf".
  EXPECT_EQ(ctf.notes[0].substr(ctf.notes[0].find(": .ctf")),
            ": .ctf, phase 1 (Nickel, m-3m): 192 points, 171 used, 10 not indexed, 11 of other "
            "phases");
}

TEST(TexpoleGrainMap, FrameTakesTheFileAxesToRdTdNd) {
  // Just RD and ND are set, and TD follows from them as ND x RD: z x y = -x.
  SampleFrame frame;
  frame.rd = *parse_signed_axis("y");
  frame.nd = *parse_signed_axis("z");
  const kernel::Mat3 M = frame_matrix(frame);
  // The rows are RD, TD and ND written in the file's axes: RD is y, TD is -x and ND is z.
  const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(M.a[k], rows[k]);
  // Text that is not one axis letter with at most one sign gives an empty result and does not
  // throw, so a caller has to test the result before using it.
  EXPECT_FALSE(parse_signed_axis("w"));
  EXPECT_FALSE(parse_signed_axis("--x"));
  EXPECT_EQ(axis_text(*parse_signed_axis("-y")), "-y");
  // A cube grain read with RD along y: the crystal's [010] is along RD, its [100] along -TD.
  GrainReadOptions options;
  options.frame = frame;
  const GrainReading read = read_text("0 0 0\n", options);
  // With all angles 0 the crystal's [100] lies along the file's x, which is -TD in the new frame.
  // Turning about ND from RD to -TD takes 270 degrees, and the range from 0 to 360 is why it is
  // not -90. Phi stays 0 because ND is still the file's z.
  EXPECT_NEAR(read.list.grains[0].angles.phi1, 270.0, 1e-12);
  EXPECT_NEAR(read.list.grains[0].angles.Phi, 0.0, 1e-12);
}

}  // namespace
}  // namespace maps
