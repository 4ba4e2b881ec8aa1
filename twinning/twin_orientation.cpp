// Twin matrices of the twelve systems and their ranking, the straightforward way. The programs
// keep the matrices as constants (twin_constants) and rank through rank_variants.
#include "twinning/twin_orientation.h"

#include "kernel/algebra.h"
#include "twinning/driving_force.h"
#include "twinning/ranking.h"
#include "twinning/twin_system.h"

namespace twinning {

namespace {

struct FrameIndices {
  int hneg[3];
  int t[3];
};

// t_k lies along h x u_k for systems 1, 3, 4, 7, 8, 10, 12 and along u_k x h for the others;
// its sense does not change the mirror.
constexpr FrameIndices kFrameIndices[12] = {
    {{-1, -1, -1}, {-1, 1, 0}}, {{-1, -1, -1}, {-1, 0, 1}}, {{-1, -1, -1}, {0, -1, 1}},
    {{-1, 1, 1}, {1, 0, 1}},    {{-1, 1, 1}, {1, 1, 0}},    {{-1, 1, 1}, {0, -1, 1}},
    {{1, -1, 1}, {-1, 0, 1}},   {{1, -1, 1}, {1, 1, 0}},    {{1, -1, 1}, {0, 1, 1}},
    {{1, 1, -1}, {1, -1, 0}},   {{1, 1, -1}, {1, 0, 1}},    {{1, 1, -1}, {0, 1, 1}},
};

kernel::Vec3 from_indices(const int (&i)[3]) {
  return kernel::Vec3{
      {static_cast<double>(i[0]), static_cast<double>(i[1]), static_cast<double>(i[2])}};
}

// The matrix whose columns are c1, c2, c3.
kernel::Mat3 from_columns(const kernel::Vec3& c1, const kernel::Vec3& c2, const kernel::Vec3& c3) {
  kernel::Mat3 M;
  for (int i = 0; i < 3; ++i) {
    M.a[3 * i] = c1.v[i];
    M.a[3 * i + 1] = c2.v[i];
    M.a[3 * i + 2] = c3.v[i];
  }
  return M;
}

}  // namespace

void build_twin_frames(TwinFrameTable& frames) {
  for (int k = 0; k < 12; ++k) {
    frames[k].hneg = from_indices(kFrameIndices[k].hneg);
    frames[k].t = from_indices(kFrameIndices[k].t);
    kernel::norm(frames[k].hneg);
    kernel::norm(frames[k].t);
  }
}

void twin_mirror(kernel::Mat3& T, const kernel::Vec3& h, const kernel::Vec3& hneg,
                 const kernel::Vec3& u, const kernel::Vec3& t) {
  const kernel::Mat3 M = from_columns(t, u, hneg);
  kernel::Mat3 N = kernel::inverse(M);
  const kernel::Mat3 B = from_columns(t, u, h);
  T = kernel::matrix_matrix(B, N);
}

}  // namespace twinning
