// Reading ORIENTATIONS.TXT. Columns are split at blanks and parsed by the streaming reader's
// number parser, block by block on the threads.
#include "texture/orientations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"

namespace texture {

namespace {

constexpr int kColumnCount = 8;

// The carriage return counts as blank, so lines ending in CR LF parse like the others.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

[[noreturn]] void line_error(std::size_t lineInBlock, const std::string& message) {
  throw LineFault{
      message + ", expected a row of 8 columns: grain variant system force weight phi1 Phi phi2",
      lineInBlock};
}

}  // namespace

std::optional<std::string> skipped_rows_note(const std::string& file, const SkippedRows& skipped) {
  if (skipped.total() == 0) return std::nullopt;
  // For two bad angles and one bad weight the note reads "file: 3 rows skipped: 2 with an angle
  // not finite, 1 with a weight below 0 or not finite".
  const auto rows = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
  std::string note = file + ": " + rows(skipped.total()) + " skipped:";
  if (skipped.angles != 0)
    note += " " + std::to_string(skipped.angles) + " with an angle not finite";
  if (skipped.angles != 0 && skipped.weights != 0) note += ",";
  if (skipped.weights != 0) {
    note += " " + std::to_string(skipped.weights) + " with a weight below 0 or not finite";
  }
  return note;
}

void check_orientation_file(const std::filesystem::path& file) {
  // With an error code, status reports a failure instead of throwing, so the user gets a PlotError
  // that names the file.
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!std::filesystem::exists(status)) {
    throw runtime::PlotError("cannot read " + runtime::display_name(file) +
                             ": no such file (texpole writes it when given --orientations)");
  }
  // A directory passes the test for existence, so it needs its own.
  if (std::filesystem::is_directory(status))
    throw runtime::PlotError("cannot read " + runtime::display_name(file));
}

std::optional<std::string> run_header_value(const std::filesystem::path& file,
                                            std::string_view key) {
  // The " = " is part of what must match, so a key that is only the beginning of a longer one does
  // not pick up that one's line.
  const std::string start = std::string(runtime::kRunLineStart) + std::string(key) + " = ";
  std::optional<std::string> value;
  for_each_header_line(file, [&](std::string_view line) {
    if (!line.starts_with(start)) return true;
    value = std::string(line.substr(start.size()));
    // Returning false ends the reading of the header, so the first line with the key wins.
    return false;
  });
  return value;
}

bool is_one_part_file(const std::filesystem::path& file) {
  // A header without the key gives an empty optional, which compares unequal to "1", so such a
  // file does not count as one part.
  return run_header_value(file, runtime::kRunPartsKey) == "1";
}

maps::TexturePart::RunOf run_source(const std::filesystem::path& file) {
  // The map is tested first and needs the value "yes"; for a list the key's presence is enough,
  // whatever its value. A file with neither counts as drawn.
  if (run_header_value(file, runtime::kRunMapKey) == std::optional<std::string>("yes")) {
    return maps::TexturePart::RunOf::map;
  }
  return run_header_value(file, runtime::kRunListKey) ? maps::TexturePart::RunOf::list
                                                      : maps::TexturePart::RunOf::drawn;
}

std::optional<std::string> short_run_note(const std::filesystem::path& file, std::size_t grains) {
  const std::optional<std::string> value = run_header_value(file, runtime::kRunGrainsKey);
  if (!value) return std::nullopt;
  std::size_t asked = 0;
  const char* end = value->data() + value->size();
  const auto [at, ec] = std::from_chars(value->data(), end, asked);
  // The whole value must be digits that fit, or there is no note: "5000 " or an overflowing number
  // is passed over silently. With 5000 asked and 4200 grains the note appears; with 5000 or more
  // it does not.
  if (ec != std::errc() || at != end || grains >= asked) return std::nullopt;
  return runtime::display_name(file) + " holds " + std::to_string(grains) + " of the " +
         std::to_string(asked) + " grains the run computed (a run cut short?)";
}

