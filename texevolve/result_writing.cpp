// Fixed-width fields, six decimals, correctly rounded (runtime::put_fixed); a file goes to
// ".texevolve-NAME" first and is linked to its name when complete (link refuses an existing
// name), then the temporary name is removed.
#include "texevolve/result_writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kernel/bunge.h"
#include "runtime/channel.h"
#include "runtime/command_line.h"
#include "runtime/fatal_error.h"
#include "runtime/orientation_fields.h"
#include "runtime/result_files.h"

namespace texevolve {
namespace {

constexpr std::string_view kOrientationHeader =
    "# ORIENTATIONS.TXT (texevolve): every grain at the final strain of a Taylor run, one row a "
    "grain\n"
    "# variant 0: the grain's own lattice; variant 1: the grain reoriented into the twin of "
    "twin system 'system'\n"
    "# force: the grain's accumulated twin volume fraction; weight: the grain's weight\n"
    "# phi1 Phi phi2: Bunge Euler angles in degrees of g = Z(phi2) X(Phi) Z(phi1), sample -> "
    "crystal, full ranges\n"
    "# sample frame right-handed: RD = x, TD = y = ND x RD, ND = z\n";

constexpr std::string_view kEvolutionHeader =
    "# EVOLUTION.TXT (texevolve): the aggregate at the start of each step, the last row the "
    "final state\n"
    "# M: mean Taylor factor sum|gdot| / equivalent strain rate; slip, twin: their shares of "
    "sum|gdot|\n"
    "# twin_shear: accumulated twin shear; twin_fraction: accumulated twin volume fraction; "
    "reoriented: volume fraction of reoriented grains\n";

using runtime::put_orientation_integer;
using runtime::put_orientation_number;
using runtime::put_orientation_turn_angle;

// The temporary file lies in the same folder as its final name, because a hard link cannot cross
// file systems.
std::string temporary_name(std::string_view name) {
  return ".texevolve-" + std::string(name);
}

// Links the complete temporary file to its name and removes the temporary one.
void put_in_place(const std::string& folder, std::string_view name) {
  // An empty folder must give no slash at all: a lone "/" in front would turn the name into a path
  // from the root.
  const std::string prefix = folder.empty() ? "" : folder + "/";
  const std::string from = prefix + temporary_name(name);
  const std::string to = prefix + std::string(name);
  // A rename would silently replace a file that had appeared under this name in the meantime; link
  // fails instead.
  if (::link(from.c_str(), to.c_str()) != 0) {
    // Kept before the unlink, which can set errno itself and would change the reason given in the
    // message.
    const int error = errno;
    ::unlink(from.c_str());
    throw runtime::FatalError{std::string("open: ") + std::strerror(error), "file " + to};
  }
  ::unlink(from.c_str());
}

// Opens the temporary file, lets body fill it, closes it and puts it in place. If a step up to the
// close throws, the temporary file is removed and the exception goes on, so the final name does
// not appear for a half-written file.
void write_file(const std::string& folder, std::string_view name,
                const std::function<void(runtime::Channel&)>& body) {
  // AT_FDCWD makes relative names count from the current folder. It is not an open descriptor,
  // which is why both closes below leave it alone.
  int dir = AT_FDCWD;
  if (!folder.empty()) {
    dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) throw runtime::FatalError{"open: can't open folder", "file " + folder};
  }
  runtime::Channel file;
  try {
    file.open_new(temporary_name(name), dir);
    body(file);
    // Closed inside the try, so that an error thrown while finishing the file is handled like a
    // failed write, and before the link, so that the name appears on a finished file.
    file.close();
  } catch (...) {
    file.close_quietly();
    ::unlinkat(dir, temporary_name(name).c_str(), 0);
    if (dir != AT_FDCWD) ::close(dir);
    throw;
  }
  if (dir != AT_FDCWD) ::close(dir);
  put_in_place(folder, name);
}

}  // namespace

std::string run_line(std::string_view key, const std::string& value) {
  return std::string(runtime::kRunLineStart) + std::string(key) + " = " + value + "\n";
}

