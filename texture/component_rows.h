// The rows of the component table, each orientation counted once: the ideal components (and
// those given with --component), then each distinct twin orientation of a parent its own row,
// named by its parent, its number and its Miller indices. Also the Miller indices of an
// orientation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"

namespace texture {

// A component given by its name and Bunge angles (--component NAME=phi1,Phi,phi2).
struct ComponentCentre {
  std::string name;
  kernel::BungeAngles angles;
};

// "NAME=phi1,Phi,phi2": a name (not empty, no '=') and three finite angles in degrees;
// nullopt otherwise.
std::optional<ComponentCentre> parse_component_centre(std::string_view text);

// The orientations of q turned 180 degrees about its {111} normals, in the order of the planes
// (111), (1-1-1), (-11-1), (-1-11), less those within 0.01 degrees of q or of an earlier one
// under the crystal's rotations and the sheet's two-fold turns.
std::vector<kernel::Quaternion> distinct_twin_orientations(const kernel::Quaternion& q);

// "{552}<115>": of the equivalents s g t of q (cubic s, the sheet's turns t), one whose plane
// (g's ND in crystal axes) has h >= k >= l >= 0, its plane and direction (RD) as integers up to
// 12 whose orientation lies within 1 degree of q, the fewest digits first (then the nearest);
// the direction's signs dropped, of the equivalents the smallest direction in lexicographic
// order. Empty when no integers up to 12 fit.
std::string miller_indices_text(const kernel::Quaternion& q);

struct ComponentRow {
  std::string name;            // "Copper", "Copper twin 1 {552}<115>"
  std::string miller;          // "{112}<111>"; of the twin orientation for a twin row
  std::string shortLabel;      // "Cu", "Cu T1": as the pictures mark it
  kernel::BungeAngles angles;  // of the centre, as the tables state it
  std::vector<kernel::Quaternion> centres;
  int parent = -1;  // a twin row's parent row; -1 for a component
};

// The rows counted to the nearest centre: Cube, Goss, Brass, Copper, S, Rotated cube, then the
// added components, then the twin rows of Cube, Goss, Brass, Copper and of each added
// component in that order (S and Rotated cube have none), each parent's numbered from 1.
std::vector<ComponentRow> nearest_component_rows(const std::vector<ComponentCentre>& added);

// The rows of the overlapping balls: the ten components of texture_components(), then each
// added component and "NAME twin" with every twin centre that does not give it back.
std::vector<ComponentRow> overlap_component_rows(const std::vector<ComponentCentre>& added);

}  // namespace texture
