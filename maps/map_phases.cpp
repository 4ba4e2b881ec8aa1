// The phase tables of the two map formats, and the rule of which phase a run twins.
#include "maps/map_phases.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/command_line.h"

namespace maps {
namespace {

// Equal apart from letter case. The four-iterator std::equal also compares lengths, so "Nickel"
// matches "NICKEL" but not "Nickel 2". The casts are needed because std::tolower is undefined for
// a negative char.
bool same_name(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The whole text must be one int: "2" gives 2, while "2a", "+2", an empty text or a number too
// large for int gives nullopt, and choose_phase then takes the text as a name.
std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ang_laue_group(int code) {
  switch (code) {
    case 1:
      return "-1";
    case 2:
      return "2/m";
    case 22:
      return "mmm";
    case 3:
      return "-3";
    case 32:
      return "-3m";
    case 4:
      return "4/m";
    case 42:
      return "4/mmm";
    case 6:
      return "6/m";
    case 62:
      return "6/mmm";
    case 23:
      return "m-3";
    case 43:
      return "m-3m";
    default:
      return "symmetry " + std::to_string(code);
  }
}

std::string ctf_laue_group(int code) {
  static const char* const kGroups[] = {"-1",  "2/m", "mmm",   "4/m", "4/mmm", "-3",
                                        "-3m", "6/m", "6/mmm", "m-3", "m-3m"};
  // Codes count from 1 and the array from 0, so 11 reads kGroups[10], "m-3m", while 0 and 12 fall
  // through to the text with the bare code.
  if (code >= 1 && code <= 11) return kGroups[code - 1];
  return "Laue group " + std::to_string(code);
}

std::string phase_text(const MapPhase& phase) {
  std::string text = "phase " + std::to_string(phase.number) + " (";
  if (!phase.name.empty()) text += phase.name + ", ";
  return text + phase.laue + ")";
}

std::string phase_list_text(const std::vector<MapPhase>& phases) {
  std::string text;
  for (const MapPhase& phase : phases) {
    if (!text.empty()) text += ", ";
    text += std::to_string(phase.number);
    if (!phase.name.empty()) text += " " + phase.name;
    text += " (" + phase.laue + ")";
  }
  return text;
}

// The result refers into phases, so the caller must keep that vector alive and unchanged while
// using it. Every refusal is a UsageError ending with the full phase list.
const MapPhase& choose_phase(const std::vector<MapPhase>& phases,
                             const std::optional<std::string>& choice, const std::string& file) {
  const std::string listed = "; its phases: " + phase_list_text(phases);
  if (choice) {
    const std::optional<int> number = whole_number(*choice);
    const auto chosen = std::find_if(phases.begin(), phases.end(), [&](const MapPhase& phase) {
      // A choice that parses as a number is compared with phase numbers alone, so a phase whose
      // name is "2" cannot be picked by that name.
      return number ? phase.number == *number : same_name(phase.name, *choice);
    });
    if (chosen == phases.end()) {
      throw runtime::UsageError{"--phase " + *choice + ": " + file + " has no phase of that " +
                                (number ? "number" : "name") + listed};
    }
    // Names may repeat within a map, and find_if would silently take the first; a choice by number
    // skips the count.
    const auto named =
        number ? 1 : std::count_if(phases.begin(), phases.end(), [&](const MapPhase& phase) {
          return same_name(phase.name, *choice);
        });
    if (named > 1) {
      throw runtime::UsageError{
          "--phase " + *choice + ": " + (named == 2 ? std::string("two") : std::to_string(named)) +
          " phases of " + file + " are named " + chosen->name + ": give the number" + listed};
    }
    if (!chosen->cubicM3m) {
      throw runtime::UsageError{"--phase " + *choice + ": " + phase_text(*chosen) + " of " + file +
                                " is not m-3m, and only m-3m phases are twinned" + listed};
    }
    return *chosen;
  }
  const auto m3m = std::count_if(phases.begin(), phases.end(),
                                 [](const MapPhase& phase) { return phase.cubicM3m; });
  if (m3m == 0) {
    throw runtime::UsageError{file + " has no m-3m phase, and only m-3m phases are twinned" +
                              listed};
  }
  if (m3m > 1) {
    throw runtime::UsageError{file + " has " + std::to_string(m3m) +
                              " m-3m phases: choose one with --phase NAME|NUMBER" + listed};
  }
  // Exactly one phase is m-3m here, so the search cannot reach the end and the dereference is
  // valid.
  return *std::find_if(phases.begin(), phases.end(),
                       [](const MapPhase& phase) { return phase.cubicM3m; });
}

// Judges the lattice from the space group number or else from the listed reflector families. The
// reason text stays empty when the phase is shown face-centred.
LatticeEvidence lattice_evidence(const MapPhase& phase, bool bySpaceGroup) {
  if (bySpaceGroup) {
    const int group = phase.spaceGroup;
    if (group == 0) return {LatticeShown::notShown, "space group 0"};
    if (group < 195 || group > 230) {
      return {LatticeShown::notShown, "space group " + std::to_string(group) +
                                          ", outside the cubic groups 195-230, which contradicts "
                                          "its Laue group " +
                                          phase.laue};
    }
    static constexpr int kFaceCentred[] = {196, 202, 203, 209, 210, 216, 219, 225, 226, 227, 228};
    static constexpr int kBodyCentred[] = {197, 199, 204, 206, 211, 214, 217, 220, 229, 230};
    const auto in = [group](const auto& groups) {
      return std::find(std::begin(groups), std::end(groups), group) != std::end(groups);
    };
    if (in(kFaceCentred)) return {LatticeShown::faceCentred, {}};
    // Of the 36 cubic groups, 11 are face-centred and 10 body-centred; the 15 in neither array are
    // primitive.
    return {LatticeShown::notFaceCentred,
            "space group " + std::to_string(group) +
                (in(kBodyCentred) ? ": a body-centred lattice" : ": a primitive lattice")};
  }
  // An empty list must leave here: the loop below would find no mixed family and the phase would
  // pass as face-centred.
  if (phase.families.empty()) return {LatticeShown::notShown, "no reflector families listed"};
  // Comparing with 0 rather than 1 keeps negative indices right, since -1 % 2 is -1.
  const auto odd = [](int index) { return index % 2 != 0; };
  const std::array<int, 3>* mixed = nullptr;
  bool bodyCentred = true;  // every family of h + k + l even
  for (const std::array<int, 3>& family : phase.families) {
    // The count of odd indices has the same parity as h + k + l. {111} gives 3, unmixed with an
    // odd sum; {200} gives 0; {110} gives 2, mixed with an even sum. A face-centred lattice
    // reflects only from unmixed indices, so one mixed family rules it out.
    const int odds = odd(family[0]) + odd(family[1]) + odd(family[2]);
    if (odds % 2 != 0) bodyCentred = false;
    if (odds != 0 && odds != 3 && mixed == nullptr) mixed = &family;
  }
  if (mixed == nullptr) return {LatticeShown::faceCentred, {}};
  std::string why = "reflector {";
  for (const int index : *mixed) why += std::to_string(index);
  why += "}";
  // Families {110}, {200} and {211} give "reflector {110}: a body-centred lattice"; adding {111},
  // whose sum is odd, leaves just "reflector {110}".
  if (bodyCentred) why += ": a body-centred lattice";
  return {LatticeShown::notFaceCentred, why};
}

}  // namespace maps
