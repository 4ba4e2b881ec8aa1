// The ODF by kernel density estimation. The region the histogram holds is that of the
// orientations nearest to the identity under the symmetry, inside |w| >= cos(62.8 / 2)
// (the cubic one's farthest point), so the vector part (x, y, z) covers it evenly enough to
// be binned on a cube of cells. A cell's orientations are summed into their weighted mean,
// so binning moves each orientation by less than the cell's spread about that mean.
#include "texture/odf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/angles.h"
#include "runtime/number_text.h"
#include "texture/odf_maximum.h"
#include "texture/parallel_blocks.h"

namespace texture {

namespace {

using kernel::Quaternion;

// The farthest any orientation nearest to the identity lies from it under cubic symmetry,
// 62.8 degrees, with room to spare; its half-angle's sine bounds the vector part.
constexpr double kRegionDeg = 63.0;
// In the region |x|, |y|, |z| <= tan(22.5 degrees) w (its faces against the 90-degree turns
// about <100>), so each is at most sin(22.5 degrees) = 0.3827; 0.39 leaves room.
constexpr double kRegionHalfSide = 0.39;
constexpr int kLargestSide = 96;

const std::vector<Quaternion>& sample_rotations(SampleSymmetry symmetry) {
  static const std::vector<Quaternion> orthorhombic(kernel::orthorhombic_sample_rotations().begin(),
                                                    kernel::orthorhombic_sample_rotations().end());
  static const std::vector<Quaternion> none = {Quaternion{}};
  return symmetry == SampleSymmetry::orthorhombic ? orthorhombic : none;
}

Quaternion positive(const Quaternion& q) {
  return q.w < 0.0 ? Quaternion{-q.w, -q.x, -q.y, -q.z} : q;
}

}  // namespace

Quaternion quaternion_of_angles(const kernel::BungeAngles& angles) {
  return kernel::quaternion_of_matrix(kernel::bunge_matrix(angles));
}

Quaternion reduced_orientation(const Quaternion& q, SampleSymmetry symmetry) {
  Quaternion best = q;
  double bestW = -1.0;
  for (const Quaternion& t : sample_rotations(symmetry)) {
    const Quaternion qt = kernel::product(q, t);
    for (const Quaternion& s : kernel::cubic_rotations()) {
      // w of s qt without the whole product
      const double w = s.w * qt.w - s.x * qt.x - s.y * qt.y - s.z * qt.z;
      if (std::abs(w) > bestW) {
        bestW = std::abs(w);
        best = kernel::product(s, qt);
      }
    }
  }
  best = positive(best);
  // With the sample's two-fold turns among the cube's, t^-1 e t (which keeps w) is an equivalent
  // of e for each t: the one with x >= 0 and y >= 0 of the four, so that every orientation has
  // one place in the region.
  if (symmetry == SampleSymmetry::orthorhombic) {
    if (best.x < 0.0) best = {best.w, -best.x, best.y, -best.z};  // about TD
    if (best.y < 0.0) best = {best.w, best.x, -best.y, -best.z};  // about RD
  }
  return best;
}

double OrientationHistogram::cell_for_halfwidth(double halfwidthDeg) {
  return halfwidthDeg / 7.0;
}

OrientationHistogram::OrientationHistogram(double cellDeg, SampleSymmetry symmetry)
    : symmetry_(symmetry) {
  // A rotation by a small angle a moves the vector part by about a / 2.
  const double step = std::sin(cellDeg * kernel::kRadiansPerDegree / 2.0);
  side_ = std::clamp(static_cast<int>(std::ceil(2.0 * kRegionHalfSide / step)), 8, kLargestSide);
  step_ = 2.0 * kRegionHalfSide / side_;
  cells_.assign(static_cast<std::size_t>(side_) * side_ * side_, Cell{});
}

OrientationHistogram::Entry OrientationHistogram::entry_of(
    const WeightedOrientation& orientation) const {
  const Quaternion r = reduced_orientation(quaternion_of_angles(orientation.angles), symmetry_);
  const auto index = [&](double v) {
    return std::clamp(static_cast<int>(std::floor((v + kRegionHalfSide) / step_)), 0, side_ - 1);
  };
  const std::size_t cell =
      (static_cast<std::size_t>(index(r.x)) * side_ + static_cast<std::size_t>(index(r.y))) *
          side_ +
      static_cast<std::size_t>(index(r.z));
  return {cell, orientation.weight, r};
}

void OrientationHistogram::add(const Entry& entry) {
  Cell& cell = cells_[entry.cell];
  cell.weight += entry.weight;
  cell.w += entry.weight * entry.q.w;
  cell.x += entry.weight * entry.q.x;
  cell.y += entry.weight * entry.q.y;
  cell.z += entry.weight * entry.q.z;
  totalWeight_ += entry.weight;
  ++orientations_;
}

void OrientationHistogram::rescale(int shift) {
  for (Cell& cell : cells_) {
    if (cell.weight == 0.0) continue;
    cell.weight = std::ldexp(cell.weight, shift);
    cell.w = std::ldexp(cell.w, shift);
    cell.x = std::ldexp(cell.x, shift);
    cell.y = std::ldexp(cell.y, shift);
    cell.z = std::ldexp(cell.z, shift);
  }
  totalWeight_ = std::ldexp(totalWeight_, shift);
}

void OrientationHistogram::add(const OrientationHistogram& partial) {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell& from = partial.cells_[i];
    if (from.weight == 0.0) continue;
    Cell& cell = cells_[i];
    cell.weight += from.weight;
    cell.w += from.w;
    cell.x += from.x;
    cell.y += from.y;
    cell.z += from.z;
  }
  totalWeight_ += partial.totalWeight_;
  orientations_ += partial.orientations_;
}

