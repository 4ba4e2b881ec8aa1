// The options of the pictures: the check of each value, with the messages that name the option,
// and the values given, read back by name.
#include "twinplot/picture_option.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "maps/read_options.h"
#include "runtime/plot_error.h"
#include "texture/component_bootstrap.h"
#include "texture/component_rows.h"
#include "texture/orientations.h"
#include "twinplot/compare_command.h"

namespace twinplot {

namespace {

[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
}

// text as a number of type T, all of it; otherwise "<option> needs <what>, not '<text>'".
template <typename T>
T parse_number(const std::string& option, const std::string& text, const char* what) {
  // One template serves int, long long and double. A whole number is parsed as an integer type, so
  // 1.5 stops at the point and is refused by the stop test rather than rounded; a value too large
  // for T is refused through error.
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    usage_error(option + " needs " + what + ", not '" + text + "'");
  }
  return value;
}

// "20" for 20.0: the bounds of the ranges are whole degrees.
std::string whole(double value) {
  // The cast drops any fraction, so a bound of 2.5 would be shown as 2. Keep the low and high of
  // an option whole.
  return std::to_string(static_cast<int>(value));
}

// The presence of the word is the whole answer, so its value is not looked at.
OptionValue read_flag(const PictureOption&, const runtime::GivenWord&) {
  return true;
}

OptionValue read_variant(const PictureOption&, const runtime::GivenWord& given) {
  const int variant = parse_number<int>(given.written, given.value, "a whole number");
  // Rank 0 is refused, which leaves the fallback 0 of variant_rank and variant_part as a value
  // that can only mean the option was not given.
  if (variant < 1 || variant > 12) usage_error("--variant must be a rank from 1 to 12");
  return variant;
}

OptionValue read_family(const PictureOption&, const runtime::GivenWord& given) {
  const int family = parse_number<int>(given.written, given.value, "a whole number");
  if (family != 100 && family != 110 && family != 111) {
    usage_error("--family must be 100, 110 or 111");
  }
  return family;
}

// A number of degrees in [low, high].
OptionValue read_degrees(const PictureOption& option, const runtime::GivenWord& given) {
  const double value = parse_number<double>(given.written, given.value, "a number of degrees");
  // The negated form also refuses NaN, which parse_number lets through for a double. The limits
  // come from the option itself, so halfwidth and radius share this reader.
  if (!(value >= option.low && value <= option.high)) {
    usage_error("--" + given.name + " must lie between " + whole(option.low) + " and " +
                whole(option.high) + " degrees");
  }
  return value;
}

// Returns std::string, not a bare literal, so that the value holds the alternative Given::text
// asks for.
OptionValue read_projection(const PictureOption&, const runtime::GivenWord& given) {
  if (given.value == "stereographic") return std::string("stereographic");
  if (given.value == "equal-area") return std::string("equal-area");
  usage_error("--projection must be equal-area or stereographic, not '" + given.value + "'");
}

OptionValue read_part_name(const PictureOption&, const runtime::GivenWord& given) {
  // Parsed here only to refuse a bad name early; the text itself is kept, and whoever reads the
  // option must parse it again.
  if (!parse_texture_part(given.value)) {
    usage_error(given.written +
                " takes after, matrix, twins, variant:N (N 1 to 12) or before, not '" +
                given.value + "'");
  }
  return given.value;
}

OptionValue read_file_name(const PictureOption&, const runtime::GivenWord& given) {
  if (given.value.empty()) usage_error("--" + given.name + " needs a file name");
  return given.value;
}

// "0,45,65": one to six phi2 values from 0 to 90 degrees.
OptionValue read_sections(const PictureOption&, const runtime::GivenWord& given) {
  const std::string& option = given.written;
  const std::string& text = given.value;
  std::vector<double> sections;
  std::size_t at = 0;
  for (;;) {
    // With no comma left, find gives npos and min brings it down to text.size(). For 0,45,65 end
    // is 1, 4, then 7, the size, which ends the loop after the third value.
    const std::size_t end = std::min(text.find(',', at), text.size());
    const double value = parse_number<double>(
        option, text.substr(at, end - at), "phi2 values from 0 to 90 degrees separated by commas");
    if (!(value >= 0.0 && value <= 90.0)) usage_error(option + " takes phi2 from 0 to 90 degrees");
    sections.push_back(value);
    if (end == text.size()) break;
    // A trailing comma puts at on text.size(), which substr allows; the empty piece then fails in
    // parse_number, so 0, is refused and not read as one section.
    at = end + 1;
  }
  // Values are checked one by one before the count, so a bad angle is reported ahead of too many
  // sections. Order and repeats are kept as typed.
  if (sections.size() > 6) usage_error(option + " takes at most 6 sections");
  return sections;
}

OptionValue read_sample_symmetry(const PictureOption&, const runtime::GivenWord& given) {
  if (given.value != "orthorhombic" && given.value != "none") {
    usage_error("--sample-symmetry must be orthorhombic or none, not '" + given.value + "'");
  }
  return given.value;
}

OptionValue read_axis(const PictureOption&, const runtime::GivenWord& given) {
  const std::string axes[3] = {"RD", "TD", "ND"};
  const auto found = std::find(std::begin(axes), std::end(axes), given.value);
  if (found == std::end(axes))
    usage_error("--axis must be RD, TD or ND, not '" + given.value + "'");
  // Stored as the index 0, 1 or 2 for RD, TD or ND, so it is read with Given::integer and not with
  // text. The fallback of axis() is the same index.
  return static_cast<int>(found - std::begin(axes));
}

// NAME=phi1,Phi,phi2, checked here and read by the components.
OptionValue read_component(const PictureOption&, const runtime::GivenWord& given) {
  if (!texture::parse_component_centre(given.value)) {
    usage_error(given.written +
                " needs NAME=phi1,Phi,phi2 (a name and three Bunge angles in "
                "degrees), not '" +
                given.value + "'");
  }
  // A list of one, because Given::set joins lists when the option is given again. A plain string
  // here would make a second --component replace the first.
  return std::vector<std::string>{given.value};
}

OptionValue read_resamples(const PictureOption&, const runtime::GivenWord& given) {
  const int count = parse_number<int>(given.written, given.value, "a whole number");
  // Zero is accepted as well as being the fallback, so --bootstrap 0 gives the same count as
  // leaving the option out.
  if (count < 0 || count > texture::kMostResamples) {
    usage_error(given.written + " must be a whole number from 0 to " +
                std::to_string(texture::kMostResamples));
  }
  return count;
}

OptionValue read_seed(const PictureOption&, const runtime::GivenWord& given) {
  // Parsed wider than the int it becomes, so that 2147483648 gets the message about the range and
  // not the one about needing a whole number. The range test is what makes the cast below exact.
  const long long seed = parse_number<long long>(given.written, given.value, "a whole number");
  if (seed < 0 || seed > 2147483647) {
    usage_error(given.written + " must be a whole number from 0 to 2147483647");
  }
  return static_cast<int>(seed);
}

OptionValue read_phase(const PictureOption&, const runtime::GivenWord& given) {
  if (given.value.empty()) usage_error(given.written + " needs a phase name or number");
  return given.value;
}

OptionValue read_min_ci(const PictureOption&, const runtime::GivenWord& given) {
  // Unlike the two readers below, this one stores what the maps function returns, not the text
  // typed.
  return maps::min_ci_option(given.value);
}

OptionValue read_columns(const PictureOption&, const runtime::GivenWord& given) {
  // Called for its check alone: the result is dropped and the text is stored, to be interpreted
  // again by its reader.
  maps::columns_option(given.value);
  return given.value;
}

OptionValue read_sample_axis(const PictureOption&, const runtime::GivenWord& given) {
  maps::axis_option(given.name, given.value);
  return given.value;
}

}  // namespace

