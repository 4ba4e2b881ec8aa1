// texpole's dialogue run as a program: answer scripts on standard input in a fresh folder,
// and the exact console transcript, exit status and error text that come back.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/dialogue_script.h"
#include "tests/support/program_runner.h"

namespace texpole {
namespace {

using test_support::DialogueScript;

constexpr std::array<std::string_view, 3> kEcho123569 = {"  |   1.0000   2.0000   3.0000|",
                                                         "  |   2.0000   5.0000   6.0000|",
                                                         "  |   3.0000   6.0000   9.0000|"};

// The shortest way from the Euler-space prompt (random texture) to the end of a pass, then
// "N" and quit: no output file is created on this road.
DialogueScript& random_rest_then_quit(DialogueScript& s) {
  return s.euler_space("1")
      .pole_family("100")
      .grain_count("1")
      .variant_count("1")
      .fractions({"1"})
      .final_confirmation("N")
      .deformation_menu("0");
}

struct RunCase {
  std::string name;
  DialogueScript script;
  int status = 0;
  std::string error;                // the whole of standard error
  bool transcriptIsPrefix = false;  // the run after the dialogue may print more
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

// The three lines of an answer error, and the fourth that names the answer.
std::string input_error(const std::string& what, const std::string& answer) {
  return what + "\napparent state: standard input\nlately reading\ntexpole: answer " + answer +
         "\n";
}

std::vector<RunCase> run_cases() {
  std::vector<RunCase> cases;
  // A refused answer adds its line to standard error (the answers do not come from a terminal).
  auto add = [&cases](std::string name, DialogueScript& s) {
    cases.push_back({std::move(name), s, 0, "", false});
    return &cases.back();
  };
  {
    DialogueScript s;
    add("QuitAtFirstMenu", s.banner().deformation_menu("0"));
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("7").says("  WRONG INPUT!!!").deformation_menu("4");
    add("WrongDeformationType", s.says("  WRONG INPUT!!!").deformation_menu("0"))->error =
        "texpole: line 1 (deformation): '7' is not one of 0 to 3; the question is asked again and "
        "line 2 is read as its answer\n"
        "texpole: line 2 (deformation): '4' is not one of 0 to 3; the question is asked again and "
        "line 3 is read as its answer\n";
  }
  {
    // "N" asks all six again; 10000 and -1000 do not fit F9.4.
    DialogueScript s;
    s.banner().deformation_menu("3").tensor_entry({"1", "2", "3", "5", "6", "9"});
    s.tensor_echo(kEcho123569, "N").tensor_entry({"10000", "2", "3", "5", "6", "-1000"});
    s.tensor_echo({"  |*********   2.0000   3.0000|", "  |   2.0000   5.0000   6.0000|",
                   "  |   3.0000   6.0000*********|"},
                  "Y AND CONTINUE");
    s.texpole_texture_menu("0");
    add("TensorEchoAndRetype", random_rest_then_quit(s));
  }
  {
    // Each wrong answer shows the echo again without asking the components.
    DialogueScript s;
    s.banner().deformation_menu("3").tensor_entry({"1", "2", "3", "5", "6", "9"});
    for (const char* wrong : {",", "y", "YES", "NO", "Yes"}) {
      s.tensor_echo(kEcho123569, wrong).says("WRONG INPUT!!!!");
    }
    s.tensor_echo(kEcho123569, "'Y'").texpole_texture_menu("0");
    add("TensorEchoWrongAnswers", random_rest_then_quit(s))->error =
        "texpole: line 8 (the tensor shown is correct): ',' is not Y or N; the question is asked "
        "again and line 9 is read as its answer\n"
        "texpole: line 9 (the tensor shown is correct): 'y' is not Y or N; the question is asked "
        "again and line 10 is read as its answer\n"
        "texpole: line 10 (the tensor shown is correct): 'YES' is not Y or N; the question is "
        "asked again and line 11 is read as its answer\n"
        "texpole: line 11 (the tensor shown is correct): 'NO' is not Y or N; the question is asked "
        "again and line 12 is read as its answer\n"
        "texpole: line 12 (the tensor shown is correct): 'Yes' is not Y or N; the question is "
        "asked again and line 13 is read as its answer\n";
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("11").says("  WRONG INPUTE!!!!");
    s.texpole_texture_menu("-1").says("  WRONG INPUTE!!!!").texpole_texture_menu("0");
    add("WrongTexture", random_rest_then_quit(s))->error =
        "texpole: line 2 (texture): '11' is not one of 0 to 10; the question is asked again and "
        "line 3 is read as its answer\n"
        "texpole: line 3 (texture): '-1' is not one of 0 to 10; the question is asked again and "
        "line 4 is read as its answer\n";
  }
  {
    // A textured choice goes back to the scatter angle.
    DialogueScript s;
    s.banner().deformation_menu("2").texpole_texture_menu("1").scatter_angle("45");
    s.euler_space("1").pole_family("1").says("  WARNING INPUT!!!!");
    s.scatter_angle("10").euler_space("2").pole_family("110").grain_count("5");
    s.variant_count("1").fractions({"0.5"}).final_confirmation("N");
    add("PoleFamilyTextured", s.deformation_menu("0"))->error =
        "texpole: line 5 (pole figure): '1' is not one of 100, 110 and 111; the dialogue goes back "
        "to the maximum rotation angle and line 6 is read as its answer\n";
  }
  {
    // The random texture goes back to the Euler-space prompt.
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("0").euler_space("1");
    s.pole_family("1").says("  WARNING INPUT!!!!").euler_space("3").pole_family("111");
    s.grain_count("1").variant_count("1").fractions({"1"}).final_confirmation("N");
    add("PoleFamilyRandom", s.deformation_menu("0"))->error =
        "texpole: line 4 (pole figure): '1' is not one of 100, 110 and 111; the dialogue goes back "
        "to the full Euler space question and line 5 is read as its answer\n";
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("0").euler_space("1");
    s.pole_family("100").grain_count("3").variant_count("0").says("WRONG INPUT!!!");
    s.variant_count("13").says("WRONG INPUT!!!").variant_count("2");
    s.fractions({"0.6", "0.5"}).says("WRONG INPUT").fractions({"-0.5", "1.2"});
    s.says("WRONG INPUT").says("  A VOLUME FRACTION CANNOT BE NEGATIVE").fractions({"0", "1"});
    s.final_confirmation("y").says("WRONG INPUT!!!").final_confirmation("N");
    add("VariantCountsFractionsAndConfirmation", s.deformation_menu("0"))->error =
        "texpole: line 6 (twin variants operating): '0' is not one of 1 to 12; the question is "
        "asked again and line 7 is read as its answer\n"
        "texpole: line 7 (twin variants operating): '13' is not one of 1 to 12; the question is "
        "asked again and line 8 is read as its answer\n"
        "texpole: line 10 (volume fraction of variant 2): '0.5' ends fractions that add up to 1.1, "
        "over 1; the fractions are asked again and line 11 is read as the first\n"
        "texpole: line 12 (volume fraction of variant 2): '1.2' ends fractions of which one is "
        "negative; the fractions are asked again and line 13 is read as the first\n"
        "texpole: line 15 (final confirmation): 'y' is not Y or N; the question is asked again and "
        "line 16 is read as its answer\n";
  }
  {
    // "N" at the final confirmation: the menu again without the banner, a whole new pass.
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("0").euler_space("1");
    s.pole_family("100").grain_count("1").variant_count("1").fractions({"1"});
    s.final_confirmation("N").deformation_menu("2").texpole_texture_menu("4");
    s.scatter_angle("5").euler_space("2").pole_family("111").grain_count("2");
    s.variant_count("1").fractions({"0.1"}).final_confirmation("N and more words");
    add("SecondPassWithoutBanner", s.deformation_menu("0"));
  }
  {
    // A null answer before any answer: an invalid answer of the menus, the pole family, the
    // variant count and the Y/N questions; the numeric prompts take 0 without a message.
    DialogueScript s;
    s.banner().deformation_menu(",").says("  WRONG INPUT!!!").deformation_menu("/");
    s.says("  WRONG INPUT!!!").deformation_menu("1").texpole_texture_menu(",");
    s.says("  WRONG INPUTE!!!!").texpole_texture_menu("1").scatter_angle(",").euler_space(",");
    s.pole_family(",").says("  WARNING INPUT!!!!").scatter_angle("/").euler_space("/");
    s.pole_family("100").grain_count(",").variant_count(",").says("WRONG INPUT!!!");
    s.variant_count("1").fractions({","}).final_confirmation(",").says("WRONG INPUT!!!");
    s.final_confirmation("N");
    add("NullAnswersOnFirstPass", s.deformation_menu("0"))->error =
        "texpole: line 1 (deformation): ',' is not one of 0 to 3; the question is asked again and "
        "line 2 is read as its answer\n"
        "texpole: line 2 (deformation): '/' is not one of 0 to 3; the question is asked again and "
        "line 3 is read as its answer\n"
        "texpole: line 4 (texture): ',' is not one of 0 to 10; the question is asked again and "
        "line 5 is read as its answer\n"
        "texpole: line 8 (pole figure): ',' is not one of 100, 110 and 111; the dialogue goes back "
        "to the maximum rotation angle and line 9 is read as its answer\n"
        "texpole: line 13 (twin variants operating): ',' is not one of 1 to 12; the question is "
        "asked again and line 14 is read as its answer\n"
        "texpole: line 16 (final confirmation): ',' is not Y or N; the question is asked again and "
        "line 17 is read as its answer\n";
  }
  {
    // On the second pass every null answer keeps the first pass's answer: the same road, and
    // "N" kept at the final confirmation starts a third pass.
    DialogueScript s;
    s.banner().deformation_menu("3").tensor_entry({"1", "2", "3", "5", "6", "9"});
    s.tensor_echo(kEcho123569, "Y").texpole_texture_menu("2").scatter_angle("20");
    s.euler_space("1").pole_family("110").grain_count("7").variant_count("2");
    s.fractions({"0.25", "0.5"}).final_confirmation("N");
    s.deformation_menu(",").tensor_entry({",", ",", ",", ",", ",", ","});
    s.tensor_echo(kEcho123569, ",").texpole_texture_menu(",").scatter_angle(",");
    s.euler_space(",").pole_family(",").grain_count(",").variant_count(",");
    s.fractions({",", ","}).final_confirmation(",");
    add("NullAnswersOnSecondPass", s.deformation_menu("0"));
  }
  {
    // Blank lines, and lines of blanks and tabs, are no answer: the program goes on waiting.
    DialogueScript s;
    s.banner().answers("").answers("").deformation_menu("1").answers("   \t");
    s.texpole_texture_menu("0").answers("").euler_space("1").answers("").answers("");
    s.pole_family("100").grain_count("1").variant_count("1").answers("").fractions({"1"});
    add("BlankLinesBetweenAnswers", s.final_confirmation("N").answers("").deformation_menu("0"));
  }
  {
    // Only the first value of a line is read: "1 3" is tension, and 0.9 is never read as the
    // second fraction (0.6 + 0.9 would be refused).
    DialogueScript s;
    s.banner().deformation_menu("1 3").texpole_texture_menu("0").euler_space("1");
    s.pole_family("100").grain_count("1").variant_count("2").fractions({"0.6 0.9", "0.3"});
    add("TwoValuesOnOneLine", s.final_confirmation("N").deformation_menu("0"));
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("1.5");
    RunCase* c = add("DecimalPointAtIntegerPrompt", s);
    c->status = 2;
    c->error = input_error("invalid integer: read unexpected character",
                           "on line 1 (deformation): '1.5' is not an integer");
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("1").scatter_angle("abc");
    RunCase* c = add("LetterAtRealPrompt", s);
    c->status = 2;
    c->error = input_error("invalid number: incomprehensible list input",
                           "on line 3 (maximum rotation angle): 'abc' is not a number");
  }
  {
    // The prompts are shown, then the input ends.
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("");
    s.input = "1\n";
    RunCase* c = add("EndOfInputAtTextureMenu", s);
    c->status = 2;
    c->error = input_error("list in: end of file", "after line 1 (texture): the input ended");
  }
  {
    DialogueScript s;
    s.banner().deformation_menu("3").tensor_entry({"1", "2", "3", "5", "6", "9"});
    s.tensor_echo(kEcho123569, "");
    s.input = "3\n1\n2\n3\n5\n6\n9\n";
    RunCase* c = add("EndOfInputAtYesNoQuestion", s);
    c->status = 2;
    c->error = input_error("list in: end of file",
                           "after line 7 (the tensor shown is correct): the input ended");
  }
  {
    // After "Y" the run follows; only the dialogue's part of the transcript is compared.
    DialogueScript s;
    s.banner().deformation_menu("1").texpole_texture_menu("1").scatter_angle("45");
    s.euler_space("1").pole_family("100").grain_count("1").variant_count("1");
    RunCase* c = add("ConfirmedRun", s.fractions({"1"}).final_confirmation("Y and more words"));
    c->transcriptIsPrefix = true;
  }
  return cases;
}

class TexpoleDialogueRun : public testing::TestWithParam<RunCase> {};

TEST_P(TexpoleDialogueRun, GivesTheTranscript) {
  const RunCase& c = GetParam();
  test_support::TempDir dir;
  const auto result = test_support::run_program(TEXPOLE_EXE, c.script.input, dir.path());
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.error);
  if (c.transcriptIsPrefix) {
    EXPECT_EQ(result.out.substr(0, c.script.transcript.size()), c.script.transcript);
  } else {
    EXPECT_EQ(result.out, c.script.transcript);
    // The dialogue itself creates no file, whether it quits or fails.
    EXPECT_TRUE(test_support::list_files(dir.path()).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TexpoleDialogueRun, testing::ValuesIn(run_cases()),
                         [](const testing::TestParamInfo<RunCase>& c) { return c.param.name; });

// The bad answers a newcomer meets, in the Copper answer file of examples/: the three lines of
// the error, then the line that names the question and the line of input; a carriage return
// at a line end is told once, before them. No file is created.
TEST(TexpoleBadAnswer, NamesTheQuestionAndTheLine) {
  const std::vector<std::string> copper = {"1      deformation: tension along [100]S",
                                           "4      texture: Copper",
                                           "10     maximum rotation angle (scatter), degrees",
                                           "1      full Euler space",
                                           "111    pole figure {111}",
                                           "1000   number of grains",
                                           "3      twin variants operating",
                                           "0.1    volume fraction of variant 1",
                                           "0.1    volume fraction of variant 2",
                                           "0.1    volume fraction of variant 3",
                                           "Y      final confirmation"};
  auto answers = [&](std::size_t changed, const std::string& line) {
    std::string input;
    for (std::size_t i = 0; i < copper.size(); ++i)
      input += (i == changed ? line : copper[i]) + "\n";
    return input;
  };
  // The answers alone, each line ended by a carriage return and a line feed: "Y\r" is no Y.
  std::string windows;
  for (const std::string& line : copper) windows += line.substr(0, line.find(' ')) + "\r\n";
  const std::string endOfInput =
      "list in: end of file\napparent state: standard input\nlately reading\n";
  const struct {
    const char* name;
    std::string input;
    std::string err;
  } cases[] = {
      {"a real as the grain count", answers(5, "1e3    number of grains"),
       "invalid integer: read unexpected character\napparent state: standard input\n"
       "lately reading\ntexpole: answer on line 6 (number of grains): '1e3' is not an integer\n"},
      {"Windows line ends", windows,
       "texpole: line 1 ends in a carriage return (Windows line ends?)\n"
       "texpole: line 11 (final confirmation): 'Y?' is not Y or N; the question is asked again "
       "and the input ends there\n" +
           endOfInput + "texpole: answer after line 11 (final confirmation): the input ended\n"},
      {"a number for Y or N", answers(10, "1"),
       "texpole: line 11 (final confirmation): '1' is not Y or N; the question is asked again and "
       "the input ends there\n" +
           endOfInput + "texpole: answer after line 11 (final confirmation): the input ended\n"},
      {"a letter as a fraction", "\n" + answers(8, "x"),
       "invalid number: incomprehensible list input\napparent state: standard input\n"
       "lately reading\ntexpole: answer on line 10 (volume fraction of variant 2): 'x' is not a "
       "number\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const auto result = test_support::run_program(TEXPOLE_EXE, c.input, dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(test_support::list_files(dir.path()).empty());
  }
}

}  // namespace
}  // namespace texpole
