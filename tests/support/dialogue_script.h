// An answer script for texpole's and strainsweep's dialogues and the console transcript it
// must give, built piece by piece from the texts the programs print (written out here again,
// so that a changed text in the programs shows as a difference).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// The deformation menu's stress tensor, TENSOR(1), (2), (3), (5), (6), (9) = 1, 2, 3, 5, 6, 9,
// confirmed: the answers, and the checks of the settings they give (the symmetric tensor, row by
// row, and the stress-tensor loading).
inline constexpr std::string_view kTensorAnswers = "3\n1\n2\n3\n5\n6\n9\nY\n";

// Settings is left open, so any settings type with a loadingCode and a stressTensor whose array a
// holds nine values can be checked against the same answers.
template <class Settings>
void expect_answered_tensor(const Settings& s) {
  // The menu answer and the stored code differ: the first answer of kTensorAnswers is 3, and the
  // settings must then hold loading code 2.
  EXPECT_EQ(s.loadingCode, 2);
  // TENSOR(4), (7) and (8) are not asked for. They must be mirrored from (2), (3) and (6), so
  // a[3], a[6] and a[7] are 2, 3 and 6.
  const double tensor[9] = {1, 2, 3, 2, 5, 6, 3, 6, 9};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.stressTensor.a[k], tensor[k]) << "TENSOR(" << k + 1;
}

// Each dialogue method appends a question to transcript and its answer to input, and returns the
// object so that calls chain. The calls must follow the order in which the program asks, because
// both strings only grow at their ends.
class DialogueScript {
 public:
  std::string input;       // the answers, one per line
  std::string transcript;  // what standard output must hold

  // Raw transcript text, and one list-directed record (one blank, the text, a line end).
  DialogueScript& shows(std::string_view text) {
    transcript += text;
    return *this;
  }
  // The blank of the record comes on top of those in the text: "  STRESS" is expected with three
  // blanks in front.
  DialogueScript& says(std::string_view text) {
    transcript += ' ';
    transcript += text;
    transcript += '\n';
    return *this;
  }
  // Only input grows. An answer leaves no trace in transcript, which holds just what the program
  // itself prints.
  DialogueScript& answers(std::string_view line) {
    input += line;
    input += '\n';
    return *this;
  }

  // Goes through shows, not says, because no blank may be added: each line carries its own, and
  // the first one is empty.
  DialogueScript& banner() {
    return shows(
        "\n"
        "  *********************************************************\n"
        "  *********************************************************\n"
        "  *                  TEXTURE PREDICTION                   *\n"
        "  *                    Tamsin Velloro                     *\n"
        "  *                      and Ru Tal                       *\n"
        "  *           DQR, WENK, LORVANE, EAST MIRONA             *\n"
        "  *********************************************************\n"
        "                                                           \n");
  }

  // Adds the menu alone. After the answer 3, the caller goes on with tensor_entry and tensor_echo.
  DialogueScript& deformation_menu(std::string_view answer) {
    says("  SLECT DEFORMATION TYPE:");
    says("    1 : TENSION ALONG [100]S");
    says("    2 : COMPRESSION ALONG [100]S");
    says("    3 : STRESS TENSOR");
    says("    0 : QUIT");
    return answers(answer);
  }

  // The six answers for TENSOR(1), (2), (3), (5), (6), (9).
  DialogueScript& tensor_entry(const std::array<std::string_view, 6>& components) {
    says("  PLZ INPUT THE COMPONENTS OF STRESS TENSOR");
    says("  WHICH IS DEFINED IN SAMPLE REFERENCE");
    says("  |TENSOR(1) TENSOR(2) TENSOR(3)|");
    says("  |TENSOR(4) TENSOR(5) TENSOR(6)|");
    says("  |TENSOR(7) TENSOR(8) TENSOR(9)|");
    says("  ===============================");
    const char* prompts[6] = {"  PLEASE INPUT THE TENSOR(1)", "  PLEASE INPUT THE TENSOR(2)",
                              "  PLEASE INPUT THE TENSOR(3)", "  PLEASE INPUT THE TENSOR(5)",
                              "  PLEASE INPUT THE TENSOR(6)", "  PLEASE INPUT THE TENSOR(9)"};
    // The index counts questions, not tensor positions: components[3] answers TENSOR(5) and
    // components[5] answers TENSOR(9).
    for (int i = 0; i < 6; ++i) says(prompts[i]).answers(components[i]);
    return *this;
  }

  // rows: the three formatted lines of the echo, as printed.
  DialogueScript& tensor_echo(const std::array<std::string_view, 3>& rows,
                              std::string_view answer) {
    says("  THE TENSOR YOU INPUTTED IS:");
    shows("\n");
    // The rows are formatted output, so any leading blanks must already be in the caller's text.
    // The empty line before them is also raw, since says("") would give a blank before the line
    // end.
    for (std::string_view row : rows) shows(row).shows("\n");
    says("  --------------------------");
    says("  IS THAT CORRECT?");
    says("  Y: YES AND CONTINUE");
    says("  N: NO I WANT TO CHANGE");
    return answers(answer);
  }

