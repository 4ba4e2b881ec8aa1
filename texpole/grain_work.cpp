// One grain: per pole the twin matrices in rank order and the pole-figure points of the twelve
// variants and of the grain, then the Euler angles, then the grain's twinning strain.
//
// Two kinds of repeated work are done once, each giving the bits that doing it every time gives:
// - A pole carries d, n and y (normalised in place) to the next one. Once a pole hands them on
//   bit-identical to what it was given, every later pole repeats its work exactly, and only the
//   points of its own pole remain to be computed ("steady").
// - Systems whose mirrors have the same bits (twin_constants' classes) give the same matrices,
//   points, angles and records: each class is computed once, and each variant copies the records
//   of its system's class.
#include "texpole/grain_work.h"

#include <cstring>

#include "grains/grain_strain.h"
#include "grains/orientation_step.h"
#include "kernel/algebra.h"
#include "kernel/bit_pattern.h"
#include "kernel/euler.h"
#include "kernel/orientation.h"
#include "kernel/pole_figure.h"
#include "runtime/fixed_format.h"

namespace texpole {
namespace {

using kernel::Mat3;
using kernel::same_bits;
using kernel::Vec3;

// The 45 section keeps a record whose own phi2 lies in [40, 45]; NaN fails the test.
bool in_section(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

// A record made once and copied to the files of every variant of its class.
struct Record {
  char text[runtime::kAnglesRecordLength];
};

}  // namespace

GrainWork::GrainWork(const RunSettings& settings, const WorkOptions& options)
    : settings_(settings),
      twins_(twinning::twin_constants()),
      tensor_(settings.loadingCode == twinning::kStressTensor),
      options_(options),
      stress_(twinning::ranking_stress(settings.stressTensor)),
      orientationWeights_(orientation_weights(settings.variantCount, settings.volumeFractions,
                                              settings.totalFraction)) {
  for (const Vec3& pole : kernel::pole_family(settings.poleFamily)) {
    poles_.push_back(pole);
    kernel::norm(poles_.back());
  }
  const bool euler = settings.eulerOutput == 1 || settings.eulerOutput == 2;
  for (int f = 0; f < kRecordFiles; ++f) {
    room_[f] = f < kEulerFile ? poles_.size() * runtime::kPointRecordLength
                              : (euler ? runtime::kAnglesRecordLength : 0);
  }
  room_[kOrientationFile] = options.orientations ? orientation_rows_room(settings.loadingCode) : 0;
}

void GrainWork::compute(const GrainInput& input, GrainOutput& output) const {
  const int classes = twins_.mirrorClasses;
  const twinning::LoadingCode code = settings_.loadingCode;
  Vec3 d = input.orientation.d;
  Vec3 n = input.orientation.n;
  Vec3 y;
  Mat3 R, Rinv;
  grains::rotate_grain(input.orientation.rotation, d, R, y);
  Rinv = kernel::inverse(R);

  Mat3 G, Ginv, S, partial;
  twinning::VariantOrder order{};
  Mat3 twinPoint[12];  // per class: G (R^-1 mirror), variant_pole_points's matrix
  Mat3 grainPoint;     // G R^-1, grain_pole_point's matrix
  double X[12], Y[12];
  Record records[12];
  char** at = output.at.data();

  bool steady = false;
  for (const Vec3& p : poles_) {
    const Vec3 dGiven = d, nGiven = n, yGiven = y;
    if (!steady) {
      kernel::orientation_matrix(d, n, G);
      if (tensor_) {
        Ginv = kernel::inverse(G);
        S = kernel::similarity_matrix(Ginv, stress_.tensor);
        if (input.orientation.rotation.kind != grains::GrainRotation::Kind::Unrotated) {
          partial = S;
          S = kernel::similarity_matrix(R, partial);
        }
      }
      // ranked_twin_matrices: the rank order of the loading; the twin matrices are the mirrors in
      // that order.
      twinning::rank_variants(order, y, tensor_ ? S : stress_.tensor, code);
      for (int c = 0; c < classes; ++c) {
        kernel::twin_pole_matrix(Rinv, twins_.mirrors[twins_.mirrorSystem[c]], G, twinPoint[c]);
      }
    }
    kernel::pole_points(twinPoint, static_cast<std::size_t>(classes), p, X, Y);
    for (int c = 0; c < classes; ++c) runtime::put_point_record(records[c].text, X[c], Y[c]);
    for (int v = 1; v <= 12; ++v) {
      std::memcpy(at[kPoleFile + v], records[twins_.mirrorClass[order[v - 1]]].text,
                  runtime::kPointRecordLength);
      at[kPoleFile + v] += runtime::kPointRecordLength;
    }
    if (!steady) {
      kernel::orientation_matrix(d, n, G);
      kernel::grain_pole_matrix(Rinv, G, grainPoint);
      steady = same_bits(d, dGiven) && same_bits(n, nGiven) && same_bits(y, yGiven);
    }
    double x, yy;
    kernel::pole_point(grainPoint, p, x, yy);
    at[kPoleFile] = runtime::put_point_record(at[kPoleFile], x, yy);
  }

  if (settings_.eulerOutput == 1 || settings_.eulerOutput == 2) {
    // grain_and_variant_euler_angles with the twin matrices of the last pole, through their
    // constant inverses.
    const bool section = settings_.eulerOutput == 2;
    Vec3 u, w;
    double Phi, phi1, phi2;
    kernel::grain_frame_angles(d, n, R, u, w, Phi, phi1, phi2);
    if (!section || in_section(phi2)) {
      at[kEulerFile] = runtime::put_angles_record(at[kEulerFile], Phi, phi1, phi2);
    }
    bool kept[12];
    for (int c = 0; c < classes; ++c) {
      kernel::variant_frame_angles(twins_.mirrorInverses[twins_.mirrorSystem[c]], u, w, Phi, phi1,
                                   phi2);
      kept[c] = !section || in_section(phi2);
      if (kept[c]) runtime::put_angles_record(records[c].text, Phi, phi1, phi2);
    }
    for (int v = 1; v <= 12; ++v) {
      const int c = twins_.mirrorClass[order[v - 1]];
      if (!kept[c]) continue;
      std::memcpy(at[kEulerFile + v], records[c].text, runtime::kAnglesRecordLength);
      at[kEulerFile + v] += runtime::kAnglesRecordLength;
    }
  }

  const bool share = options_.ties == twinning::TieRule::Share;
  output.tieDecides = false;
  if (room_[kOrientationFile] == 0 && !share && !options_.noteTies) {
    grain_strain(d, n, R, Rinv, y, settings_, output.strain);
    return;
  }
  std::array<double, 12> forces;
  ranked_driving_forces(order, y, tensor_ ? S : stress_.tensor, code, forces);
  const twinning::SystemFractions shared = twinning::share_tied_fractions(
      forces, order, settings_.volumeFractions, settings_.variantCount);
  output.tieDecides = options_.noteTies && shared.tieDecides;
  // Where no tie decides, sharing gives every system its rank's fraction: the rank rule's
  // weights and strain, to the bit.
  const bool shareDecides = share && shared.tieDecides;
  if (room_[kOrientationFile] != 0) {
    OrientationWeights weights = orientationWeights_;
    if (shareDecides) {
      for (int v = 1; v <= 12; ++v) weights[v] = shared.bySystem[order[v - 1]];
    }
    // The stress column is that of the tensor as typed.
    for (double& force : forces) force = twinning::typed_scale_stress(force, stress_);
    at[kOrientationFile] =
        put_orientation_rows(at[kOrientationFile], input.index, grains::grain_orientation(G, R),
                             order, forces, weights, input.rowWeight);
  }
  if (shareDecides) {
    grains::grain_strain_by_system(d, n, R, Rinv, settings_, shared.bySystem, output.strain);
  } else {
    grain_strain(d, n, R, Rinv, y, settings_, output.strain);
  }
}

}  // namespace texpole
