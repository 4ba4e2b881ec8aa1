// texevolve's files: ORIENTATIONS.TXT (one row per grain, the suite's eight columns) and
// EVOLUTION.TXT (one row per step), each written under a temporary name and put in place only
// when whole, never over an existing file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "taylor/grain_step.h"
#include "texevolve/evolution.h"

namespace texevolve {

// The rows of grains [begin, end) (grain numbers begin + 1 ...): grain, variant (0, or 1 for a
// reoriented grain), system (0, or the twin system it was turned by), force (the grain's
// accumulated twin volume fraction), weight, phi1 Phi phi2.
std::string orientation_rows(std::span<const taylor::GrainState> grains,
                             std::span<const double> weights, std::size_t begin, std::size_t end);

// One line of the run for the headers: "# run: key = value\n".
std::string run_line(std::string_view key, const std::string& value);
// A number of a run line: the shortest of %.10g.
std::string run_number(double value);

// The header of ORIENTATIONS.TXT, with the run's lines.
std::string orientation_header(std::string_view runLines);

// EVOLUTION.TXT: the header with the run's lines, then the rows.
std::string evolution_text(std::string_view runLines, const std::vector<EvolutionRow>& rows);

// Writes ORIENTATIONS.TXT into folder (empty: the current one) from its header and the grains.
void write_orientation_file(const std::string& folder, std::string_view runLines,
                            std::span<const taylor::GrainState> grains,
                            std::span<const double> weights);

// Writes text as the file `name` in the current folder.
void write_text_file(std::string_view name, const std::string& text);

}  // namespace texevolve