std::string run_number(double value) {
  // Ten significant digits with sign, point and a three-digit exponent take 17 characters, so 32
  // leaves room. The rounding also hides noise in the last digits: 0.1 + 0.2 prints as 0.3.
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The column names come last, after the run's lines, so that they stand directly above the rows.
std::string orientation_header(std::string_view runLines) {
  std::string header(kOrientationHeader);
  header += runLines;
  header += "# " + runtime::orientation_column_names() + "\n";
  return header;
}

std::string orientation_rows(std::span<const taylor::GrainState> grains,
                             std::span<const double> weights, std::size_t begin, std::size_t end) {
  std::string text;
  // The put functions write through a bare pointer, so the room is set aside first: 710 bytes a
  // row. A field added to the row must be added to this sum too; the unused end is cut off after
  // the loop.
  text.resize((end - begin) * (8 + 6 + 4 * 11 + 10 + 2 + 2 * 320));
  char* out = text.data();
  for (std::size_t i = begin; i < end; ++i) {
    const taylor::GrainState& grain = grains[i];
    // Numbered by the place in the whole texture, not in the block, so the blocks join up: the one
    // that begins at index 4096 starts with grain 4097.
    out = put_orientation_integer(out, static_cast<std::int64_t>(i) + 1, 8);
    out = put_orientation_integer(out, grain.reoriented ? 1 : 0, 3);
    // The twin system is shown only for a reoriented grain; for the others 0 is written whatever
    // the grain holds.
    out = put_orientation_integer(out, grain.reoriented ? grain.twinSystem : 0, 3);
    out = put_orientation_number(out, grain.twinTotal, 10);
    // Weights are matched to grains by index, so both spans must cover the same range.
    out = put_orientation_number(out, weights[i], 9);
    const kernel::BungeAngles angles = kernel::bunge_angles(grain.g);
    // phi1 and phi2 run through a full turn and have their own writer; Phi ends at 180 degrees and
    // goes out as a plain number.
    out = put_orientation_turn_angle(out, angles.phi1);
    out = put_orientation_number(out, angles.Phi, 10);
    out = put_orientation_turn_angle(out, angles.phi2);
    *out++ = '\n';
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::string evolution_text(std::string_view runLines, const std::vector<EvolutionRow>& rows) {
  std::string text(kEvolutionHeader);
  text += runLines;
  text += "#";
  // The names come from the shared list but the values below are put one by one, so the eight put
  // calls must keep the order of that list. The mean iterations of a row are not written.
  for (std::string_view name : runtime::kEvolutionColumns) {
    text += ' ';
    text += name;
  }
  text += '\n';
  for (const EvolutionRow& row : rows) {
    char line[256];
    char* out = put_orientation_integer(line, row.step, 6);
    out = put_orientation_number(out, row.strain, 9);
    out = put_orientation_number(out, row.taylorFactor, 9);
    out = put_orientation_number(out, row.slipShare, 9);
    out = put_orientation_number(out, row.twinShare, 9);
    out = put_orientation_number(out, row.twinShear, 9);
    out = put_orientation_number(out, row.twinFraction, 9);
    out = put_orientation_number(out, row.reorientedFraction, 9);
    *out++ = '\n';
    // The line has no terminating null, so its length is taken from how far the pointer has moved.
    text.append(line, static_cast<std::size_t>(out - line));
  }
  return text;
}

void write_orientation_file(const std::string& folder, std::string_view runLines,
                            std::span<const taylor::GrainState> grains,
                            std::span<const double> weights) {
  write_file(folder, runtime::kOrientationFileName, [&](runtime::Channel& file) {
    const std::string header = orientation_header(runLines);
    file.write_records(header.data(), header.size());
    constexpr std::size_t kBlock = 4096;
    // Rows are made and written in blocks, so the text of a large texture is not held in memory at
    // once: 10000 grains go as 4096, 4096 and 1808. Without grains the file is the header alone.
    for (std::size_t begin = 0; begin < grains.size(); begin += kBlock) {
      const std::size_t end = std::min(grains.size(), begin + kBlock);
      const std::string rows = orientation_rows(grains, weights, begin, end);
      file.write_records(rows.data(), rows.size());
    }
  });
}

void write_text_file(std::string_view name, const std::string& text) {
  write_file("", name,
             [&](runtime::Channel& file) { file.write_records(text.data(), text.size()); });
}

}  // namespace texevolve
