// strainsweep's dialogue run as a program in a fresh folder: the exact console transcript,
// and the strain files that the texture menu creates, keeps and leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/dialogue_script.h"
#include "tests/support/program_runner.h"

namespace strainsweep {
namespace {

using test_support::DialogueScript;
using test_support::list_files;
using test_support::read_file;
using test_support::run_program;
using test_support::TempDir;
using Files = std::vector<std::string>;

// From the grain count to the final "N" and the quit: the sweep never runs.
DialogueScript& rest_then_quit(DialogueScript& s) {
  // The "N" leads back to the deformation menu, where "0" quits with status 0. The script is
  // extended in place, so the caller's transcript and input grow together.
  return s.grain_count("1")
      .variant_count("1")
      .equal_fractions("Y")
      .total_fraction("1")
      .final_confirmation("N")
      .deformation_menu("0");
}

TEST(StrainsweepDialogueRun, TensorCubeAndTheWholeTranscript) {
  DialogueScript s;
  // Six answers describe the whole symmetric tensor: the first row, then the rest of the upper
  // triangle. 1, 2, 3, 5, 6, 9 are echoed as the rows 1 2 3, 2 5 6 and 3 6 9.
  s.banner().deformation_menu("3").tensor_entry({"1", "2", "3", "5", "6", "9"});
  s.tensor_echo({"  |   1.0000   2.0000   3.0000|", "  |   2.0000   5.0000   6.0000|",
                 "  |   3.0000   6.0000   9.0000|"},
                "Y");
  // The menu ends at 11, so 12 is the first number past it. The program complains and reads the
  // next line as a new answer to the same question.
  s.strainsweep_texture_menu("12").says("  WRONG INPUTE!!!!").strainsweep_texture_menu("1");
  s.sweep_range("3", "1").grain_count("1").variant_count("13").says("WRONG INPUT!!!");
  // 0.6 and 0.5 add up to 1.1, so both fractions are asked again from the first, not only the one
  // that went over.
  s.variant_count("2").equal_fractions("N").fractions({"0.6", "0.5"}).says("WRONG INPUT");
  s.fractions({"0.5", "0.5"}).final_confirmation("y").says("WRONG INPUT!!!");
  s.final_confirmation("N").deformation_menu("0");
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  // Refused answers are not fatal: the run goes on to the quit and ends with status 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "strainsweep: line 9 (texture): '12' is not one of 0 to 11; the question is asked "
            "again and line 10 is read as its answer\n"
            "strainsweep: line 14 (twin variants operating): '13' is not one of 1 to 12; the "
            "question is asked again and line 15 is read as its answer\n"
            "strainsweep: line 18 (volume fraction of variant 2): '0.5' ends fractions that add "
            "up to 1.1, over 1; the fractions are asked again and line 19 is read as the first\n"
            "strainsweep: line 21 (final confirmation): 'y' is not Y or N; the question is asked "
            "again and line 22 is read as its answer\n");
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_EQ(list_files(dir.path()), Files{"STRAIN-CUBE.TXT"});
  // The file exists because the texture was chosen, and it is empty because the "N" at the end
  // came before any sweep wrote a row.
  EXPECT_EQ(read_file(dir / "STRAIN-CUBE.TXT"), "");
}

// The file is created at the texture answer, so its error comes before any further question.
TEST(StrainsweepDialogueRun, ExistingStrainFileEndsTheProgramAtTheTextureAnswer) {
  DialogueScript s;
  s.banner().deformation_menu("1").strainsweep_texture_menu("1");
  // These answers would be enough to carry the dialogue on to its final "Y". A program that went
  // past the texture menu would therefore print more prompts and no longer match the transcript.
  s.answers("3").answers("1").answers("1").answers("1").answers("Y").answers("1").answers("Y");
  TempDir dir;
  test_support::write_file(dir / "STRAIN-CUBE.TXT", "earlier rows\n");
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, s.transcript);
  // The note of the folder check before the first question, then the runtime's error.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
            "strainsweep: STRAIN-CUBE.TXT is in this folder: the run stops if it comes to create "
            "that name (run it in a fresh folder or give --output-dir)");
  EXPECT_NE(result.err.find("\nopen: 'new' file exists\n"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("STRAIN-CUBE.TXT"), std::string::npos) << result.err;
  EXPECT_EQ(list_files(dir.path()), Files{"STRAIN-CUBE.TXT"});
  // The earlier content must survive: a creation that truncated or appended to an existing file
  // would show up here.
  EXPECT_EQ(read_file(dir / "STRAIN-CUBE.TXT"), "earlier rows\n");
}