// Every option of a picture must have been entered with set, fallback included, before it is read.
// A name not found is therefore a mistake in the program, reported as logic_error and not as a
// usage message.
const OptionValue& Given::value(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    throw std::logic_error("twinplot: the picture has no option --" + std::string(name));
  }
  return found->second.value;
}

bool Given::flag(std::string_view name) const {
  // This and the typed readers below need the alternative that the option's reader and fallback
  // store; std::get throws bad_variant_access for another type, so changing a reader's result
  // means changing the calls here.
  return std::get<bool>(value(name));
}

int Given::integer(std::string_view name) const {
  return std::get<int>(value(name));
}

double Given::number(std::string_view name) const {
  return std::get<double>(value(name));
}

const std::vector<std::string>& Given::texts(std::string_view name) const {
  return std::get<std::vector<std::string>>(value(name));
}

const std::string& Given::text(std::string_view name) const {
  return std::get<std::string>(value(name));
}

const std::vector<double>& Given::numbers(std::string_view name) const {
  return std::get<std::vector<double>>(value(name));
}

// Tells a value from the command line from a fallback, which value() cannot do. A name the picture
// lacks gives false here instead of an exception.
bool Given::given(std::string_view name) const {
  const auto found = values_.find(name);
  return found != values_.end() && found->second.given;
}

