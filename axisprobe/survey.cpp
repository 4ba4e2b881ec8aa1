// The survey's dialogue and loop.
#include "axisprobe/survey.h"

#include "axisprobe/strain.h"
#include "axisprobe/twin_selection.h"
#include "kernel/algebra.h"
#include "kernel/uniform_draw.h"
#include "runtime/counted_loop.h"
#include "runtime/interrupt.h"
#include "runtime/result_files.h"

namespace axisprobe {

void ask_settings(runtime::Console& console, RunSettings& settings) {
  static const runtime::Format kCountPrompt(
      "(/,2X,'How many directions do you want to calculate?')");
  // A null answer keeps the setting, which starts at 0.
  console.write(kCountPrompt);
  settings.directionCount =
      console.read_integer("number of random loading directions").value_or(settings.directionCount);
  console.say("  TENSION OR COMPRESSION");
  console.say("  1:  TENSION");
  console.say(" -1:  COMPRESSION");
  settings.sense = console.read_integer("tension or compression").value_or(settings.sense);
}

void run_survey(const RunSettings& settings, runtime::Console& console) {
  static const runtime::Format kPoint("(F8.4,2X,F8.4,2X,F8.4)");
  runtime::Channel file;
  kernel::DrawStream stream;  // the survey's own draws, from the start of a run
  runtime::for_each_count(settings.directionCount, [&](std::int32_t) {
    runtime::check_interrupt();
    // A point of the cube [-0.5, 0.5]^3, made a unit direction.
    const double r1 = kernel::uniform_draw(stream);
    const double r2 = kernel::uniform_draw(stream);
    const double r3 = kernel::uniform_draw(stream);
    kernel::Vec3 v{{r1 - 0.5, r2 - 0.5, r3 - 0.5}};
    kernel::norm(v);
    file.open_new(runtime::kDirectionFileName);  // creates the file once, then finds it open
    const kernel::Mat3 D = most_favoured_deformation(v, settings.sense);
    const double eps = report_true_strain(D, v, console.out());
    double point[3];
    for (int c = 0; c < 3; ++c) point[c] = eps > 0 ? eps * v.v[c] : -(eps * v.v[c]);
    file.write(kPoint, point);
  });
  file.close();
}

}  // namespace axisprobe
