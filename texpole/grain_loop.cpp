// The run of texpole after the final "Y": 26 files created new, then per grain its orientation,
// per pole the twin matrices in rank order and the pole-figure points of the twelve variants and
// of the grain, the Euler angles, and the grain's twinning strain added to the polycrystal.
#include "texpole/grain_loop.h"

#include <array>
#include <cstdio>

#include "kernel/algebra.h"
#include "kernel/euler.h"
#include "kernel/orientation.h"
#include "kernel/pole_figure.h"
#include "runtime/interrupt.h"
#include "texpole/grain_strain.h"
#include "texpole/orientation_step.h"
#include "twinning/twin_orientation.h"
#include "twinning/twinning_strain.h"

namespace texpole {
namespace {

using kernel::Mat3;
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

// The 45 section keeps a record whose own phi2 lies in [40, 45]; NaN fails the test.
bool in_section(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

}  // namespace

void run_grain_loop(const RunSettings& settings, runtime::Console& console) {
  static const runtime::Format kPoint("(F8.4,2X,F8.4)");
  static const runtime::Format kAngles("(F8.4,2X,F8.4,2X,F8.4)");
  const bool tensor = settings.loadingCode == 2;

  FileSet poleFiles;
  FileSet eulerFiles;
  create_files(settings.poleFamily, poleFiles, eulerFiles);
  const auto poles = kernel::pole_family(settings.poleFamily);

  kernel::AxisTriple accumulator{};
  Vec3 d, n, y;
  Mat3 R, G, Ginv, S, partial;
  kernel::TwinMatrices TW;
  std::array<double, 12> X, Y;
  kernel::VariantAngles PhiT, phi1T, phi2T;

  for (std::int32_t g = 1; g <= settings.grainCount; ++g) {
    runtime::check_interrupt();
    orientation_step(settings.textureChoice, settings.textured, settings.idealDirection,
                     settings.idealNormal, settings.maxRotationAngle, g, d, n, R, y);

    for (const Vec3& pole : poles) {
      Vec3 p = pole;
      kernel::norm(p);
      kernel::sjgmatrix(d, n, G);
      if (tensor) {
        kernel::inverse(G, Ginv);
        kernel::similarity_matrix(Ginv, settings.stressTensor, S);
        if (g >= 2) {
          partial = S;
          kernel::similarity_matrix(R, partial, S);
        }
      }
      twinning::mjtmall(TW, y, tensor ? S : settings.stressTensor, settings.loadingCode);
      kernel::tpog2(TW, p, R, G, X, Y);
      for (int v = 1; v <= 12; ++v) poleFiles[v].write(kPoint, {X[v - 1], Y[v - 1]});
      kernel::sjgmatrix(d, n, G);
      double x, yy;
      kernel::mpog2(p, R, G, x, yy);
      poleFiles[0].write(kPoint, {x, yy});
    }

    double Phi, phi1, phi2;
    kernel::caleulerangle(d, n, R, TW, PhiT, phi1T, phi2T, Phi, phi1, phi2);
    if (settings.eulerOutput == 1 || settings.eulerOutput == 2) {
      const bool section = settings.eulerOutput == 2;
      if (!section || in_section(phi2)) eulerFiles[0].write(kAngles, {Phi, phi1, phi2});
      for (int v = 1; v <= 12; ++v) {
        if (!section || in_section(phi2T[v - 1])) {
          eulerFiles[v].write(kAngles, {PhiT[v - 1], phi1T[v - 1], phi2T[v - 1]});
        }
      }
    }

    add_grain_strain(d, n, R, y, settings, accumulator);
  }

  twinning::strain(accumulator, settings.grainCount, console.out());
  for (auto& file : poleFiles) file.close();
  for (auto& file : eulerFiles) file.close();
}

}  // namespace texpole
