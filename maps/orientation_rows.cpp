// The rows of ORIENTATIONS.TXT by part: every row by its weight (as any orientation list), the
// rows of variant 0, of the twins or of one variant, or each grain's own row carrying the weights
// of its grain's rows (its twins' rows follow it in the file).
#include "maps/orientation_rows.h"

#include <cmath>

#include "maps/orientation_list.h"
#include "runtime/command_line.h"
#include "runtime/result_files.h"

namespace maps {
namespace {

class OrientationRowsReading final : public FormatReading {
 public:
  explicit OrientationRowsReading(const std::string& file) : file_(file) {}

  Claim claim(const HeaderEnd& end) override {
    if (!end.options->columns.empty() || !end.firstRecord) return Claim::no;
    return end.lastComment == runtime::orientation_column_names() ? Claim::dataFromRecord
                                                                  : Claim::no;
  }

  FormatFacts settle(const GrainReadOptions& options, bool /*positions*/) override {
    refuse_map_options(options, file_);
    refuse_table_options(options, file_);
    part_ = options.part;
    if (part_.part == PartKind::variant &&
        (part_.variant < 1 || part_.variant > runtime::kTwinVariantCount)) {
      throw runtime::UsageError{"variant " + std::to_string(part_.variant) +
                                " is not a twin variant (1 to 12) of " + file_};
    }
    FormatFacts facts;
    facts.radians = options.radians;
    facts.checkTurn = true;
    facts.takesParts = true;
    return facts;
  }

  ReadPoint read_point(std::string_view line, bool first) const override {
    ListRecord record = read_list_record(line, first);
    ReadPoint& point = record.point;
    if (part_.is_every_row() || point.fate == PointFate::blank) return point;
    if (record.fields != runtime::kOrientationColumns.size()) {
      throw LineFault{std::to_string(record.fields) + " fields; a row of " +
                      std::string(runtime::kOrientationFileName) + " has 8 (" +
                      runtime::orientation_column_names() + ")"};
    }
    const double v = record.variant;
    if (!(v >= 0.0 && v <= runtime::kTwinVariantCount && v == std::floor(v))) {
      throw LineFault{"the variant is not a whole number from 0 to 12"};
    }
    const int variant = static_cast<int>(v);
    bool taken = true;
    switch (part_.part) {
      case PartKind::after:
        break;
      case PartKind::matrix:
        taken = variant == 0;
        break;
      case PartKind::twins:
        taken = variant != 0;
        break;
      case PartKind::variant:
        taken = variant == part_.variant;
        break;
      case PartKind::before:
        // A grain's own row starts its grain whatever its weight; its twins' weights join it.
        point.fate = variant == 0 ? PointFate::grain : PointFate::joinsGrain;
        return point;
    }
    if (!taken) point.fate = PointFate::otherPart;
    return point;
  }

 private:
  std::string file_;
  TexturePart part_;
};

}  // namespace

std::unique_ptr<FormatReading> open_orientation_rows_reading(const std::string& file) {
  return std::make_unique<OrientationRowsReading>(file);
}

}  // namespace maps
