// A listed grain's d, n and first rotation, and the list frame's tensors turned for the loop.
#include "texpole/listed_orientation.h"

#include "kernel/algebra.h"
#include "kernel/bunge.h"
#include "kernel/orientation.h"

namespace texpole {

void listed_orientation(const maps::ListedGrain& grain, kernel::Vec3& d, kernel::Vec3& n,
                        kernel::Mat3& R, kernel::Vec3& y) {
  const kernel::Mat3 g = kernel::bunge_matrix(grain.angles);
  // x + 0.0 turns -0 into +0 and leaves every other value as it is.
  d = kernel::Vec3{{g.at(1, 1) + 0.0, g.at(2, 1) + 0.0, g.at(3, 1) + 0.0}};
  n = kernel::Vec3{{g.at(1, 3) + 0.0, g.at(2, 3) + 0.0, g.at(3, 3) + 0.0}};
  kernel::norm(d);
  kernel::norm(n);
  kernel::identity_rotation(R, y, d);
}

kernel::Mat3 second_axis_turned(const kernel::Mat3& tensor) {
  kernel::Mat3 turned = tensor;
  for (int k : {1, 3, 5, 7}) turned.a[k] = -tensor.a[k];
  return turned;
}

}  // namespace texpole
