// Equal shares are the total divided by the variant count, one division per slot; a total from
// 0 to 1, both included, is accepted.
#include "strainsweep/equal_fractions_question.h"

#include "dialogue/questions.h"
#include "dialogue/yes_no_answer.h"

namespace strainsweep {
namespace {

// Repeats the question until neither range test refuses the value. A refused number sits in
// totalFraction only until the next read overwrites it, so the caller never divides one into
// shares.
void run_total_fraction_prompt(runtime::Console& console, dialogue::Remembered<double>& last,
                               double& totalFraction) {
  for (;;) {
    console.say("WHAT IS THE TOTAL VOLUME FRACTION? MAXIMUM IS 1");
    totalFraction = dialogue::read_real_value(console, last, "total volume fraction");
    if (totalFraction < 0.0) {
      console.refuse("is negative");
      dialogue::say_negative_fraction(console);
    } else if (totalFraction > 1.0) {
      console.refuse("is over 1");
      console.say("WRONG INPUT");
    } else {
      return;
    }
  }
}

}  // namespace

// On "N" neither volumeFractions nor totalFraction is written, so after false both still hold what
// the caller passed in.
bool run_equal_fractions_question(runtime::Console& console, EqualFractionsAnswers& answers,
                                  std::int32_t variantCount,
                                  std::array<double, 12>& volumeFractions, double& totalFraction) {
  for (;;) {
    console.say("  ARE THEY EQUAL IN VOLUME FRACTION?");
    console.say("  Y: YES, THEY ARE EQUAL.");
    console.say("  N: NO, THEY HAVE NOT.");
    switch (dialogue::read_yes_no(console, answers.equal,
                                  "the variants are equal in volume fraction")) {
      case dialogue::YesNo::yes:
        run_total_fraction_prompt(console, answers.totalFraction, totalFraction);
        // Only the first variantCount slots change, and the count must not exceed the array's 12.
        // A total of 0.3 over 3 variants gives about 0.1 each; a count of 0 skips the loop, and
        // with it the division.
        for (std::int32_t i = 0; i < variantCount; ++i) {
          volumeFractions[i] = totalFraction / static_cast<double>(variantCount);
        }
        return true;
      case dialogue::YesNo::no:
        return false;
      case dialogue::YesNo::neither:
        console.refuse("is not Y or N");
        console.say("WRONG INPUT!!!");
        // Leaves the switch only; the enclosing loop then prints the whole question again.
        break;
    }
  }
}

}  // namespace strainsweep
