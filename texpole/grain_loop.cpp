// The run of texpole after the final "Y": 26 files created new, then per grain its orientation,
// per pole the twin matrices in rank order and the pole-figure points of the twelve variants and
// of the grain, the Euler angles, and the grain's twinning strain added to the polycrystal.
// The poles of one grain repeat most of their work on bit-identical inputs; each such step is done
// again only when an input's bits change, which gives the same bits as doing it every time.
#include "texpole/grain_loop.h"

#include <array>
#include <cstdio>
#include <vector>

#include "kernel/algebra.h"
#include "kernel/bit_pattern.h"
#include "kernel/euler.h"
#include "kernel/orientation.h"
#include "kernel/pole_figure.h"
#include "runtime/interrupt.h"
#include "texpole/grain_strain.h"
#include "texpole/orientation_step.h"
#include "twinning/twin_constants.h"
#include "twinning/twinning_strain.h"
#include "twinning/variant_order.h"

namespace texpole {
namespace {

using kernel::Mat3;
using kernel::same_bits;
using kernel::Vec3;

// Index 0 is the matrix (the grain itself), index n the twin variant ranked n.
using FileSet = std::array<runtime::Channel, 13>;

void create_files(std::int32_t poleFamily, FileSet& poleFiles, FileSet& eulerFiles) {
  char name[32];
  std::snprintf(name, sizeof name, "%d-MATRIX.TXT", static_cast<int>(poleFamily));
  poleFiles[0].open_new(name);
  for (int n = 1; n <= 12; ++n) {
    std::snprintf(name, sizeof name, "%d-TWIN-%02d.TXT", static_cast<int>(poleFamily), n);
    poleFiles[n].open_new(name);
  }
  eulerFiles[0].open_new("PHIS-MATRIX.TXT");
  for (int n = 1; n <= 12; ++n) {
    std::snprintf(name, sizeof name, "PHIS-TWIN-%02d.TXT", n);
    eulerFiles[n].open_new(name);
  }
}

// sjgmatrix of the last (d, n) handed in. The routine is a function of the bits of d and n and
// normalises them in place; the normalisation need not leave them unchanged the next time, so
// the memo holds the pair as it came in and as it went out.
class OrientationMatrixMemo {
 public:
  void sjgmatrix(Vec3& d, Vec3& n, Mat3& G) {
    if (valid_ && same_bits(d, dIn_) && same_bits(n, nIn_)) {
      d = dOut_;
      n = nOut_;
      G = G_;
      return;
    }
    dIn_ = d;
    nIn_ = n;
    kernel::sjgmatrix(d, n, G);
    dOut_ = d;
    nOut_ = n;
    G_ = G;
    valid_ = true;
  }