// The same texture again keeps its open file; another one closes it, empty, and creates its own.
TEST(StrainsweepDialogueRun, RestartKeepsOrReplacesTheStrainFile) {
  DialogueScript s;
  s.banner().deformation_menu("1").strainsweep_texture_menu("1").sweep_range("3", "1");
  s.grain_count("1").variant_count("1").equal_fractions("Y").total_fraction("1");
  // The second pass picks texture 1 again while STRAIN-CUBE.TXT already exists from the first.
  // Creating it anew would end the run with the 'new' file error, so status 0 shows that the open
  // file was kept.
  s.final_confirmation("N").deformation_menu("2").strainsweep_texture_menu("1");
  s.sweep_range("3", "1").grain_count("1").variant_count("1").equal_fractions("Y");
  s.total_fraction("1").final_confirmation("N").deformation_menu("1");
  // Texture 2 is a different choice, so the third pass adds STRAIN-GOSS.TXT. The Cube file stays
  // in the folder, empty, and is not removed.
  s.strainsweep_texture_menu("2").sweep_range("3", "1");
  rest_then_quit(s);
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  EXPECT_EQ(result.status, 0);
  // The folder was fresh at the start, so there is no note about existing names, and files made by
  // the run itself cause none later.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_EQ(list_files(dir.path()), (Files{"STRAIN-CUBE.TXT", "STRAIN-GOSS.TXT"}));
  EXPECT_EQ(read_file(dir / "STRAIN-CUBE.TXT"), "");
  EXPECT_EQ(read_file(dir / "STRAIN-GOSS.TXT"), "");
}

TEST(StrainsweepDialogueRun, RandomTextureGoesStraightToTheGrainCount) {
  DialogueScript s;
  // No sweep range is scripted: if the program asked for one, the grain count would be read as the
  // maximum angle and the transcript would differ.
  s.banner().deformation_menu("2").strainsweep_texture_menu("0");
  rest_then_quit(s);
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_EQ(list_files(dir.path()), Files{"STRAIN-RANDOM.TXT"});
}

TEST(StrainsweepDialogueRun, EqualFractionsQuestionAndTotalPrompt) {
  DialogueScript s;
  s.banner().deformation_menu("1").strainsweep_texture_menu("11").sweep_range("1", "0");
  s.grain_count("4").variant_count("4");
  // Only a capital "Y" alone is a yes, so "YES" is refused too. The "," is a null answer, which
  // has no earlier answer to keep on this first pass.
  for (const char* wrong : {"y", "YES", ","}) {
    s.equal_fractions(wrong).says("WRONG INPUT!!!");
  }
  // 1.0000001 is just above the limit of 1 and brings the total prompt back, without repeating the
  // question about equal fractions.
  s.equal_fractions("Y").total_fraction("1.0000001").says("WRONG INPUT");
  s.total_fraction("0.4").final_confirmation("N").deformation_menu("0");
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_EQ(list_files(dir.path()), Files{"STRAIN-E.TXT"});
}

// A fatal answer after the texture menu leaves the strain file on disk, empty.
TEST(StrainsweepDialogueRun, FatalAnswerLeavesTheStrainFileEmpty) {
  DialogueScript s;
  s.banner().deformation_menu("1").strainsweep_texture_menu("4").sweep_range("1", "");
  // Replaces the input that the calls above collected, while their transcript stays. The lines are
  // deformation 1, texture 4, maximum 1 and the bad interval "x", so the expected output ends at
  // the interval prompt.
  s.input = "1\n4\n1\nx\n";
  TempDir dir;
  const auto result = run_program(STRAINSWEEP_EXE, s.input, dir.path());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, s.transcript);
  EXPECT_EQ(result.err,
            "invalid number: incomprehensible list input\n"
            "apparent state: standard input\nlately reading\n"
            "strainsweep: answer on line 4 (angle interval): 'x' is not a number\n");
  EXPECT_EQ(list_files(dir.path()), Files{"STRAIN-COPPER.TXT"});
  EXPECT_EQ(read_file(dir / "STRAIN-COPPER.TXT"), "");
}

}  // namespace
}  // namespace strainsweep
