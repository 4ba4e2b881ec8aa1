// The twinning strain of a grain (its mean shape deformation applied to the sample axes) and of
// the polycrystal (the accumulated axes and their logarithmic elongation, reported per axis).
#pragma once

#include <array>
#include <cstdint>

#include "kernel/types.h"
#include "runtime/channel.h"
#include "twinning/loading_code.h"
#include "twinning/variant_order.h"

namespace twinning {

// Volume fractions of the operating variants, index j-1 for the variant ranked j-th.
using VariantFractions = std::array<double, 12>;

// P[k-1] := R G^-1 e_k, the grain's crystal components of sample axis k.
// Historical name: find_ptrans.
void sample_axes_in_crystal(const kernel::Mat3& R, kernel::AxisTriple& P, const kernel::Mat3& G);

// F[k-1] := G R^-1 ((1 - f) P_k + sum_{j<=m} fractions[j-1] W_j P_k): sample axis k deformed by
// the grain's mean deformation, in sample components. f is the total twinned fraction; it is
// not checked against the fractions.
// Historical name: fcovrt.
void deformed_sample_axes(const kernel::TwinMatrices& W, const kernel::Mat3& Rinv,
                          kernel::AxisTriple& F, const VariantFractions& fractions,
                          const kernel::AxisTriple& P, std::int32_t m, double f,
                          const kernel::Mat3& G);

// deformed_sample_axes with W_j the matrix of table for the system ranked j-th, table[order[j-1]]:
// the ranked shape deformations read where they are. m is at most 12.
void deformed_sample_axes_ranked(const kernel::TwinMatrices& table, const VariantOrder& order,
                                 const kernel::Mat3& Rinv, kernel::AxisTriple& F,
                                 const VariantFractions& fractions, const kernel::AxisTriple& P,
                                 std::int32_t m, double f, const kernel::Mat3& G);

// A_k := A_k + F_k, component by component.
// Historical name: ffinal.
void add_grain_axes(kernel::AxisTriple& A, const kernel::AxisTriple& F);
// A_k := A_k + w F_k, component by component: a grain of weight w (a listed grain).
// Historical name: ffinal_weighted.
void add_weighted_grain_axes(kernel::AxisTriple& A, const kernel::AxisTriple& F, double w);

// The polycrystal report for N grains: per sample axis, the accumulated axis with its length and
// N, then the true strain ln(|A_k| / N). N = 0 gives NaN strains, reported as such.
// Historical name: twinning::strain.
void print_polycrystal_strain(const kernel::AxisTriple& A, std::int32_t N, runtime::Channel& out);
// The same for weighted grains: A and weightSum are the sums of the grains' axes and weights
// with every weight scaled by 2^exponent. net P, MAGF and MAGA are printed at the weights' own
// scale (A, |A| and weightSum times 2^-exponent: the weighted sums, as far as a double holds
// them), the elongation ln(|A| / weightSum) from the scaled sums, so that it does not depend on
// the scale. The count form is this one with N as a double and exponent 0.
void print_weighted_polycrystal_strain(const kernel::AxisTriple& A, double weightSum, int exponent,
                                       runtime::Channel& out);

}  // namespace twinning
