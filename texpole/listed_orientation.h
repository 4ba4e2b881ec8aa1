// A listed grain of --grains as the grain loop takes it, and the tensors of the list's frame in
// the grain loop's frame.
#pragma once

#include "kernel/types.h"
#include "maps/grain_list.h"

namespace texpole {

// The orientation of a listed grain as the grain loop takes it: the ideal orientation d, the
// crystal direction along RD, and n, the crystal direction along ND, are columns 1 and 3 of the
// grain's matrix g (kernel::bunge_matrix), each with -0 made +0 and normalised once with norm
// (as a texture component's pair); then identity_rotation, as for the first grain of a run (R the
// identity, y = d). The classic sample axis 2 is then d x n = -TD.
void listed_orientation(const maps::ListedGrain& grain, kernel::Vec3& d, kernel::Vec3& n,
                        kernel::Mat3& R, kernel::Vec3& y);

// A tensor of the list's frame (RD, TD, ND) in the frame the grain loop takes (RD, -TD, ND),
// and back: the second axis turned over, so the entries 12, 21, 23 and 32 change sign.
kernel::Mat3 second_axis_turned(const kernel::Mat3& tensor);

}  // namespace texpole