void OrientationHistogram::finish() {
  for (int k = 0; k < 3; ++k) {
    low_[k] = side_;
    high_[k] = -1;
  }
  columnLow_.assign(static_cast<std::size_t>(side_) * side_, side_);
  columnHigh_.assign(static_cast<std::size_t>(side_) * side_, -1);
  for (int i = 0; i < side_; ++i) {
    for (int j = 0; j < side_; ++j) {
      const std::size_t column = static_cast<std::size_t>(i) * side_ + j;
      for (int l = 0; l < side_; ++l) {
        Cell& cell = cells_[column * side_ + l];
        if (!(cell.weight > 0.0)) continue;
        const double length =
            std::sqrt(cell.w * cell.w + cell.x * cell.x + cell.y * cell.y + cell.z * cell.z);
        cell.w /= length;
        cell.x /= length;
        cell.y /= length;
        cell.z /= length;
        columnLow_[column] = std::min(columnLow_[column], l);
        columnHigh_[column] = l;
        const int at[3] = {i, j, l};
        for (int k = 0; k < 3; ++k) {
          low_[k] = std::min(low_[k], at[k]);
          high_[k] = std::max(high_[k], at[k]);
        }
      }
    }
  }
}

double OrientationHistogram::odf_at(const OdfKernel& kernel, const Quaternion& q) const {
  const std::vector<Quaternion>& sample = sample_rotations(symmetry_);
  const double nearest = std::cos((kRegionDeg + kernel.reachDeg) * kernel::kRadiansPerDegree / 2.0);
  // |e - r| = sqrt(2 - 2 c) bounds the distance of the vector parts; the cells are taken by
  // their centres, half a diagonal from any mean they may hold.
  const double radius = std::sqrt(2.0 - 2.0 * kernel.reachCosine) + 0.87 * step_;
  const auto first = [&](double v) {
    return static_cast<int>(std::ceil((v + kRegionHalfSide) / step_ - 0.5));
  };
  const auto last = [&](double v) {
    return static_cast<int>(std::floor((v + kRegionHalfSide) / step_ - 0.5));
  };
  double sum = 0.0;
  for (const Quaternion& t : sample) {
    const Quaternion qt = kernel::product(q, t);
    for (const Quaternion& s : kernel::cubic_rotations()) {
      const Quaternion e = positive(kernel::product(s, qt));
      if (e.w < nearest) continue;
      // The cells whose centres lie within the radius of e's vector part, column by column,
      // each column cut to its filled cells.
      const int iFrom = std::max(first(e.x - radius), low_[0]);
      const int iTo = std::min(last(e.x + radius), high_[0]);
      for (int i = iFrom; i <= iTo; ++i) {
        const double dx = (i + 0.5) * step_ - kRegionHalfSide - e.x;
        const double ry = std::sqrt(std::max(radius * radius - dx * dx, 0.0));
        const int jFrom = std::max(first(e.y - ry), low_[1]);
        const int jTo = std::min(last(e.y + ry), high_[1]);
        for (int j = jFrom; j <= jTo; ++j) {
          const std::size_t column = static_cast<std::size_t>(i) * side_ + j;
          if (columnLow_[column] > columnHigh_[column]) continue;
          const double dy = (j + 0.5) * step_ - kRegionHalfSide - e.y;
          const double rz = std::sqrt(std::max(radius * radius - dx * dx - dy * dy, 0.0));
          const int lFrom = std::max(first(e.z - rz), columnLow_[column]);
          const int lTo = std::min(last(e.z + rz), columnHigh_[column]);
          const Cell* row = &cells_[column * side_];
          for (int l = lFrom; l <= lTo; ++l) {
            const Cell& cell = row[l];
            if (cell.weight == 0.0) continue;
            const double c = e.w * cell.w + e.x * cell.x + e.y * cell.y + e.z * cell.z;
            if (c < kernel.reachCosine) continue;
            sum += cell.weight * kernel.at_cosine(c);
          }
        }
      }
    }
  }
  return sum / (totalWeight_ * 24.0 * static_cast<double>(sample.size()));
}

