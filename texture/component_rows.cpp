// The component rows. A twin orientation is (0, m) q, the lattice of q turned 180 degrees about
// the unit {111} normal m in crystal axes, as the twin centres of texture_components() are.
#include "texture/component_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "texture/box_angles.h"
#include "texture/odf.h"
#include "texture/texture_components.h"

namespace texture {
namespace {

using kernel::Quaternion;

constexpr double kRadian = std::numbers::pi / 180.0;

// The smallest angle between p and q under the cube's rotations and the sheet's turns.
double sheet_disorientation_deg(const Quaternion& p, const Quaternion& q) {
  // Only p is turned: the sheet's turns form a group, so turning q as well would give no new
  // pairs. The product p t puts the turn on the sample side, while crystal symmetry stands on the
  // left. 180 degrees is the largest rotation angle, so any real result replaces or equals it.
  double best = 180.0;
  for (const Quaternion& t : kernel::orthorhombic_sample_rotations()) {
    best = std::min(best, kernel::cubic_disorientation_deg(kernel::product(p, t), q));
  }
  return best;
}

// A half turn has the quaternion (cos 90, sin 90 m) = (0, m), so the scalar part is 0 and r makes
// m a unit vector. Twins are numbered in the order of this list, so a change of order renames the
// twin rows.
const std::array<Quaternion, 4>& twin_normals() {
  static const double r = 1.0 / std::sqrt(3.0);
  static const std::array<Quaternion, 4> normals = {
      {{0, r, r, r}, {0, r, -r, -r}, {0, -r, r, -r}, {0, -r, -r, r}}};
  return normals;
}

using Ints = std::array<int, 3>;

double norm3(double x, double y, double z) {
  return std::sqrt(x * x + y * y + z * z);
}

// The angle in degrees of the rotation between g and the orientation of the integer plane n and
// direction d (perpendicular): its columns d, n x d, n, made unit.
double integer_orientation_deg(const kernel::Mat3& g, const Ints& n, const Ints& d) {
  // Neither n nor d may be zero, since both lengths are divisors.
  const double nl = norm3(n[0], n[1], n[2]), dl = norm3(d[0], d[1], d[2]);
  const double nn[3] = {n[0] / nl, n[1] / nl, n[2] / nl};
  const double dd[3] = {d[0] / dl, d[1] / dl, d[2] / dl};
  const double tt[3] = {nn[1] * dd[2] - nn[2] * dd[1], nn[2] * dd[0] - nn[0] * dd[2],
                        nn[0] * dd[1] - nn[1] * dd[0]};
  // trace(h^T g) = 1 + 2 cos(angle), h's columns dd, tt, nn.
  double trace = 0.0;
  for (int i = 0; i < 3; ++i)
    trace += dd[i] * g.a[i * 3 + 0] + tt[i] * g.a[i * 3 + 1] + nn[i] * g.a[i * 3 + 2];
  // For nearly equal orientations rounding can push the cosine just past 1, where acos would give
  // NaN; the clamp turns that into an angle of 0.
  return std::acos(std::clamp((trace - 1.0) / 2.0, -1.0, 1.0)) / kRadian;
}

struct MillerFit {
  Ints plane{}, direction{};  // the direction's signs as they stand
  int largest = 99;           // the largest index of either
  double angle = 99.0;        // of the orientation from q, degrees
};

// The integers up to 12 of g's plane and direction whose orientation lies within 1 degree of g.
std::optional<MillerFit> integer_fit(const kernel::Mat3& g) {
  // The third column of g is the sheet normal in crystal axes and the first the rolling direction,
  // both of unit length, so the dot products below are cosines.
  const double n[3] = {g.a[2], g.a[5], g.a[8]};
  const double d[3] = {g.a[0], g.a[3], g.a[6]};
  // A rotation of at most 1 degree moves no axis by more than 1 degree, so testing plane and
  // direction separately first rejects most candidates cheaply.
  const double near = std::cos(1.0 * kRadian);
  std::optional<MillerFit> best;
  // Only h >= k >= l >= 0 is tried, so the caller must pass a g whose normal already lies in that
  // order. Starting h at 1 keeps out the zero plane.
  for (int h = 1; h <= 12; ++h) {
    for (int k = 0; k <= h; ++k) {
      for (int l = 0; l <= k; ++l) {
        const double length = norm3(h, k, l);
        if ((h * n[0] + k * n[1] + l * n[2]) / length < near) continue;
        for (int u = -12; u <= 12; ++u) {
          for (int v = -12; v <= 12; ++v) {
            for (int w = -12; w <= 12; ++w) {
              // The zero direction must be skipped before the next line divides by its length.
              // Perpendicularity is tested in integers and so is exact.
              if (h * u + k * v + l * w != 0 || (u == 0 && v == 0 && w == 0)) continue;
              if ((u * d[0] + v * d[1] + w * d[2]) / norm3(u, v, w) < near) continue;
              const Ints plane{h, k, l}, direction{u, v, w};
              const double angle = integer_orientation_deg(g, plane, direction);
              // Plane and direction can each lie within 1 degree while the rotation that carries
              // both is larger, so the whole orientation is tested again.
              if (angle > 1.0) continue;
              // k and l never exceed h, so h stands for the whole plane.
              const int largest = std::max({h, std::abs(u), std::abs(v), std::abs(w)});
              // On a full tie the earlier candidate stays. For (110)[1 -1 2] and (220)[1 -1 2]
              // both the largest index, 2, and the angle agree, so the plane in lowest terms, met
              // first, is kept.
              if (!best || largest < best->largest ||
                  (largest == best->largest && angle < best->angle)) {
                best = MillerFit{plane, direction, largest, angle};
              }
            }
          }
        }
      }
    }
  }
  return best;
}

// "552"; "11 9 0" where an index has two digits.
std::string ints_text(const Ints& v) {
  const bool spaced = std::any_of(v.begin(), v.end(), [](int x) { return std::abs(x) >= 10; });
  std::string text;
  for (const int x : v) text += (spaced && !text.empty() ? " " : "") + std::to_string(std::abs(x));
  return text;
}

}  // namespace

// The name ends at the first '='. The third field is all that remains, so a fourth number, as in
// "A=1,2,3,4", leaves the field "3,4" only partly read and is refused.
std::optional<ComponentCentre> parse_component_centre(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == text.npos) return std::nullopt;
  ComponentCentre centre;
  centre.name = std::string(text.substr(0, equals));
  double angles[3] = {0.0, 0.0, 0.0};
  std::string_view rest = text.substr(equals + 1);
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = k < 2 ? rest.find(',') : rest.size();
    if (comma == rest.npos) return std::nullopt;
    const std::string_view field = rest.substr(0, comma);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), angles[k]);
    // from_chars stops quietly at the first character it can't use and skips no leading blanks,
    // hence the check that it reached the field's end. It also accepts "inf" and "nan", which
    // isfinite refuses.
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(angles[k])) {
      return std::nullopt;
    }
    rest = k < 2 ? rest.substr(comma + 1) : std::string_view{};
  }
  centre.angles = {angles[0], angles[1], angles[2]};
  return centre;
}