  DialogueScript& texpole_texture_menu(std::string_view answer) {
    texture_lines_one_to_ten();
    says("    0 : RANDOM");
    return answers(answer);
  }

  // Differs from texpole's menu only by entry 11, which stands between entry 10 and entry 0.
  DialogueScript& strainsweep_texture_menu(std::string_view answer) {
    texture_lines_one_to_ten();
    says("    11: E-ORIENTATION: (111)[110]");
    says("    0 : RANDOM");
    return answers(answer);
  }

  DialogueScript& scatter_angle(std::string_view answer) {
    says("  WHAT IS THE MAXIMUM ROTATION ANGLE?");
    says("  USUALLY LESS THAN 45 DEGREE");
    return answers(answer);
  }

  DialogueScript& euler_space(std::string_view answer) {
    says("  FULL EULER SPACE or 45 SECTION?");
    says("    1 : FULL EULER SPACE");
    says("    2 : 45 SECTION");
    return answers(answer);
  }

  DialogueScript& pole_family(std::string_view answer) {
    says("  WHICH POLE FIGURE DO YOU WANT TO CALCULATE?");
    says("  FOR (100) POLE FIG PUT 100 :");
    says("  FOR (110) POLE FIG PUT 110 :");
    says("  FOR (111) POLE FIG PUT 111 :");
    return answers(answer);
  }

  // Two questions with an answer each. What counts is that maximum precedes interval in input; the
  // transcript shows no break where the first answer was given.
  DialogueScript& sweep_range(std::string_view maximum, std::string_view interval) {
    says("  WHAT IS THE MAXIMUM_ROTATION_ANGLE?");
    says("  FOR INSTANCE: 0.000001, 1 , 180...");
    answers(maximum);
    says("  WHAT IS THE ANGLE INTERVAL");
    says("  FOR INSTANCE: 1; 0.1; 0.01; 0.000.....1");
    says("  MUST SMALLER THAN MAXIMUM_ROTATION_ANGLE");
    return answers(interval);
  }

  DialogueScript& grain_count(std::string_view answer) {
    says("  PLEASE INPUT THE NUMBER OF GRAINS");
    return answers(answer);
  }

  DialogueScript& variant_count(std::string_view answer) {
    says("  HOW MANY TWIN VARIANTS ARE OPERATING?");
    says("  1,2,3,4,5,6,7,8,9,10,11,12");
    return answers(answer);
  }

  DialogueScript& equal_fractions(std::string_view answer) {
    says("  ARE THEY EQUAL IN VOLUME FRACTION?");
    says("  Y: YES, THEY ARE EQUAL.");
    says("  N: NO, THEY HAVE NOT.");
    return answers(answer);
  }

  // This text has no blanks of its own, unlike the other questions, so its record starts with a
  // single one.
  DialogueScript& total_fraction(std::string_view answer) {
    says("WHAT IS THE TOTAL VOLUME FRACTION? MAXIMUM IS 1");
    return answers(answer);
  }

  // One answer line per fraction; no prompt between them.
  DialogueScript& fractions(std::initializer_list<std::string_view> values) {
    says("  TO CALCULATE THE STRAIN, PLZ INPUT THE VOLUME");
    says("  OF EACH TWINS, PRESS ENTER AFTER EACH INPUTE");
    // The number of values is not checked against the answer given to variant_count; the caller
    // keeps the two in step. An empty list adds the two prompt lines and no answer.
    for (std::string_view value : values) answers(value);
    return *this;
  }

  DialogueScript& final_confirmation(std::string_view answer) {
    says("  MAKE SURE THAT YOU ARE NOT MAKING ANY ERRORS.");
    says("  Y: ALL INPUT PARAMETERS ARE CORRECT");
    says("  N: NOT CORRECT, WANT TO INPUT AGAIN");
    return answers(answer);
  }

 private:
  // Leaves the menu open: it gives no answer and returns nothing to chain on, because each caller
  // still has to add its own last entries before the one answer.
  void texture_lines_one_to_ten() {
    says("  SLECT MATRIX TYPE:");
    says("    1 : CUBE");
    says("    2 : GOSS");
    says("    3 : BRASS");
    says("    4 : COPPER");
    says("    5 : MULTI: Cube-Goss-Brass-Copper");
    says("    6 : VORN. a-FIBER: <110>//ND");
    says("    7 : VORN. HOT ROLLING");
    says("    8 : VORN. COLD ROLLING");
    says("    9 : VORN. TENSILE TEST");
    says("    10: VORN: r-FIBRE");
  }
};

}  // namespace test_support
