// A rotation drawn uniformly for the tests: a unit quaternion from four normal deviates, so
// that a test of rotations sees every orientation alike.
#pragma once

#include <cmath>
#include <random>

#include "kernel/quaternion.h"

namespace test_support {

inline kernel::Quaternion random_quaternion(std::mt19937& engine) {
  std::normal_distribution<double> normal;
  kernel::Quaternion q{normal(engine), normal(engine), normal(engine), normal(engine)};
  const double length = std::sqrt(kernel::dot4(q, q));
  return {q.w / length, q.x / length, q.y / length, q.z / length};
}

}  // namespace test_support
