// The single questions of the dialogues, in the order texpole asks them.
#include "dialogue/questions.h"

#include <string>

#include "dialogue/yes_no_answer.h"
#include "runtime/answer_file.h"
#include "runtime/record_format.h"

namespace dialogue {

// One formatted record: an empty line, then eight lines of two blanks and a 57-character
// literal (the last one all blanks).
void show_banner(runtime::Console& console) {
  // Being static, the format is built on the first call and kept for later ones. Each slash ends a
  // record, and the one at the very start makes the empty line.
  static const runtime::Format banner(
      "(/,2X,'*********************************************************',"
      "/,2X,'*********************************************************',"
      "/,2X,'*                  TEXTURE PREDICTION                   *',"
      "/,2X,'*                    Tamsin Velloro                     *',"
      "/,2X,'*                      and Ru Tal                       *',"
      "/,2X,'*           DQR, WENK, LORVANE, EAST MIRONA             *',"
      "/,2X,'*********************************************************',"
      "/,2X,'                                                         ')");
  console.write(banner);
}

std::int32_t run_euler_space_prompt(runtime::Console& console, Remembered<std::int32_t>& last) {
  console.say("  FULL EULER SPACE or 45 SECTION?");
  console.say("    1 : FULL EULER SPACE");
  console.say("    2 : 45 SECTION");
  // The number goes back as read, with no test and no second asking, so the caller must be ready
  // for values other than 1 and 2.
  return read_integer_value(console, last, "full Euler space or the 45 section");
}

// Only the three families whose pole lists exist are accepted; the loop back is the
// dialogue's business.
std::optional<std::int32_t> run_pole_family_prompt(runtime::Console& console,
                                                   Remembered<std::int32_t>& last) {
  console.say("  WHICH POLE FIGURE DO YOU WANT TO CALCULATE?");
  console.say("  FOR (100) POLE FIG PUT 100 :");
  console.say("  FOR (110) POLE FIG PUT 110 :");
  console.say("  FOR (111) POLE FIG PUT 111 :");
  const std::optional<std::int32_t> family = read_choice(console, last, "pole figure");
  // An empty optional equals none of the three numbers, so a null answer with nothing to keep ends
  // in the warning like a wrong number.
  if (family == 100 || family == 110 || family == 111) return family;
  console.say("  WARNING INPUT!!!!");
  // Unlike the variant count, this question neither loops nor calls refuse: the empty result hands
  // both the refusal and the choice of where to go back to the caller.
  return std::nullopt;
}

double run_scatter_angle_prompt(runtime::Console& console, Remembered<double>& last) {
  console.say("  WHAT IS THE MAXIMUM ROTATION ANGLE?");
  console.say("  USUALLY LESS THAN 45 DEGREE");
  return read_real_value(console, last, "maximum rotation angle");
}

std::int32_t run_grain_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last) {
  console.say("  PLEASE INPUT THE NUMBER OF GRAINS");
  return read_integer_value(console, last, "number of grains");
}

std::int32_t run_variant_count_prompt(runtime::Console& console, Remembered<std::int32_t>& last) {
  for (;;) {
    console.say("  HOW MANY TWIN VARIANTS ARE OPERATING?");
    console.say("  1,2,3,4,5,6,7,8,9,10,11,12");
    const std::optional<std::int32_t> count = read_choice(console, last, "twin variants operating");
    // The test for a value comes first because the count may be empty. The upper bound is also the
    // size of the arrays in run_volume_fraction_entry, which relies on it when it indexes them.
    if (count && *count >= 1 && *count <= 12) return *count;
    console.refuse("is not one of 1 to 12");
    console.say("WRONG INPUT!!!");
  }
}

// The total is summed in double precision in entry order, first fraction first; a sum of
// exactly 1 is accepted. A negative fraction is refused once all of them are read, as a sum
// above 1 is.
void run_volume_fraction_entry(runtime::Console& console, FractionAnswers& answers,
                               std::int32_t variantCount, std::array<double, 12>& volumeFractions,
                               double& totalFraction) {
  // Each pass asks for the whole set again from the first fraction. The answers live outside the
  // loop, so on a repeat a null answer keeps what was last given for that slot.
  for (;;) {
    console.say("  TO CALCULATE THE STRAIN, PLZ INPUT THE VOLUME");
    console.say("  OF EACH TWINS, PRESS ENTER AFTER EACH INPUTE");
    // The sum and the flag must start afresh in each pass, or a refused set would count against
    // the next one.
    totalFraction = 0.0;
    bool negative = false;
    // variantCount is not checked here: it must be at most 12, the size of both arrays. Slots from
    // variantCount on are left as they were, and a count of 0 returns at once with a total of 0.
    for (std::int32_t i = 0; i < variantCount; ++i) {
      const std::string question = "volume fraction of variant " + std::to_string(i + 1);
      volumeFractions[i] = read_real_value(console, answers[i], question);
      totalFraction += volumeFractions[i];
      // Once set, the flag stays set for the pass. The sum alone would not show the fault: -0.2
      // and 0.5 add up to 0.3, which is below 1.
      negative = negative || volumeFractions[i] < 0.0;
    }
    // Tested before the sum, so a set with both faults gets one refusal: 1.2 and -0.1 add up to
    // 1.1, but only the negative fraction is reported.
    if (negative) {
      console.refuse("ends fractions of which one is negative", "the fractions are asked again",
                     "the first");
      say_negative_fraction(console);
    } else if (totalFraction > 1.0) {
      console.refuse(
          "ends fractions that add up to " + runtime::real_answer(totalFraction) + ", over 1",
          "the fractions are asked again", "the first");
      console.say("WRONG INPUT");
    } else {
      // The only way out of the loop, so the caller gets fractions and a total from the same
      // accepted pass.
      return;
    }
  }
}

// Prints only. The refusal on the console is a separate call, which run_volume_fraction_entry
// makes just before this one.
void say_negative_fraction(runtime::Console& console) {
  console.say("WRONG INPUT");
  console.say("  A VOLUME FRACTION CANNOT BE NEGATIVE");
}

bool run_final_confirmation(runtime::Console& console, Remembered<std::string>& last) {
  for (;;) {
    console.say("  MAKE SURE THAT YOU ARE NOT MAKING ANY ERRORS.");
    console.say("  Y: ALL INPUT PARAMETERS ARE CORRECT");
    console.say("  N: NOT CORRECT, WANT TO INPUT AGAIN");
    switch (read_yes_no(console, last, "final confirmation")) {
      case YesNo::yes:
        return true;
      case YesNo::no:
        return false;
      case YesNo::neither:
        console.refuse("is not Y or N");
        console.say("WRONG INPUT!!!");
        // Leaves the switch, not the loop, so the three lines are printed again before the next
        // answer is read.
        break;
    }
  }
}

}  // namespace dialogue