double odf_exact(const std::vector<WeightedOrientation>& orientations, const OdfKernel& kernel,
                 SampleSymmetry symmetry, const Quaternion& g) {
  const std::vector<Quaternion>& sample = sample_rotations(symmetry);
  std::vector<Quaternion> equivalents;
  for (const Quaternion& t : sample) {
    for (const Quaternion& s : kernel::cubic_rotations()) {
      equivalents.push_back(kernel::product(s, kernel::product(g, t)));
    }
  }
  double sum = 0.0, total = 0.0;
  for (const WeightedOrientation& o : orientations) {
    const Quaternion q = quaternion_of_angles(o.angles);
    double terms = 0.0;
    for (const Quaternion& e : equivalents) {
      terms += std::pow(std::min(std::abs(kernel::dot4(e, q)), 1.0), 2.0 * kernel.kappa);
    }
    sum += o.weight * terms;
    total += o.weight;
  }
  return kernel.exactNormalisation * sum / (total * static_cast<double>(equivalents.size()));
}

void add_orientations(OrientationHistogram& histogram,
                      const std::vector<WeightedOrientation>& chunk, int threads) {
  std::vector<OrientationHistogram::Entry> entries(chunk.size());
  for_each_block(chunk.size(), threads, 8192, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) entries[i] = histogram.entry_of(chunk[i]);
  });
  for (const OrientationHistogram::Entry& entry : entries) histogram.add(entry);
}

OrientationHistogram fill_histogram(const std::vector<WeightedOrientation>& orientations,
                                    double halfwidthDeg, SampleSymmetry symmetry, int threads) {
  OrientationHistogram histogram(OrientationHistogram::cell_for_halfwidth(halfwidthDeg), symmetry);
  add_orientations(histogram, orientations, threads);
  histogram.finish();
  return histogram;
}

