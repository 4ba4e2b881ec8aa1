// The phases of an EBSD map: what each one is called and its Laue group, the choice of the one
// phase to twin (only m-3m phases are), and the reflector families that show a body-centred
// lattice.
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

// Whether the phase's listed reflector families are those of a body-centred lattice: every
// family with h + k + l even and at least one of mixed parity (110, 211, 310, which an fcc
// lattice does not reflect); or, without families, a body-centred cubic space group.
bool looks_body_centred(const MapPhase& phase);

}  // namespace maps