std::vector<Quaternion> distinct_twin_orientations(const Quaternion& q) {
  std::vector<Quaternion> twins;
  for (const Quaternion& m : twin_normals()) {
    const Quaternion turned = kernel::product(m, q);
    // When m lies along one of the sheet's two-fold axes, the half turn is itself a sheet turn and
    // gives q back. This happens to Copper, whose rolling direction is a <111>.
    if (sheet_disorientation_deg(turned, q) < 0.01) continue;
    // For the identity orientation, a sheet turn combined with the inverse crystal rotation
    // carries (111) into (1 -1 -1), so the four normals leave a single twin.
    const bool seen = std::any_of(twins.begin(), twins.end(), [&](const Quaternion& earlier) {
      return sheet_disorientation_deg(turned, earlier) < 0.01;
    });
    if (!seen) twins.push_back(turned);
  }
  return twins;
}

std::string miller_indices_text(const Quaternion& q) {
  std::optional<MillerFit> chosen;
  Ints chosenDirection{};
  for (const Quaternion& s : kernel::cubic_rotations()) {
    for (const Quaternion& t : kernel::orthorhombic_sample_rotations()) {
      const kernel::Mat3 g =
          kernel::matrix_of_quaternion(kernel::product(s, kernel::product(q, t)));
      const double n0 = g.a[2], n1 = g.a[5], n2 = g.a[8];
      constexpr double kSlack = 1e-9;
      // integer_fit searches this triangle alone, so other equivalents are skipped before its
      // costly loops. The slack keeps normals on the triangle's edge, such as (110), where
      // rounding may leave n1 a hair above n0.
      if (!(n0 >= n1 - kSlack && n1 >= n2 - kSlack && n2 >= -kSlack)) continue;
      const std::optional<MillerFit> fit = integer_fit(g);
      if (!fit) continue;
      const Ints unsigned_{std::abs(fit->direction[0]), std::abs(fit->direction[1]),
                           std::abs(fit->direction[2])};
      // Arrays compare element by element, so 115 comes before 151. The plane is taken from the
      // same equivalent as the direction.
      if (!chosen || unsigned_ < chosenDirection) {
        chosen = fit;
        chosenDirection = unsigned_;
      }
    }
  }
  if (!chosen) return {};
  return "{" + ints_text(chosen->plane) + "}<" + ints_text(chosenDirection) + ">";
}