texture::TexturePart Given::part() const {
  texture::TexturePart part = part_;
  // Filled in on a copy at each call, so the order of choose_part and set does not matter. The
  // contains test comes first because flag throws for a picture that does not offer --unweighted.
  part.unweighted = values_.contains("unweighted") && flag("unweighted");
  return part;
}

texture::TexturePart Given::part_of(const std::filesystem::path& file) const {
  texture::TexturePart chosen = part();
  chosen.onePart = texture::is_one_part_file(file);
  // A file of one part has only whole grains, so just the default choice makes sense for it. Other
  // files take any part.
  if (chosen.part == texture::PartKind::after || !chosen.onePart) return chosen;
  // Indexed by the PartKind value, so the entries must stay in the order of that enum. The first
  // is a placeholder: PartKind::after has already returned above.
  static constexpr const char* kOptionOf[] = {"", "--matrix", "--twins", "--variant", "--before"};
  throw runtime::PlotError(runtime::display_name(file) +
                           " is one part (every row a whole grain, as texevolve writes it): " +
                           kOptionOf[static_cast<int>(chosen.part)] + " has no part to take");
}

// A run goes back through its file, which applies the one-part test above; other input builds its
// part from the same choice through read.part.
texture::TexturePart Given::part_of(const texture::TextureInput& read) const {
  return read.is_run() ? part_of(read.file) : read.part(part());
}

void Given::set(std::string_view name, OptionValue value, bool given) {
  const auto found = values_.find(name);
  // Points into value, so it must be used before value is moved at the end of the function.
  auto* more = std::get_if<std::vector<std::string>>(&value);
  // Joins only when the stored list was itself given. With an empty or filled fallback in place,
  // the first --component A=... replaces it and the second --component B=... is added, leaving A
  // then B. An option whose value is not a list keeps the last value given.
  if (given && more != nullptr && found != values_.end() && found->second.given) {
    // A repeatable option given again: its values follow those given before.
    auto& kept = std::get<std::vector<std::string>>(found->second.value);
    kept.insert(kept.end(), more->begin(), more->end());
    return;
  }
  values_[std::string(name)] = {std::move(value), given};
}

// Sets both fields together, so a later choice replaces an earlier one whole and no old variant
// number is left beside a new kind.
void Given::choose_part(texture::PartKind kind, int variant) {
  part_.part = kind;
  part_.variant = variant;
}

