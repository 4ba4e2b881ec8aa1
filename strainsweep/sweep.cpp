// The sweep: for every step angle a fresh polycrystal scattered by at most that angle, its
// grains twinned as texpole twins them, and one row of true strains.
#include "strainsweep/sweep.h"

#include "runtime/counted_loop.h"
#include "runtime/interrupt.h"
#include "strainsweep/strain.h"
#include "texpole/grain_strain.h"
#include "texpole/orientation_step.h"

namespace strainsweep {

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile) {
  static const runtime::Format kRow("(F16.9,2X,F16.9,2X,F16.9,2X,F16.9)");
  kernel::AxisTriple accumulator{};
  kernel::Vec3 d, n, y, E;
  kernel::Mat3 R;
  runtime::for_each_count(settings.stepCount, [&](std::int32_t k) {
    runtime::check_interrupt();
    const double theta = static_cast<double>(k - 1) * settings.angleInterval;
    runtime::for_each_count(settings.grainCount, [&](std::int32_t g) {
      runtime::check_interrupt();  // a row of many grains still stops at once; no row is partial
      texpole::orientation_step(settings, theta, g, d, n, R, y);
      texpole::add_grain_strain(d, n, R, y, settings, accumulator);
    });
    strain(accumulator, settings.grainCount, E);
    strainFile.write(kRow, {theta, E.v[0], E.v[1], E.v[2]});
    accumulator = kernel::AxisTriple{};
  });
}

}  // namespace strainsweep