std::vector<ComponentRow> nearest_component_rows(const std::vector<ComponentCentre>& added) {
  std::vector<ComponentRow> rows;
  // Positions in rows, not pointers, because later push_backs may move the rows.
  std::vector<std::size_t> parents;
  for (const TextureComponent& component : texture_components()) {
    if (component.twin()) continue;
    rows.push_back({component.name, component.miller, component.shortLabel, component.angles,
                    component.centres, -1});
    // S and Rotated cube have no twin rows.
    if (component.name != "S" && component.name != "Rotated cube")
      parents.push_back(rows.size() - 1);
  }
  for (const ComponentCentre& centre : added) {
    const Quaternion q = quaternion_of_angles(centre.angles);
    rows.push_back({centre.name, miller_indices_text(q), centre.name, centre.angles, {q}, -1});
    parents.push_back(rows.size() - 1);
  }
  for (const std::size_t parent : parents) {
    // Only the parent's first centre is turned, so a parent needs at least one centre.
    const std::vector<Quaternion> twins = distinct_twin_orientations(rows[parent].centres.front());
    for (std::size_t k = 0; k < twins.size(); ++k) {
      const kernel::BungeAngles angles = angles_in_box(twins[k]);
      const std::string miller = miller_indices_text(twins[k]);
      rows.push_back({rows[parent].name + " twin " + std::to_string(k + 1) + " " +
                          (miller.empty() ? bunge_text(angles) : miller),
                      miller,
                      rows[parent].shortLabel + " T" + std::to_string(k + 1),
                      angles,
                      {twins[k]},
                      static_cast<int>(parent)});
    }
  }
  return rows;
}

std::vector<ComponentRow> overlap_component_rows(const std::vector<ComponentCentre>& added) {
  std::vector<ComponentRow> rows;
  const auto& components = texture_components();
  // twinOf is copied unchanged as the parent's row number, which holds only while the whole table
  // comes first and in its own order.
  for (std::size_t k = 0; k < components.size(); ++k) {
    const TextureComponent& component = components[k];
    rows.push_back({component.name, component.miller, component.shortLabel, component.angles,
                    component.centres, component.twinOf});
  }
  for (const ComponentCentre& centre : added) {
    const Quaternion q = quaternion_of_angles(centre.angles);
    rows.push_back({centre.name, miller_indices_text(q), centre.name, centre.angles, {q}, -1});
    // Built after the parent is pushed, so rows.size() - 1 is the parent's row. The angles are the
    // parent's, since the row gathers several twin centres.
    ComponentRow twin{centre.name + " twin", "", centre.name + " T",
                      centre.angles,         {}, static_cast<int>(rows.size() - 1)};
    for (const Quaternion& m : twin_normals()) {
      const Quaternion turned = kernel::product(m, q);
      // Unlike distinct_twin_orientations, this keeps twins that are equivalent to one another;
      // only those that give q back are left out.
      if (sheet_disorientation_deg(turned, q) >= 0.01) twin.centres.push_back(turned);
    }
    rows.push_back(twin);
  }
  return rows;
}

}  // namespace texture
