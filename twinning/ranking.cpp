// Filling and sorting of a variant ranking. The passes are the fixed ones below, with the
// non-strict comparison; another sorting algorithm would give another order among ties.
#include "twinning/ranking.h"

#include <utility>

namespace twinning {

void makearray(const kernel::Mat3& M, const kernel::Vec3& h, const kernel::Vec3& u,
               Ranking& ranking, int k) {
  TwinVariant& entry = ranking[k - 1];
  entry.matrix = M;
  entry.h = h;
  entry.u = u;
}

void sort(Ranking& ranking) {
  // Pass i = 1..11 walks position j = 12 down to i + 1 and exchanges j-1 and j when
  // force(j-1) <= force(j); the comparison is false whenever a NaN is involved.
  for (int i = 1; i <= 11; ++i) {
    for (int j = 12; j >= i + 1; --j) {
      if (ranking[j - 2].force <= ranking[j - 1].force) {
        std::swap(ranking[j - 2], ranking[j - 1]);
      }
    }
  }
}

}  // namespace twinning
