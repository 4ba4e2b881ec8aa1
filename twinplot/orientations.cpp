// Reading ORIENTATIONS.TXT. Columns are split at blanks; the file is read whole and parsed
// with from_chars, which keeps a run of 100000 grains (1.3 million rows) to a fraction of a
// second.
#include "twinplot/orientations.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"

namespace twinplot {

namespace {

constexpr int kColumnCount = 8;

// Carriage return counts as a blank so that a file with CRLF line ends parses the same:
// read_orientations cuts lines at the newline alone, which leaves the return at the end of the
// last field.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

[[noreturn]] void line_error(const std::string& file, int line, const std::string& message) {
  throw PlotError(file + ":" + std::to_string(line) + ": " + message +
                  ", expected a row of 8 columns: grain variant system force weight phi1 Phi "
                  "phi2");
}

}  // namespace

// Stops with PlotError at the first malformed line, so a result always comes from a file whose
// rows all parse. A file that is empty or holds only a header gives no rows and no error.
Orientations read_orientations(const std::filesystem::path& file) {
  Orientations result;
  result.file = display_name(file);
  // The error_code overload keeps status from throwing its own filesystem_error, so a missing file
  // reaches the caller as a PlotError with the name shown to users.
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (!std::filesystem::exists(status)) {
    throw PlotError("cannot read " + result.file +
                    ": no such file (texpole writes it when given --orientations)");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  // Opening a directory for reading can succeed on POSIX systems, hence the separate test. An
  // empty file passes: inserting nothing sets the fail bit on whole, not on in.
  if (!in || std::filesystem::is_directory(status)) {
    throw PlotError("cannot read " + result.file);
  }
  const std::string text = std::move(whole).str();

  int lineNumber = 0;
  std::size_t at = 0;
  double values[kColumnCount];
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    // For a last line without a newline, end is text.size(), so at lands one past it and the loop
    // ends.
    at = end + 1;
    ++lineNumber;
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') continue;  // blank lines and the header
    int fields = 0;
    while (i < line.size()) {
      std::size_t stop = i;
      while (stop < line.size() && !is_blank(line[stop])) ++stop;
      // Tested before the field is parsed, because a ninth value would be written past the end of
      // values.
      if (fields == kColumnCount) line_error(result.file, lineNumber, "more than 8 columns");
      // from_chars accepts nan and inf, so those fields get through here and the row is judged by
      // the finite test below. The ptr test refuses a field that is a number only at its start,
      // such as 12x.
      const auto [ptr, error] =
          std::from_chars(line.data() + i, line.data() + stop, values[fields]);
      if (error != std::errc() || ptr != line.data() + stop) {
        line_error(result.file, lineNumber,
                   "'" + std::string(line.substr(i, std::min<std::size_t>(stop - i, 40))) +
                       "' is not a number");
      }
      ++fields;
      i = stop;
      while (i < line.size() && is_blank(line[i])) ++i;
    }
    if (fields < kColumnCount) {
      line_error(result.file, lineNumber, "only " + std::to_string(fields) + " columns");
    }
    OrientationRow row;
    const double grain = values[0];
    const double variant = values[1];
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // upper bound of 2e9 fits an int, which the cast below relies on.
    if (!(grain >= 1.0 && grain <= 2e9 && grain == std::floor(grain))) {
      line_error(result.file, lineNumber, "the grain number must be a whole number from 1");
    }
    // The bound of 12 also protects variants_with_volume, which uses the variant as an index into
    // 12 entries.
    if (!(variant >= 0.0 && variant <= 12.0 && variant == std::floor(variant))) {
      line_error(result.file, lineNumber, "the variant must be a whole number from 0 to 12");
    }
    row.grain = static_cast<int>(grain);
    row.variant = static_cast<int>(variant);
    row.weight = values[4];
    row.angles = {values[5], values[6], values[7]};
    // Counted before the finite test, so a grain whose own row is skipped is still in grainCount.
    if (row.variant == 0) ++result.grainCount;
    if (!std::isfinite(row.weight) || row.weight < 0.0 || !std::isfinite(row.angles.phi1) ||
        !std::isfinite(row.angles.Phi) || !std::isfinite(row.angles.phi2)) {
      ++result.skipped;
      continue;
    }
    result.rows.push_back(row);
  }
  return result;
}

double RowChoice::weight_of(const OrientationRow& row) const {
  switch (part) {
    case Part::weighted:
      return row.weight;
    case Part::matrix:
      return row.variant == 0 ? 1.0 : 0.0;
    case Part::twins:
      // A ranked twin of zero volume did not operate and counts 0; one of weight 0.2 counts 1.0,
      // the same as one of weight 0.01.
      return row.variant != 0 && row.weight > 0.0 ? 1.0 : 0.0;
    case Part::variant:
      return row.variant == variant ? 1.0 : 0.0;
  }
  return 0.0;
}

std::string RowChoice::description() const {
  switch (part) {
    case Part::weighted:
      return "after twinning: grains and operating twins weighted by volume";
    case Part::matrix:
      return "the grains (matrix) only, unweighted";
    case Part::twins:
      return "the operating twins only, unweighted";
    case Part::variant:
      return "twin variant " + std::to_string(variant) + " only, unweighted";
  }
  return {};
}

// Variant 3 with weight above 0 in at least one grain sets entry 2. Grain rows (variant 0) are
// passed over, which also keeps the index from going below 0.
std::vector<bool> variants_with_volume(const Orientations& orientations) {
  std::vector<bool> carries(12, false);
  for (const OrientationRow& row : orientations.rows) {
    if (row.variant > 0 && row.weight > 0.0)
      carries[static_cast<std::size_t>(row.variant - 1)] = true;
  }
  return carries;
}

}  // namespace twinplot
