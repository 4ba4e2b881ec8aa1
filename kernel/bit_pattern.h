// Values as bit patterns: whether two vectors or matrices hold the same bits (the test for
// reusing a result computed from them), and a choice between two doubles without a branch.
#pragma once

#include <bit>
#include <cstdint>

#include "kernel/types.h"

namespace kernel {

inline bool same_bits(const double* x, const double* y, int count) {
  std::uint64_t difference = 0;
  for (int i = 0; i < count; ++i) {
    difference |= std::bit_cast<std::uint64_t>(x[i]) ^ std::bit_cast<std::uint64_t>(y[i]);
  }
  return difference == 0;
}

inline bool same_bits(const Vec3& x, const Vec3& y) {
  return same_bits(x.v, y.v, 3);
}

inline bool same_bits(const Mat3& x, const Mat3& y) {
  return same_bits(x.a, y.a, 9);
}

// condition ? a : b, made of masks: for a condition that data decides at random, where a
// mispredicted branch would cost more than both operands.
inline double select_bits(bool condition, double a, double b) {
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(condition);
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                               (std::bit_cast<std::uint64_t>(b) & ~mask));
}

}  // namespace kernel
