// The straightforward forms: Fw.d written out from the field rules on the exact decimal, and the
// routines of the grain computation with every table and every inverse formed on each call.
#include "tests/exactness/straightforward.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/algebra.h"
#include "kernel/pole_figure.h"
#include "twinning/deformation.h"
#include "twinning/driving_force.h"
#include "twinning/twin_orientation.h"
#include "twinning/twin_system.h"

namespace straightforward {

// Fw.d: the value rounded to d decimals, set to the right in w characters, or w asterisks when it
// does not fit.
std::string fixed(double value, int w, int d) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    // The long word needs 8 characters, 9 with its sign; narrower fields take the short one, and
    // one too narrow even for that ends as asterisks.
    text = value > 0 ? (w >= 8 ? "Infinity" : "Inf") : (w >= 9 ? "-Infinity" : "-Inf");
  } else {
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals.
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, d);
    text.assign(digits, result.ptr);
    // to_chars writes no point for zero decimals, but the field has one: 3 becomes "3.".
    if (d == 0) text += '.';
    // A negative value that rounds to zero loses its sign: -0.00001 in F8.4 gives "0.0000". This
    // comes before the width checks because it shortens the text.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    const std::size_t lead = text[0] == '-' ? 1 : 0;
    // The zero before the point goes just when that makes the text fit: 0.5 in F5.4 is ".5000", in
    // F6.4 "0.5000".
    if (text.size() == static_cast<std::size_t>(w) + 1 && text.compare(lead, 2, "0.") == 0)
      text.erase(lead, 1);
  }
  // Digits are not cut off: 123.4567 in F7.4 needs 8 characters and gives seven asterisks.
  if (text.size() > static_cast<std::size_t>(w))
    return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

void grain_and_variant_euler_angles(const kernel::Vec3& d, const kernel::Vec3& n,
                                    const kernel::Mat3& R, const kernel::TwinMatrices& TW,
                                    kernel::VariantAngles& PhiT, kernel::VariantAngles& phi1T,
                                    kernel::VariantAngles& phi2T, double& Phi, double& phi1,
                                    double& phi2) {
  kernel::Vec3 u;
  kernel::Vec3 w;
  // Must come before the loop: it sets u and w, which each variant's angles start from.
  kernel::grain_frame_angles(d, n, R, u, w, Phi, phi1, phi2);
  for (std::size_t k = 0; k < TW.size(); ++k) {
    // TW_n maps variant-crystal components to grain-crystal ones; its inverse maps back.
    kernel::Mat3 Q;
    Q = kernel::inverse(TW[k]);
    kernel::variant_frame_angles(Q, u, w, PhiT[k], phi1T[k], phi2T[k]);
  }
}

void grain_pole_point(const kernel::Vec3& p, const kernel::Mat3& R, const kernel::Mat3& G,
                      double& X, double& Y) {
  kernel::Mat3 Rinv, A;
  Rinv = kernel::inverse(R);
  A = kernel::matrix_matrix(G, Rinv);
  kernel::Vec3 s;
  s = kernel::matrix_vector(A, p);
  kernel::stereographic_point(s, X, Y);
}

// For each variant the product is grouped as G (R^-1 TW_k). Another grouping may round differently
// and break the bit for bit comparison with the prepared matrices.
void variant_pole_points(const kernel::TwinMatrices& TW, const kernel::Vec3& p,
                         const kernel::Mat3& R, const kernel::Mat3& G, std::array<double, 12>& X,
                         std::array<double, 12>& Y) {
  kernel::Mat3 Rinv;
  Rinv = kernel::inverse(R);
  for (std::size_t k = 0; k < TW.size(); ++k) {
    kernel::Mat3 RinvTW, A;
    RinvTW = kernel::matrix_matrix(Rinv, TW[k]);
    A = kernel::matrix_matrix(G, RinvTW);
    kernel::Vec3 s;
    s = kernel::matrix_vector(A, p);
    kernel::stereographic_point(s, X[k], Y[k]);
  }
}

// k counts from 1. The force is left alone, so a caller may set it before or after this call.
void set_ranking_entry(const kernel::Mat3& M, const kernel::Vec3& h, const kernel::Vec3& u,
                       Ranking& ranking, int k) {
  TwinVariant& entry = ranking[k - 1];
  entry.matrix = M;
  entry.h = h;
  entry.u = u;
}

// Sorts by falling force. Without NaN, equal forces end in reverse order: three tied entries 1 2 3
// become 1 3 2, then 3 1 2, then 3 2 1. A NaN stops a larger force from passing it, so 1 NaN 2
// stays as it is. A library sort would keep neither result.
void sort_ranking(Ranking& ranking) {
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

void ranked_twin_matrices(kernel::TwinMatrices& twins, kernel::Vec3& a, const kernel::Mat3& S,
                          twinning::LoadingCode code) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  twinning::TwinFrameTable frames;
  twinning::build_twin_frames(frames);
  Ranking ranking;
  for (int k = 0; k < 12; ++k) {
    kernel::Mat3 T;
    twinning::twin_mirror(T, systems[k].h, frames[k].hneg, systems[k].u, frames[k].t);
    // Copies, because the force routines take h and u to normalise them; the mirror above is
    // formed from the table's own vectors.
    kernel::Vec3 h = systems[k].h;
    kernel::Vec3 u = systems[k].u;
    if (code == twinning::kStressTensor) {
      ranking[k].force = twinning::normalise_and_resolved_shear_stress(S, h, u);
    } else {
      // The caller's axis itself is passed for every system, so each normalisation starts from the
      // previous result. With a stress tensor the axis is not touched.
      ranking[k].force = twinning::normalise_and_schmid_factor(a, h, u, code);
    }
    set_ranking_entry(T, h, u, ranking, k + 1);
  }
  sort_ranking(ranking);
  for (int n = 0; n < 12; ++n) twins[n] = ranking[n].matrix;
}

// Ranks by the same forces and sort as ranked_twin_matrices, so for equal axis, stress and code
// W[n] and twins[n] belong to the same system.
void ranked_shape_deformations(kernel::TwinMatrices& W, kernel::Vec3& y, const kernel::Mat3& S,
                               twinning::LoadingCode code) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  Ranking ranking;
  for (int k = 0; k < 12; ++k) {
    kernel::Mat3 D;
    D = twinning::shape_deformation(systems[k].h, systems[k].u);
    kernel::Vec3 h = systems[k].h;
    kernel::Vec3 u = systems[k].u;
    if (code == twinning::kStressTensor) {
      ranking[k].force = twinning::normalise_and_resolved_shear_stress(S, h, u);
    } else {
      ranking[k].force = twinning::normalise_and_schmid_factor(y, h, u, code);
    }
    set_ranking_entry(D, h, u, ranking, k + 1);
  }
  sort_ranking(ranking);
  for (int n = 0; n < 12; ++n) W[n] = ranking[n].matrix;
}

}  // namespace straightforward
