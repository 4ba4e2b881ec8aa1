// The phases of an EBSD map: what each one is called and its Laue group, the choice of the one
// phase to twin (only m-3m phases are), and what the header shows of its lattice.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace maps {

struct MapPhase {
  int number = 1;    // as the data lines give it
  std::string name;  // as the header gives it; may be empty
  std::string laue;  // "m-3m", "6/mmm", ...; "symmetry 17" for a code not known
  bool cubicM3m = false;
  // The reflector families, where the header lists them (.ang hklFamilies).
  std::vector<std::array<int, 3>> families;
  // The space group, where the header gives it (.ctf), else 0.
  int spaceGroup = 0;
};

// The Laue group of an .ang "# Symmetry" code (43 is m-3m; 1, 2, 22, 3, 32, 4, 42, 6, 62, 23).
std::string ang_laue_group(int code);
// The Laue group of a .ctf phase line's Laue group number (11 is m-3m, 10 m-3, 1 to 9 the others).
std::string ctf_laue_group(int code);

// "1 Nickel (m-3m), 2 Titanium (6/mmm)": the phases as the messages list them.
std::string phase_list_text(const std::vector<MapPhase>& phases);
// "phase 1 (Nickel, m-3m)" as the summary line names the phase taken.
std::string phase_text(const MapPhase& phase);

// The phase to twin: `--phase NAME|NUMBER` (a number is a phase number, anything else a name, in
// any case), or without it the file's one m-3m phase. Throws runtime::UsageError naming the file
// and listing its phases: no phase of that name or number, a chosen phase that is not m-3m, no
// m-3m phase, or two or more without --phase.
const MapPhase& choose_phase(const std::vector<MapPhase>& phases,
                             const std::optional<std::string>& choice, const std::string& file);

// What a map's header shows of an m-3m phase's lattice. Only a face-centred one is twinned on
// the {111}<112> systems: in an .ang every listed reflector family has h, k, l all odd or all
// even; in a .ctf the space group is one of the face-centred cubic groups.
enum class LatticeShown { faceCentred, notFaceCentred, notShown };

struct LatticeEvidence {
  LatticeShown shown = LatticeShown::notShown;
  // What shows it, as the messages quote it: "reflector {110}: a body-centred lattice",
  // "space group 221: a primitive lattice", "no reflector families listed", "space group 0",
  // "space group 11, outside the cubic groups 195-230, which contradicts its Laue group m-3m".
  std::string why;
};

// The evidence of the phase's reflector families (an .ang) or of its space group (a .ctf).
LatticeEvidence lattice_evidence(const MapPhase& phase, bool bySpaceGroup);

}  // namespace maps
