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

void sort_order(std::array<double, 12>& forces, VariantOrder& order) {
  // Twelve distinct forces, none NaN: sort's passes leave them in decreasing order, the one
  // order there is, and each entry's position is the number of forces above it. Those counts
  // are independent comparisons with no exchange to wait for. Ties and NaN, whose order only
  // the passes themselves tell, take the passes.
  int above[12];
  bool distinct = true;
  for (int k = 0; k < 12; ++k) {
    int greater = 0;
    int equal = 0;
    for (int j = 0; j < 12; ++j) {
      greater += forces[j] > forces[k];
      equal += forces[j] == forces[k];
    }
    above[k] = greater;
    distinct = distinct && equal == 1;  // itself only; a NaN equals nothing
  }
  if (distinct) {
    std::array<double, 12> sorted;
    for (int k = 0; k < 12; ++k) {
      order[above[k]] = k;
      sorted[above[k]] = forces[k];
    }
    forces = sorted;
    return;
  }
  for (int k = 0; k < 12; ++k) order[k] = k;
  // The exchanges of sort depend on the forces alone, so they are made here on (force, index).
  for (int i = 1; i <= 11; ++i) {
    for (int j = 12; j >= i + 1; --j) {
      if (forces[j - 2] <= forces[j - 1]) {
        std::swap(forces[j - 2], forces[j - 1]);
        std::swap(order[j - 2], order[j - 1]);
      }
    }
  }
}

}  // namespace twinning
