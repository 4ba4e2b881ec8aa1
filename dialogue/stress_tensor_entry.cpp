// The stress tensor is given in the sample frame, upper triangle only; the lower triangle is
// copied from it, so the tensor the run uses is symmetric.
#include "dialogue/stress_tensor_entry.h"

#include <string_view>

#include "dialogue/yes_no_answer.h"
#include "runtime/record_format.h"

namespace dialogue {
namespace {

// The flat indices k (TENSOR(k) = a[k-1]) asked for, with their prompts.
constexpr std::array<int, 6> kAskedElements = {1, 2, 3, 5, 6, 9};
// Entry i here, in kComponentNames, in kAskedElements and in answers.components all belong to one
// element, so the four must keep the same order and length.
constexpr std::array<std::string_view, 6> kComponentPrompts = {
    "  PLEASE INPUT THE TENSOR(1)", "  PLEASE INPUT THE TENSOR(2)", "  PLEASE INPUT THE TENSOR(3)",
    "  PLEASE INPUT THE TENSOR(5)", "  PLEASE INPUT THE TENSOR(6)", "  PLEASE INPUT THE TENSOR(9)"};
constexpr std::array<std::string_view, 6> kComponentNames = {"TENSOR(1)", "TENSOR(2)", "TENSOR(3)",
                                                             "TENSOR(5)", "TENSOR(6)", "TENSOR(9)"};

// Fills all nine elements on every call. A null answer takes that component's remembered value, or
// 0 if it has none, so after an N only the components to be changed need new numbers.
void enter_components(runtime::Console& console, StressTensorAnswers& answers,
                      kernel::Mat3& stressTensor) {
  console.say("  PLZ INPUT THE COMPONENTS OF STRESS TENSOR");
  console.say("  WHICH IS DEFINED IN SAMPLE REFERENCE");
  console.say("  |TENSOR(1) TENSOR(2) TENSOR(3)|");
  console.say("  |TENSOR(4) TENSOR(5) TENSOR(6)|");
  console.say("  |TENSOR(7) TENSOR(8) TENSOR(9)|");
  console.say("  ===============================");
  for (std::size_t i = 0; i < kAskedElements.size(); ++i) {
    console.say(kComponentPrompts[i]);
    // The table counts from 1 and the array from 0: i = 3 asks for TENSOR(5) and stores it in
    // a[4], the middle of the second row.
    stressTensor.a[kAskedElements[i] - 1] =
        read_real_value(console, answers.components[i], kComponentNames[i]);
  }
  // The copies come after the loop because they need the new upper triangle; a second entry would
  // otherwise keep the old lower one.
  stressTensor.a[3] = stressTensor.a[1];  // TENSOR(4) := TENSOR(2)
  stressTensor.a[6] = stressTensor.a[2];  // TENSOR(7) := TENSOR(3)
  stressTensor.a[7] = stressTensor.a[5];  // TENSOR(8) := TENSOR(6)
}

void show_echo(runtime::Console& console, const kernel::Mat3& t) {
  // Nine columns with four decimals have room for 9999.9999 or -999.9999; the rounding is in the
  // echo only, and the tensor keeps the full value.
  static const runtime::Format echo("(/,2X,'|',3F9.4,'|',/,2X,'|',3F9.4,'|',/,2X,'|',3F9.4,'|')");
  console.say("  THE TENSOR YOU INPUTTED IS:");
  console.write(echo, {t.a[0], t.a[1], t.a[2], t.a[3], t.a[4], t.a[5], t.a[6], t.a[7], t.a[8]});
  console.say("  --------------------------");
  console.say("  IS THAT CORRECT?");
  console.say("  Y: YES AND CONTINUE");
  console.say("  N: NO I WANT TO CHANGE");
}

}  // namespace

void run_stress_tensor_entry(runtime::Console& console, StressTensorAnswers& answers,
                             kernel::Mat3& stressTensor, twinning::LoadingCode& loadingCode) {
  enter_components(console, answers, stressTensor);
  // Set before the confirmation and not touched by a re-entry, since N changes the components but
  // not the kind of loading.
  loadingCode = twinning::kStressTensor;
  for (;;) {
    show_echo(console, stressTensor);
    // The remembered confirmation also answers for a null one: after an N, a null answer at the
    // next echo counts as N again and asks the six components once more.
    switch (read_yes_no(console, answers.confirmation, "the tensor shown is correct")) {
      case YesNo::yes:
        return;
      case YesNo::no:
        enter_components(console, answers, stressTensor);
        break;
      case YesNo::neither:
        console.refuse("is not Y or N");
        console.say("WRONG INPUT!!!!");
        break;
    }
  }
}

}  // namespace dialogue
