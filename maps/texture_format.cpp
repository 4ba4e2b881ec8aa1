// The table of texture formats, in the order they are tried, and what the formats share: the
// options that do not fit them and a map's phase facts.
#include "maps/texture_format.h"

#include <array>

#include "maps/ang_map.h"
#include "maps/column_table.h"
#include "maps/ctf_map.h"
#include "maps/orientation_list.h"
#include "maps/orientation_rows.h"
#include "runtime/command_line.h"

namespace maps {
namespace {

// One row a format. The marked ones are tried on the first line; the others claim the file at
// its first record, in this order: a table only with --columns, the orientation list last.
const std::array<TextureFormat, 5> kFormats = {{
    {".ctf", is_ctf_first_line, open_ctf_reading},
    {".ang", nullptr, open_ang_reading},
    {"column table", nullptr, open_table_reading},
    {"ORIENTATIONS.TXT", nullptr, open_orientation_rows_reading},
    {"orientation list", nullptr, open_list_reading},
}};

}  // namespace

// The span views an array of static storage, so it stays valid while the program runs. Its order
// is the order of precedence: the orientation list claims any file, so a format placed after it
// would not get its turn.
std::span<const TextureFormat> texture_formats() {
  return kFormats;
}

// The default ignores the line; ListReading and OrientationRowsReading both rely on it.
bool FormatReading::take_header_line(std::string_view /*line*/, std::int64_t /*number*/) {
  return true;
}

void FormatReading::header_cut_short(std::int64_t lastLine) const {
  throw runtime::InputFileError{"line " + std::to_string(lastLine) + ": the header is cut short"};
}

// kind is set into the messages after "is", so it must carry its own article. Only the first
// misfit in this order is reported.
void refuse_list_options(const GrainReadOptions& options, const std::string& file,
                         const std::string& kind) {
  if (!options.columns.empty()) {
    throw runtime::UsageError{"--columns is for a column table, and " + file + " is " + kind};
  }
  if (!options.xy.empty()) {
    throw runtime::UsageError{"--xy is for a column table, and " + file + " is " + kind};
  }
  if (options.radians) {
    throw runtime::UsageError{"--radians is for a list or a column table, and " + file + " is " +
                              kind + ", whose angle unit is known"};
  }
  if (!options.phaseColumn.empty()) {
    throw runtime::UsageError{"--phase-column is for a column table, and " + file + " is " + kind};
  }
}

void refuse_map_options(const GrainReadOptions& options, const std::string& file) {
  // --phase together with --phase-column passes here, since a column table can use the pair. For a
  // list, refuse_table_options must follow, as in the settle methods, and it then refuses
  // --phase-column.
  if (options.phase && options.phaseColumn.empty()) {
    throw runtime::UsageError{"--phase is for a map (.ang, .ctf), and " + file + " is not one"};
  }
  if (options.minCi) {
    throw runtime::UsageError{"--min-ci is for an .ang map, and " + file + " is not one"};
  }
  if (options.assumeFcc) {
    throw runtime::UsageError{"--assume-fcc is for a map (.ang, .ctf), and " + file +
                              " is not one"};
  }
}

void refuse_table_options(const GrainReadOptions& options, const std::string& file) {
  if (!options.xy.empty()) {
    throw runtime::UsageError{"--xy is for a column table, and " + file + " is not one"};
  }
  if (!options.phaseColumn.empty()) {
    throw runtime::UsageError{"--phase-column is for a column table, and " + file + " is not one"};
  }
}

// Gathers what the messages and the reader need to know of the phase taken, then decides whether
// its lattice may be twinned. The answer is facts without a warning, facts with one, or a
// UsageError.
FormatFacts map_facts(const MapPhase& taken, const std::vector<MapPhase>& phases,
                      const std::string& file, std::string_view kind, bool assumeFcc,
                      bool twinned) {
  FormatFacts facts;
  facts.map = true;
  facts.manyPhases = phases.size() > 1;
  facts.phaseText = phase_text(taken);
  facts.phaseTaken = taken.number;
  facts.phaseName = taken.name;
  facts.summary = file + ": " + std::string(kind) + ", " + facts.phaseText;
  // Only the exact text ".ctf" selects the space group as evidence; any other kind is judged by
  // its reflector families.
  const LatticeEvidence lattice = lattice_evidence(taken, kind == ".ctf");
  // Without twinning the lattice does not matter, so even a body-centred phase returns here with
  // no warning.
  if (lattice.shown == LatticeShown::faceCentred || !twinned) return facts;
  const std::string shows = lattice.shown == LatticeShown::notShown
                                ? "lattice not shown (" + lattice.why + ")"
                                : "not face-centred (" + lattice.why + ")";
  // A lattice that is not shown is refused just like one shown to be something else; the two
  // differ only in wording. For space group 221, shows reads "not face-centred (space group 221: a
  // primitive lattice)".
  if (!assumeFcc) {
    throw runtime::UsageError{file + ": " + facts.phaseText + ": " + shows +
                              ", and only face-centred cubic phases are twinned on the "
                              "{111}<112> systems; if it is face-centred all the same, say so "
                              "with --assume-fcc"};
  }
  // The assumption is recorded as a warning, so a result resting on --assume-fcc carries the
  // evidence it overrode.
  facts.warnings.push_back("note: " + file + ": " + facts.phaseText + ": " + shows +
                           "; twinned as face-centred, as --assume-fcc says");
  return facts;
}

}  // namespace maps
