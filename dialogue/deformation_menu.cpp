// The loading of the run: "[100]S" in the menu is sample axis 1. For tension and compression
// the twinning routines rank by the Schmid factor and never read the identity tensor.
#include "dialogue/deformation_menu.h"

namespace dialogue {

bool run_deformation_menu(runtime::Console& console, DeformationAnswers& answers,
                          twinning::LoadingCode& loadingCode, kernel::Mat3& stressTensor) {
  for (;;) {
    console.say("  SLECT DEFORMATION TYPE:");
    console.say("    1 : TENSION ALONG [100]S");
    console.say("    2 : COMPRESSION ALONG [100]S");
    console.say("    3 : STRESS TENSOR");
    console.say("    0 : QUIT");
    // A null answer with nothing to keep counts as an invalid answer (-1).
    switch (read_choice(console, answers.choice, "deformation").value_or(-1)) {
      case 0:
        return false;
      case 1:
        stressTensor = kernel::identity_matrix();
        loadingCode = twinning::kTension;
        return true;
      case 2:
        stressTensor = kernel::identity_matrix();
        loadingCode = twinning::kCompression;
        return true;
      case 3:
        run_stress_tensor_entry(console, answers.tensor, stressTensor, loadingCode);
        return true;
      default:
        console.refuse("is not one of 0 to 3");
        console.say("  WRONG INPUT!!!");
        break;
    }
  }
}

}  // namespace dialogue
