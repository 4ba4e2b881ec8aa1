// Orientation matrix of an ideal orientation (d, n), and the grain rotation of an unrotated grain.
// The inverse is formed in full even though B is orthogonal for the callers' pairs: its
// rounding is kept.
#include "kernel/orientation.h"

#include "kernel/algebra.h"

namespace kernel {

void orientation_matrix(Vec3& d, Vec3& n, Mat3& G) {
  Vec3 t = cross(d, n);  // from d and n as given, before their normalisation
  norm(d);
  norm(n);
  norm(t);
  Mat3 B;
  for (int i = 0; i < 3; ++i) {
    B.a[3 * i] = d.v[i];
    B.a[3 * i + 1] = t.v[i];
    B.a[3 * i + 2] = n.v[i];
  }
  G = inverse(B);
}

void identity_rotation(Mat3& R, Vec3& y, const Vec3& x) {
  R = identity_matrix();
  y = matrix_vector(R, x);
}

}  // namespace kernel
