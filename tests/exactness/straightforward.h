// The straightforward forms of the routines that the programs run in a faster form, kept here
// beside the tests that check the faster forms against them bit for bit. The programs do not
// call them. Each rebuilds every table it needs on each call and forms every inverse and product
// it uses, by the same operations in the same order as the faster forms; the fixed field shares
// no code with runtime/fixed_format.
#pragma once

#include <array>
#include <string>

#include "kernel/euler.h"
#include "kernel/types.h"
#include "twinning/loading_code.h"

namespace straightforward {

// Fw.d of value: the correctly rounded decimal of std::to_chars with the field rules applied.
std::string fixed(double value, int w, int d);

// Historical name: caleulerangle. From the ideal orientation (d, n), the grain
// rotation R and the twin matrices TW (rank order): the twelve variants' angles first, then the
// grain's, each group in the order Phi, phi1, phi2. d and n are read only. What
// kernel::grain_frame_angles and kernel::variant_frame_angles with constant inverses, once per
// bit-distinct twin matrix, are checked against.
void grain_and_variant_euler_angles(const kernel::Vec3& d, const kernel::Vec3& n,
                                    const kernel::Mat3& R, const kernel::TwinMatrices& TW,
                                    kernel::VariantAngles& PhiT, kernel::VariantAngles& phi1T,
                                    kernel::VariantAngles& phi2T, double& Phi, double& phi1,
                                    double& phi2);

// Historical name: mpog2. Point of the grain's pole p (unit, grain crystal frame): s = G
// R^-1 p, then stereographic_point. What kernel::grain_pole_matrix with kernel::pole_point is
// checked against.
void grain_pole_point(const kernel::Vec3& p, const kernel::Mat3& R, const kernel::Mat3& G,
                      double& X, double& Y);

// Historical name: tpog2. Point of pole p (unit, in each variant's own crystal frame)
// for every variant n of TW (rank order): s = G (R^-1 TW_n) p, then stereographic_point into
// X[n-1], Y[n-1]. What kernel::twin_pole_matrix with kernel::pole_points is checked against.
void variant_pole_points(const kernel::TwinMatrices& TW, const kernel::Vec3& p,
                         const kernel::Mat3& R, const kernel::Mat3& G, std::array<double, 12>& X,
                         std::array<double, 12>& Y);

// The ranking of whole entries, which sorting the forces alone with their indices
// (twinning::sort_order) is checked against.
struct TwinVariant {
  double force = 0.0;   // Schmid factor or resolved shear stress of the entry's system
  kernel::Mat3 matrix;  // what the caller attaches: a twin matrix or a shape deformation
  kernel::Vec3 h;       // plane normal of the entry's system
  kernel::Vec3 u;       // shear direction of the entry's system
};

// Positions 1..12 are indices 0..11. While it is filled, position k holds system k.
using Ranking = std::array<TwinVariant, 12>;

// Historical name: makearray. Copies M, h and u into position k (1..12). The force of
// position k is left as it is: the filling routine writes it directly.
void set_ranking_entry(const kernel::Mat3& M, const kernel::Vec3& h, const kernel::Vec3& u,
                       Ranking& ranking, int k);

// Historical name: sort. Reorders whole entries so that force does not increase from position 1 to
// 12, by a bubble sort towards position 1 that also exchanges equal forces. The tie order these
// passes give is the one the output depends on; a NaN force never takes part in an exchange.
void sort_ranking(Ranking& ranking);

// Historical name: mjtmall. twins := the twelve twin matrices in rank order (position
// n holds the twin of the system ranked n-th), from build_twin_systems, build_twin_frames,
// twin_mirror, normalise_and_schmid_factor or normalise_and_resolved_shear_stress,
// set_ranking_entry and sort. With code 2 the driving force is the resolved shear stress of S and a
// is not read; otherwise it is the Schmid factor along a, which comes back normalised. What the
// constant mirrors in the order of twinning::rank_variants are checked against.
void ranked_twin_matrices(kernel::TwinMatrices& twins, kernel::Vec3& a, const kernel::Mat3& S,
                          twinning::LoadingCode code);

// Historical name: twinning::twin. W := the shape deformations of the twelve systems in rank order
// (W[n-1] belongs to the system ranked n-th), from build_twin_systems, shape_deformation,
// normalise_and_schmid_factor or normalise_and_resolved_shear_stress, set_ranking_entry and sort.
// y, the loading axis in crystal axes, is read and left normalised when code is not 2; S, the
// stress tensor in crystal axes, is read only when code is 2. What the constant deformations in the
// order of twinning::rank_variants are checked against.
void ranked_shape_deformations(kernel::TwinMatrices& W, kernel::Vec3& y, const kernel::Mat3& S,
                               twinning::LoadingCode code);

}  // namespace straightforward