 private:
  bool valid_ = false;
  Vec3 dIn_, nIn_, dOut_, nOut_;
  Mat3 G_;
};

// What the poles of one grain share while G and the rank order stay the same: the stress in the
// crystal frame, the matrices of tpog2 and the matrix of mpog2. R is the grain's throughout.
struct PoleWork {
  bool stressValid = false;
  Mat3 stressG;
  Mat3 S;
  bool twinsValid = false;
  Mat3 twinsG;
  twinning::VariantOrder twinsOrder{};
  kernel::TwinMatrices twinPoints;  // tpog2_matrices
  bool grainValid = false;
  Mat3 grainG;
  Mat3 grainPoint;  // mpog2_matrix
};

// The 45 section keeps a record whose own phi2 lies in [40, 45]; NaN fails the test.
bool in_section(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

}  // namespace

void run_grain_loop(const RunSettings& settings, runtime::Console& console, const GrainList* list) {
  static const runtime::Format kPoint("(F8.4,2X,F8.4)");
  static const runtime::Format kAngles("(F8.4,2X,F8.4,2X,F8.4)");
  const bool tensor = settings.loadingCode == 2;
  const twinning::TwinConstants& twins = twinning::twin_constants();

  FileSet poleFiles;
  FileSet eulerFiles;
  create_files(settings.poleFamily, poleFiles, eulerFiles);
  // Each pole is a copy of the list's integer indices normalised once: the same for every grain.
  std::vector<Vec3> poles;
  for (const Vec3& pole : kernel::pole_family(settings.poleFamily)) {
    poles.push_back(pole);
    kernel::norm(poles.back());
  }

  kernel::AxisTriple accumulator{};
  Vec3 d, n, y;
  Mat3 R, Ginv, partial;
  Mat3 G;
  kernel::TwinMatrices TW, TWinverse;
  twinning::VariantOrder order{};
  std::array<double, 12> X, Y;
  kernel::VariantAngles PhiT, phi1T, phi2T;
  OrientationMatrixMemo orientation;
  twinning::VariantOrderMemo ranking;

  for (std::int32_t g = 1; g <= settings.grainCount; ++g) {
    runtime::check_interrupt();
    // --grains: a listed grain is its own ideal orientation with R the identity and y = d, as a
    // first grain is (no draw). Its weight, listed->weight, weights its strain in the report;
    // normalised_weight(*list, g - 1) is the factor of its rows in ORIENTATIONS.TXT.
    const ListedGrain* listed = list ? &list->grains[static_cast<std::size_t>(g - 1)] : nullptr;
    if (listed) {
      listed_orientation(*listed, d, n, R, y);
    } else {
      orientation_step(settings.textureChoice, settings.textured, settings.idealDirection,
                       settings.idealNormal, settings.maxRotationAngle, g, d, n, R, y);
    }
    const bool rotated = !listed && g >= 2;  // R is not the identity as rot_ori sets it

    PoleWork work;  // a new R
    // A pole carries d, n and y (normalised in place) to the next one. Once a pole hands them on
    // bit-identical to what it was given, every later pole repeats its work exactly, and only
    // the points of its own pole remain to be computed.
    bool steady = false;
    for (const Vec3& p : poles) {
      const Vec3 dGiven = d, nGiven = n, yGiven = y;
      if (!steady) {
        orientation.sjgmatrix(d, n, G);
        if (tensor && !(work.stressValid && same_bits(G, work.stressG))) {
          kernel::inverse(G, Ginv);
          kernel::similarity_matrix(Ginv, settings.stressTensor, work.S);
          if (rotated) {
            partial = work.S;
            kernel::similarity_matrix(R, partial, work.S);
          }
          work.stressG = G;
          work.stressValid = true;
        }
        // mjtmall: the twin matrices in the rank order of the loading.
        twinning::rank_variants(order, y, tensor ? work.S : settings.stressTensor,
                                settings.loadingCode, ranking);
        if (!(work.twinsValid && same_bits(G, work.twinsG) && order == work.twinsOrder)) {
          for (int v = 0; v < 12; ++v) TW[v] = twins.mirrors[order[v]];
          kernel::tpog2_matrices(TW, R, G, work.twinPoints);
          work.twinsG = G;
          work.twinsOrder = order;
          work.twinsValid = true;
        }
      }
      kernel::tpog2_points(work.twinPoints, p, X, Y);
      for (int v = 1; v <= 12; ++v) poleFiles[v].write(kPoint, {X[v - 1], Y[v - 1]});
      if (!steady) {
        orientation.sjgmatrix(d, n, G);
        if (!(work.grainValid && same_bits(G, work.grainG))) {
          kernel::mpog2_matrix(R, G, work.grainPoint);
          work.grainG = G;
          work.grainValid = true;
        }
        steady = same_bits(d, dGiven) && same_bits(n, nGiven) && same_bits(y, yGiven);
      }
      double x, yy;
      kernel::mpog2_point(work.grainPoint, p, x, yy);
      poleFiles[0].write(kPoint, {x, yy});
    }

    // The twin matrices of the last pole, through their constant inverses (a pole family always
    // has poles; without one TW would be as it stands).
    double Phi, phi1, phi2;
    if (poles.empty()) {
      kernel::caleulerangle(d, n, R, TW, PhiT, phi1T, phi2T, Phi, phi1, phi2);
    } else {
      for (int v = 0; v < 12; ++v) TWinverse[v] = twins.mirrorInverses[order[v]];
      kernel::caleulerangle_from_inverses(d, n, R, TWinverse, PhiT, phi1T, phi2T, Phi, phi1, phi2);
    }
    if (settings.eulerOutput == 1 || settings.eulerOutput == 2) {
      const bool section = settings.eulerOutput == 2;
      if (!section || in_section(phi2)) eulerFiles[0].write(kAngles, {Phi, phi1, phi2});
      for (int v = 1; v <= 12; ++v) {
        if (!section || in_section(phi2T[v - 1])) {
          eulerFiles[v].write(kAngles, {PhiT[v - 1], phi1T[v - 1], phi2T[v - 1]});
        }
      }
    }

    if (listed) {
      add_grain_strain(d, n, R, y, settings, accumulator, ranking, listed->weight);
    } else {
      add_grain_strain(d, n, R, y, settings, accumulator, ranking);
    }
  }

  if (list) {
    twinning::strain(accumulator, list->weightSum, console.out());
  } else {
    twinning::strain(accumulator, settings.grainCount, console.out());
  }
  for (auto& file : poleFiles) file.close();
  for (auto& file : eulerFiles) file.close();
}

}  // namespace texpole