namespace option {

// Has the same name and reader as variant_part but sets no part, so here the rank is just a number
// read by name. One picture should offer only one of the two, since values are kept by name.
PictureOption variant_rank() {
  return {{"variant", "N", "the matrix and twin variant N (1 to 12) only"}, 0, {}, read_variant};
}

PictureOption variant_part() {
  PictureOption option{
      {"variant", "N", "twin variant N (1 to 12) only, by volume"}, 0, {}, read_variant};
  option.part = texture::PartKind::variant;
  return option;
}

PictureOption family(int fallback, std::string_view shown) {
  return {{"family", "F", "the pole family: 100, 110 or 111"}, fallback, shown, read_family};
}

PictureOption matrix() {
  PictureOption option{{"matrix", "", "the grains only, by volume"}, false, {}, read_flag};
  // Ties the flag to the part it stands for; twins, before and variant_part do the same.
  option.part = texture::PartKind::matrix;
  return option;
}

PictureOption twins() {
  PictureOption option{{"twins", "", "the operating twins only, by volume"}, false, {}, read_flag};
  option.part = texture::PartKind::twins;
  return option;
}

PictureOption before() {
  PictureOption option{{"before", "", "each grain whole, before twinning"}, false, {}, read_flag};
  option.part = texture::PartKind::before;
  return option;
}

// Carries no part: it changes how the chosen orientations count, not which are chosen, and
// Given::part adds it to the choice.
PictureOption unweighted() {
  return {{"unweighted", "", "each orientation once, not by its volume"}, false, {}, read_flag};
}

PictureOption halfwidth(double highest, double fallback) {
  // The help knows two upper limits only. Any highest other than 30 is described as 20, so a new
  // limit needs its own text here.
  const std::string_view help = highest == 30.0 ? "kernel half-width in degrees, 2 to 30"
                                                : "kernel half-width in degrees, 2 to 20";
  // The last two values become low and high, which read_degrees enforces and prints in its
  // message.
  return {{"halfwidth", "DEG", help}, fallback, {}, read_degrees, 2.0, highest};
}

PictureOption projection() {
  return {{"projection", "P", "equal-area or stereographic"},
          std::string("equal-area"),
          {},
          read_projection};
}

PictureOption part_of(std::string_view name, std::string_view help) {
  // The fallback must be a name that read_part_name would accept, since readers of the option
  // parse the stored text without knowing where it came from.
  return {{name, "P", help}, std::string("after"), {}, read_part_name};
}

PictureOption data() {
  return {{"data", "FILE", "also write the numbers to FILE"}, std::string(), {}, read_file_name};
}

PictureOption sections() {
  return {{"sections", "LIST", "phi2 of up to 6 sections, 0 to 90 degrees"},
          std::vector<double>{0.0, 45.0, 65.0},
          {},
          read_sections};
}

PictureOption sample_symmetry() {
  return {{"sample-symmetry", "S", "orthorhombic (the rolled sheet) or none"},
          std::string("orthorhombic"),
          {},
          read_sample_symmetry};
}

// The limits 1 and 30 stand both in the help and in the range fields; only the fields are
// enforced, so change them together.
PictureOption radius(double fallback) {
  return {{"radius", "DEG", "within this angle of a component, degrees, 1 to 30"},
          fallback,
          {},
          read_degrees,
          1.0,
          30.0};
}

PictureOption overlap() {
  return {
      {"overlap", "", "every ball on its own, as earlier versions counted"}, false, {}, read_flag};
}

PictureOption component() {
  PictureOption option{
      {"component", "N=A,B,C", "one more component N at Bunge angles A, B, C (repeatable)"},
      std::vector<std::string>(),
      {},
      read_component};
  // Lets the option occur more than once; the joining itself is done in Given::set, which relies
  // on read_component returning a list.
  option.declared.repeatable = true;
  return option;
}

// The 10000 in the help is plain text, while read_resamples tests against texture::kMostResamples,
// so a change of that constant must be carried over here.
PictureOption bootstrap() {
  return {{"bootstrap", "N", "95 % intervals from N resamples of the grains, 0 to 10000"},
          0,
          {},
          read_resamples};
}

PictureOption seed() {
  // A fixed fallback, not one taken from the clock, so two runs without --seed are given the same
  // seed.
  return {{"seed", "N", "the seed of the resamples"}, 5489, {}, read_seed};
}

PictureOption axis() {
  // The fallback is index 0, as read_axis would store for RD; the text beside it names the axis in
  // the form a user types.
  return {{"axis", "A", "the sample axis, RD, TD or ND"}, 0, "RD", read_axis};
}

std::vector<PictureOption> reading() {
  // With the fallbacks x for RD and z for ND, TD = ND x RD is z x x = y, the right-handed sample
  // frame. The axes are checked one at a time by their reader, which sees neither the other option
  // nor whether the two are parallel.
  std::vector<PictureOption> options = {
      {{"phase", "NAME|NUMBER", "a map: the phase to draw (an m-3m phase)"},
       std::string(),
       {},
       read_phase},
      {{"min-ci", "X", "an .ang: leave out the points of confidence index below X"},
       std::string(),  // none: every point counts
       {},
       read_min_ci},
      {{"columns", "A,B,C[,W]", "a table's phi1, Phi, phi2 [, weight] columns"},
       std::string(),
       {},
       read_columns},
      {{"radians", "", "the angles of the list or table are radians"}, false, {}, read_flag},
      {{"rd", "AXIS", "the file's axis (x, y, z, -x, -y, -z) that is RD"},
       std::string("x"),
       {},
       read_sample_axis},
      {{"nd", "AXIS", "the file's axis that is ND; TD = ND x RD"},
       std::string("z"),
       {},
       read_sample_axis},
  };
  // Marked in one loop so that an option added to the list above cannot miss it.
  for (PictureOption& option : options) option.reading = true;
  return options;
}

}  // namespace option

}  // namespace twinplot
