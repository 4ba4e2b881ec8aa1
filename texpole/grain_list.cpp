// Reading an orientation list: line by line from pieces of the file, each field with
// std::from_chars, every fault named by file and line before anything else happens.
#include "texpole/grain_list.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "kernel/algebra.h"
#include "kernel/orientation.h"
#include "runtime/command_line.h"

namespace texpole {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMostFields = 8;
constexpr std::string_view kRecordForms =
    "; a record has 3 (phi1 Phi phi2), 4 (phi1 Phi phi2 weight) or 8 (a row of "
    "ORIENTATIONS.TXT)";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// A field as the message shows it: at most 40 bytes, control bytes as '?'.
std::string shown(std::string_view field) {
  std::string text;
  for (const char c : field.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    text += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  if (field.size() > 40) text += "...";
  return "'" + text + "'";
}

std::string line_count(std::int64_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

}  // namespace

GrainListParser::GrainListParser(std::string name) : name_(std::move(name)) {}

void GrainListParser::feed(std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == text.npos) break;
    const std::string_view piece = text.substr(start, end - start);
    if (pending_.empty()) {
      take_line(piece);
    } else {
      pending_.append(piece);
      take_line(pending_);
      pending_.clear();
    }
    start = end + 1;
  }
  pending_.append(text.substr(start));
}

GrainList GrainListParser::finish() {
  if (!pending_.empty()) {
    take_line(pending_);  // the last line has no line end
    pending_.clear();
  }
  if (list_.grains.empty()) {
    if (records_ > 0) {
      throw runtime::InputFileError{name_ + ": every weight is 0: no grain to twin"};
    }
    if (lineNumber_ == 0) throw runtime::InputFileError{name_ + ": the file is empty"};
    throw runtime::InputFileError{name_ + ": no orientation: " + line_count(lineNumber_) +
                                  ", each blank or a comment"};
  }
  return std::move(list_);
}

void GrainListParser::take_line(std::string_view line) {
  ++lineNumber_;
  const auto fault = [&](const std::string& why) {
    return runtime::InputFileError{name_ + ":" + std::to_string(lineNumber_) + ": " + why};
  };
  if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(3);
  while (!line.empty() && (is_blank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  if (at == line.size() || line[at] == '#') return;

  // The fields: blanks, or one comma with blanks about it, between two fields.
  std::array<std::string_view, kMostFields> fields;
  std::size_t count = 0;
  for (;;) {
    if (line[at] == ',') throw fault("a comma where a number should be");
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at]) && line[at] != ',') ++at;
    if (count == kMostFields) {
      throw fault("more than 8 fields" + std::string(kRecordForms));
    }
    fields[count++] = line.substr(start, at - start);
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) break;
    if (line[at] == ',') {
      ++at;
      while (at < line.size() && is_blank(line[at])) ++at;
      if (at == line.size()) throw fault("the line ends with a comma");
    }
  }
  if (count != 3 && count != 4 && count != 8) {
    throw fault(std::to_string(count) + (count == 1 ? " field" : " fields") +
                std::string(kRecordForms));
  }

  static constexpr const char* kListNames[] = {"phi1", "Phi", "phi2", "weight"};
  static constexpr const char* kRowNames[] = {"grain",  "variant", "system", "force",
                                              "weight", "phi1",    "Phi",    "phi2"};
  const char* const* names = count == 8 ? kRowNames : kListNames;
  std::array<double, kMostFields> values{};
  for (std::size_t k = 0; k < count; ++k) {
    std::string_view field = fields[k];
    if (field.size() > 1 && field[0] == '+' && field[1] != '-' && field[1] != '+') {
      field.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), values[k]);
    if (error == std::errc::result_out_of_range) {
      throw fault(std::string(names[k]) + " " + shown(fields[k]) + " is out of range");
    }
    if (error != std::errc() || end != field.data() + field.size()) {
      std::string why = std::string(names[k]) + " " + shown(fields[k]) + " is not a number";
      if (records_ == 0 && k == 0 && std::isalpha(static_cast<unsigned char>(field[0]))) {
        why += " (a heading line must start with '#')";
      }
      throw fault(why);
    }
  }

  const std::size_t first = count == 8 ? 5 : 0;
  const double weight = count == 8 ? values[4] : count == 4 ? values[3] : 1.0;
  const std::size_t weightField = count == 8 ? 4 : 3;
  for (std::size_t k = first; k < first + 3; ++k) {
    if (!std::isfinite(values[k])) {
      throw fault(std::string(names[k]) + " " + shown(fields[k]) + " is not a finite angle");
    }
  }
  if (!std::isfinite(weight)) {
    throw fault("weight " + shown(fields[weightField]) + " is not finite");
  }
  if (weight < 0.0) throw fault("weight " + shown(fields[weightField]) + " is negative");
  ++records_;
  if (weight == 0.0) return;  // no volume: not a grain

  if (list_.grains.size() == kMostListedGrains) {
    throw fault("more than " + std::to_string(kMostListedGrains) + " grains");
  }
  ListedGrain grain;
  grain.angles.phi1 = values[first];
  grain.angles.Phi = values[first + 1];
  grain.angles.phi2 = values[first + 2];
  grain.weight = weight;
  list_.grains.push_back(grain);
  list_.weightSum = list_.weightSum + weight;
  if (!std::isfinite(list_.weightSum)) throw fault("the weights add up past the largest number");
}

GrainList parse_grain_list(std::string_view text, const std::string& name) {
  GrainListParser parser(name);
  parser.feed(text);
  return parser.finish();
}

GrainList read_grain_list(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw runtime::InputFileError{path + ": is a folder, not a list of orientations"};
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) {
    throw runtime::InputFileError{path + ": cannot be opened: " + std::strerror(errno)};
  }
  GrainListParser parser(path);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (got > 0) parser.feed(std::string_view(buffer.data(), got));
    if (got < buffer.size()) {
      if (std::ferror(file.get())) {
        throw runtime::InputFileError{path + ": cannot be read: " + std::strerror(errno)};
      }
      break;
    }
  }
  return parser.finish();
}

double normalised_weight(const GrainList& list, std::size_t i) {
  const double grains = static_cast<double>(list.grains.size());
  return list.grains[i].weight * (grains / list.weightSum);
}

void listed_orientation(const ListedGrain& grain, kernel::Vec3& d, kernel::Vec3& n, kernel::Mat3& R,
                        kernel::Vec3& y) {
  const kernel::Mat3 g = kernel::bunge_matrix(grain.angles);
  // x + 0.0 turns -0 into +0 and leaves every other value as it is.
  d = kernel::Vec3{{g.at(1, 1) + 0.0, g.at(2, 1) + 0.0, g.at(3, 1) + 0.0}};
  n = kernel::Vec3{{g.at(1, 3) + 0.0, g.at(2, 3) + 0.0, g.at(3, 3) + 0.0}};
  kernel::norm(d);
  kernel::norm(n);
  kernel::identity_rotation(R, y, d);
}

}  // namespace texpole