OdfEstimate estimate_odf(const OrientationHistogram& histogram, const OdfKernel& kernel,
                         const std::vector<double>& sectionsDeg, int threads) {
  OdfEstimate estimate;
  estimate.kernel = kernel;
  estimate.symmetry = histogram.symmetry();
  estimate.totalWeight = histogram.total_weight();
  estimate.orientations = histogram.orientations();
  OdfSections& sections = estimate.sections;
  sections.phi2 = sectionsDeg;
  sections.phi1Count = estimate.symmetry == SampleSymmetry::orthorhombic
                           ? OdfSections::kSide
                           : 4 * OdfSections::kSide - 3;
  const int across = sections.phi1Count;
  const std::size_t perSection = sections.per_section();
  sections.f.assign(sectionsDeg.size() * perSection, 0.0);
  for_each_block(sections.f.size(), threads, 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::size_t section = i / perSection;
      const int phi = static_cast<int>(i % perSection / static_cast<std::size_t>(across));
      const int phi1 = static_cast<int>(i % perSection % static_cast<std::size_t>(across));
      const kernel::BungeAngles angles{phi1 * OdfSections::kStepDeg, phi * OdfSections::kStepDeg,
                                       sectionsDeg[section]};
      sections.f[i] = histogram.odf_at(kernel, quaternion_of_angles(angles));
    }
  });

  // J: the midpoint rule on a step of at most 0.85 of the kernel's standard deviation
  // sigma = sqrt(2 / kappa) (7.1 degrees at the default half-width, 8.5 degrees of sigma), and
  // at most 7.5 degrees; the rule's error on a smooth f^2 falls as exp(-(pi sigma / step)^2).
  const double sigmaDeg = std::sqrt(2.0 / kernel.kappa) / kernel::kRadiansPerDegree;
  const int side = std::max(12, static_cast<int>(std::ceil(90.0 / (0.85 * sigmaDeg))));
  const double step = 90.0 / side;
  const int around = estimate.symmetry == SampleSymmetry::orthorhombic ? side : 4 * side;
  const std::size_t points = static_cast<std::size_t>(around) * side * side;
  OdfBox& grid = estimate.box;
  grid.side = side;
  grid.stepDeg = step;
  grid.f.resize(points);
  grid.measure.resize(points);
  std::vector<double>& box = grid.f;
  for_each_block(points, threads, 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const int phi1 = static_cast<int>(i / (static_cast<std::size_t>(side) * side));
      const int phi = static_cast<int>(i / side % side);
      const int phi2 = static_cast<int>(i % side);
      const kernel::BungeAngles angles{(phi1 + 0.5) * step, (phi + 0.5) * step,
                                       (phi2 + 0.5) * step};
      box[i] = histogram.odf_at(kernel, quaternion_of_angles(angles));
      grid.measure[i] = std::sin((phi + 0.5) * step * kernel::kRadiansPerDegree);
    }
  });
  double weighted = 0.0, measure = 0.0;
  estimate.maximum = -1.0;
  for (std::size_t i = 0; i < points; ++i) {
    const double sine = grid.measure[i];
    weighted += box[i] * box[i] * sine;
    measure += sine;
  }
  estimate.textureIndex = weighted / measure;
  for (std::size_t i = 0; i < sections.f.size(); ++i) {
    if (sections.f[i] > estimate.maximum) {
      estimate.maximum = sections.f[i];
      const std::size_t section = i / perSection;
      estimate.maximumAt = {static_cast<double>(i % perSection % static_cast<std::size_t>(across)) *
                                OdfSections::kStepDeg,
                            static_cast<double>(i % perSection / static_cast<std::size_t>(across)) *
                                OdfSections::kStepDeg,
                            sectionsDeg[section]};
    }
  }
  for (std::size_t i = 0; i < points; ++i) {
    if (box[i] > estimate.maximum) {
      estimate.maximum = box[i];
      estimate.maximumAt = {
          (static_cast<double>(i / (static_cast<std::size_t>(side) * side)) + 0.5) * step,
          (static_cast<double>(i / side % side) + 0.5) * step,
          (static_cast<double>(i % side) + 0.5) * step};
    }
  }
  // The maximum over the whole space, not only the points drawn: the best points of the box,
  // eight apart from one another, and the best of the grid, climbed.
  const bool sheet = estimate.symmetry == SampleSymmetry::orthorhombic;
  std::vector<kernel::Quaternion> boxPoints(points);
  for (std::size_t i = 0; i < points; ++i) {
    boxPoints[i] = quaternion_of_angles(
        {(static_cast<double>(i / (static_cast<std::size_t>(side) * side)) + 0.5) * step,
         (static_cast<double>(i / side % side) + 0.5) * step,
         (static_cast<double>(i % side) + 0.5) * step});
  }
  std::vector<kernel::Quaternion> starts = {quaternion_of_angles(estimate.maximumAt)};
  for (const std::size_t i : separated_peaks(boxPoints, box, 8, 2.0 * step, sheet)) {
    starts.push_back(boxPoints[i]);
  }
  const OdfMaximum best = refine_odf_maximum(histogram, kernel, starts, step / 2.0, threads);
  estimate.maximum = best.value;
  estimate.maximumAt = best.atAngles;
  return estimate;
}

std::string odf_data_text(const OdfEstimate& estimate, const TexturePart& part,
                          const std::string& file, long long grains) {
  std::string text = "# ODF of " + file + ", " + std::to_string(grains) + " " + part.nouns() +
                     "; " + texture_part_description(part) + "\n";
  char line[200];
  std::snprintf(line, sizeof line,
                "# de la Vallee Poussin kernel, half-width %.2f degrees (kappa %.4f), cut below "
                "%g of its peak; sample symmetry %s\n",
                estimate.kernel.halfwidthDeg, estimate.kernel.kappa, estimate.kernel.cut,
                estimate.symmetry == SampleSymmetry::orthorhombic ? "orthorhombic" : "none");
  text += line;
  text += "# texture index J = " + runtime::fixed_number(estimate.textureIndex, 4) +
          "; 1 MRD = random\n";
  text += "# grid step 2.5 degrees; phi1 Phi phi2 (Bunge, degrees) f (MRD)\n";
  for (std::size_t section = 0; section < estimate.sections.phi2.size(); ++section) {
    for (int i = 0; i < OdfSections::kSide; ++i) {
      for (int j = 0; j < estimate.sections.phi1Count; ++j) {
        std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.4f\n", j * OdfSections::kStepDeg,
                      i * OdfSections::kStepDeg, estimate.sections.phi2[section],
                      estimate.sections.at(section, i, j));
        text += line;
      }
    }
  }
  return text;
}

}  // namespace texture
