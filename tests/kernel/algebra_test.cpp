// Vector and matrix algebra.
#include "kernel/algebra.h"

#include <gtest/gtest.h>

namespace kernel {
namespace {

TEST(Algebra, NormIsNotIdempotentToTheLastBit) {
  Vec3 v{{1.0, 1.0, 0.0}};
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865475);
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865476);
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865476);
}

}  // namespace
}  // namespace kernel
