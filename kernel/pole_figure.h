// Pole families and the stereographic pole-figure points of a grain and of its twelve twin
// variants. A point (X, Y) lies in the unit disc: X along sample axis 1, Y along sample axis 2
// (d x n), ND at the centre.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kernel/types.h"

namespace kernel {

// The poles of each family, in the order the pole-figure files list them, each with its opposite.
// Integer Miller indices: callers normalise a copy of each before use.
inline constexpr std::array<Vec3, 6> kPoles100 = {{
    {{1, 0, 0}},
    {{0, 1, 0}},
    {{0, 0, 1}},
    {{-1, 0, 0}},
    {{0, -1, 0}},
    {{0, 0, -1}},
}};
inline constexpr std::array<Vec3, 12> kPoles110 = {{
    {{1, 1, 0}},
    {{-1, 1, 0}},
    {{1, -1, 0}},
    {{-1, -1, 0}},
    {{1, 0, 1}},
    {{-1, 0, 1}},
    {{1, 0, -1}},
    {{-1, 0, -1}},
    {{0, -1, -1}},
    {{0, 1, 1}},
    {{0, -1, 1}},
    {{0, 1, -1}},
}};
inline constexpr std::array<Vec3, 8> kPoles111 = {{
    {{1, 1, 1}},
    {{-1, -1, -1}},
    {{-1, -1, 1}},
    {{1, -1, -1}},
    {{-1, 1, -1}},
    {{1, -1, 1}},
    {{1, 1, -1}},
    {{-1, 1, 1}},
}};

// The poles of family 100, 110 or 111; an empty span for any other code.
std::span<const Vec3> pole_family(std::int32_t familyCode);

// Stereographic point of the unit sample vector s, projected from the opposite pole of its own
// hemisphere: (X, Y) = (s1, s2) / (1 + |s3|). A pole and its opposite plot symmetric through
// the centre.
// Historical name: tdttd.
void stereographic_point(const Vec3& s, double& X, double& Y);

// The straightforward points of a grain's pole and of its variants' poles (grain_pole_point and
// variant_pole_points, historical names mpog2 and tpog2) are kept beside
// the tests; the programs compute the same points for a run of poles that share R, G and TW, by the
// same operations in the same order: the matrices from Rinv = inverse(R), formed once for the
// grain, A := G Rinv (grain_pole_point's) and A := G (Rinv TW) for one variant
// (variant_pole_points's); then the points of one pole from them.
void grain_pole_matrix(const Mat3& Rinv, const Mat3& G, Mat3& A);
void twin_pole_matrix(const Mat3& Rinv, const Mat3& TW, const Mat3& G, Mat3& A);
// s = A p, then stereographic_point.
// Historical name: mpog2_point.
void pole_point(const Mat3& A, const Vec3& p, double& X, double& Y);
// pole_point for count matrices A[0, count), into X[0, count) and Y[0, count).
void pole_points(const Mat3* A, std::size_t count, const Vec3& p, double* X, double* Y);

}  // namespace kernel
