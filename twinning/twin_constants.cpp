// The constant tables of the twelve twin systems, built once by the routines that define them.
#include "twinning/twin_constants.h"

#include "kernel/algebra.h"
#include "kernel/bit_pattern.h"
#include "twinning/deformation.h"
#include "twinning/twin_orientation.h"

namespace twinning {
namespace {

TwinConstants build() {
  TwinConstants c;
  build_twin_systems(c.systems);
  TwinFrameTable frames;
  build_twin_frames(frames);
  for (int k = 0; k < 12; ++k) {
    const TwinSystem& system = c.systems[k];
    twin_mirror(c.mirrors[k], system.h, frames[k].hneg, system.u, frames[k].t);
    c.mirrorInverses[k] = kernel::inverse(c.mirrors[k]);
    c.deformations[k] = shape_deformation(system.h, system.u);
    // The copies are normalised a second time, which may change last bits, so the mirror and
    // deformation above must keep taking the vectors in system.
    c.h[k] = system.h;
    c.u[k] = system.u;
    kernel::norm(c.h[k]);
    kernel::norm(c.u[k]);
  }
  for (int k = 0; k < 12; ++k) {
    int cls = 0;
    // Compares mirror k with the first mirror of each class so far; running out at mirrorClasses
    // means no match, and k opens the next class.
    while (cls < c.mirrorClasses &&
           !kernel::same_bits(c.mirrors[c.mirrorSystem[cls]], c.mirrors[k]))
      ++cls;
    if (cls == c.mirrorClasses) c.mirrorSystem[c.mirrorClasses++] = k;
    c.mirrorClass[k] = cls;
  }
  return c;
}

}  // namespace

const TwinConstants& twin_constants() {
  // A local static is built once, even when several threads make the first call together.
  static const TwinConstants constants = build();
  return constants;
}

}  // namespace twinning
