// The straightforward forms of the routines that the programs run in a faster form: every table
// rebuilt and every matrix recomputed on every call, exactly as the routines are written out.
// The faster forms must give the same bits; these copies do not share code with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kernel/types.h"

namespace straightforward {

using kernel::AxisTriple;
using kernel::Mat3;
using kernel::TwinMatrices;
using kernel::Vec3;
using Angles = std::array<double, 12>;

void norm(Vec3& v);
void cross(const Vec3& a, const Vec3& b, Vec3& w);
void dot(const Vec3& a, const Vec3& b, double& s);
void matrix_vector(const Mat3& A, const Vec3& x, Vec3& y);
void matrix_matrix(const Mat3& A, const Mat3& B, Mat3& D);
void inverse(const Mat3& A, Mat3& B);
void similarity_matrix(const Mat3& P, const Mat3& M, Mat3& S);
void sjgmatrix(Vec3& d, Vec3& n, Mat3& G);

void schmid(double& m, Vec3& a, Vec3& h, Vec3& u, std::int32_t code);
void strainenergy(double& F, const Mat3& S, Vec3& h, Vec3& u);
// The table index (0-based) of the entry at each position after sort, for a ranking filled in
// table order with these forces: whole entries exchanged by the eleven passes.
std::array<int, 12> sorted_systems(const std::array<double, 12>& forces);
void mjtmall(TwinMatrices& twins, Vec3& a, const Mat3& S, std::int32_t code);
void twin(TwinMatrices& W, Vec3& y, const Mat3& S, std::int32_t code);
void find_ptrans(const Mat3& R, AxisTriple& P, const Mat3& G);
void fcovrt(const TwinMatrices& W, const Mat3& Rinv, AxisTriple& F,
            const std::array<double, 12>& fractions, const AxisTriple& P, std::int32_t m, double f,
            const Mat3& G);
void ffinal(AxisTriple& A, const AxisTriple& F);

void tdttd(const Vec3& s, double& X, double& Y);
void mpog2(const Vec3& p, const Mat3& R, const Mat3& G, double& X, double& Y);
void tpog2(const TwinMatrices& TW, const Vec3& p, const Mat3& R, const Mat3& G, Angles& X,
           Angles& Y);
void caleulerangle(const Vec3& d, const Vec3& n, const Mat3& R, const TwinMatrices& TW,
                   Angles& PhiT, Angles& phi1T, Angles& phi2T, double& Phi, double& phi1,
                   double& phi2);

// Fw.d from the correctly rounded decimal of std::to_chars, with the field rules applied to it.
std::string fixed(double value, int w, int d);

}  // namespace straightforward