// Malformed rows throw, while well-formed rows with an unusable weight or angle return skipped.
// The fields of row are filled before that last test, so they mean something only when the result
// is RowKind::row.
RowKind parse_orientation_row(std::string_view line, std::size_t lineInBlock, OrientationRow& row) {
  // The programs' own fields are kept as their digits (PlainDigits): the grain and the
  // variant are tested as whole numbers on them, the system and the force need no value, and
  // the weight and the angles are worked out from them (the values parse_number gives).
  double values[kColumnCount];
  PlainDigits plain[kColumnCount];
  bool isPlain[kColumnCount] = {};
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  // A '#' marks a header line only as the first character after blanks; later in a row it is read
  // as part of a field.
  if (i == line.size() || line[i] == '#') return RowKind::none;  // blank lines and the header
  int fields = 0;
  while (i < line.size()) {
    if (fields < kColumnCount) {
      // A copy of the position: if the plain parser refuses the field, i still stands at its start
      // and parse_number below reads it from there.
      const char* p = line.data() + i;
      if (parse_plain_digits(
              p, line.data() + line.size(), [](char c) { return is_blank(c); }, plain[fields])) {
        isPlain[fields] = true;
        ++fields;
        i = static_cast<std::size_t>(p - line.data());
        while (i < line.size() && is_blank(line[i])) ++i;
        continue;
      }
    }
    std::size_t stop = i;
    while (stop < line.size() && !is_blank(line[stop])) ++stop;
    // Must come before the parse, because values has no ninth element to write to.
    if (fields == kColumnCount) line_error(lineInBlock, "more than 8 columns");
    if (!parse_number(line.data() + i, line.data() + stop, values[fields])) {
      // At most 40 characters are quoted, so a long run of garbage does not flood the message.
      line_error(lineInBlock, "'" +
                                  std::string(line.substr(i, std::min<std::size_t>(stop - i, 40))) +
                                  "' is not a number");
    }
    ++fields;
    i = stop;
    while (i < line.size() && is_blank(line[i])) ++i;
  }
  if (fields < kColumnCount) {
    line_error(lineInBlock, "only " + std::to_string(fields) + " columns");
  }
  std::uint64_t whole = 0;
  // The tests are written as a negated range so that NaN, which fails every comparison, is refused
  // too. The bound of 2000000000 keeps the cast to int in range.
  if (isPlain[0] ? !(plain[0].whole_number(whole) && !plain[0].negative && whole >= 1 &&
                     whole <= 2000000000)
                 : !(values[0] >= 1.0 && values[0] <= 2e9 && values[0] == std::floor(values[0]))) {
    line_error(lineInBlock, "the grain number must be a whole number from 1");
  }
  // Stored before the variant is tested, since that test reuses whole.
  row.grain = isPlain[0] ? static_cast<int>(whole) : static_cast<int>(values[0]);
  // A negative sign is allowed on zero only, so "-0" passes here just as -0.0 passes the
  // comparison of the general branch.
  if (isPlain[1]
          ? !(plain[1].whole_number(whole) && (whole == 0 || !plain[1].negative) && whole <= 12)
          : !(values[1] >= 0.0 && values[1] <= 12.0 && values[1] == std::floor(values[1]))) {
    line_error(lineInBlock, "the variant must be a whole number from 0 to 12");
  }
  row.variant = isPlain[1] ? static_cast<int>(whole) : static_cast<int>(values[1]);
  // Starts at the weight: the system and the force in columns 2 and 3 have been checked for form,
  // and their values are not used.
  for (int k = 4; k < kColumnCount; ++k) {
    if (isPlain[k]) values[k] = plain[k].value();
  }
  row.weight = values[4];
  row.angles = {values[5], values[6], values[7]};
  // A weight of exactly 0 is kept as a row; only negative or non-finite ones are skipped.
  if (!std::isfinite(row.weight) || row.weight < 0.0 || !std::isfinite(row.angles.phi1) ||
      !std::isfinite(row.angles.Phi) || !std::isfinite(row.angles.phi2)) {
    return RowKind::skipped;
  }
  return RowKind::row;
}

Orientations read_orientations(const std::filesystem::path& file, int threads) {
  Orientations result;
  result.file = runtime::display_name(file);
  // Checked before streaming, so a missing file or a directory gets its own message.
  check_orientation_file(file);
  // The row callback writes only to the part it is given; result is touched only by the second
  // callback, which appends a part's rows and adds its counts.
  stream_orientations<Orientations>(
      file, threads,
      [](const OrientationRow& row, Orientations& part) { part.rows.push_back(row); },
      [&result](Orientations& part) {
        result.rows.insert(result.rows.end(), part.rows.begin(), part.rows.end());
        result.grainCount += part.grainCount;
        result.skipped += part.skipped;
      });
  return result;
}

std::vector<bool> variants_with_volume(const Orientations& orientations) {
  std::vector<bool> carries(12, false);
  for (const OrientationRow& row : orientations.rows) {
    // Variant 0 has no place in the vector and is passed over; 1 to 12 map to indices 0 to 11. The
    // limit of 12 in parse_orientation_row is what keeps the index in range.
    if (row.variant > 0 && row.weight > 0.0)
      carries[static_cast<std::size_t>(row.variant - 1)] = true;
  }
  return carries;
}

}  // namespace texture
