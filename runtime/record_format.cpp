// Parsing a format once into the layout of its record, and rendering a record from it: the
// layout's characters in one copy, then each field over its place.
#include "runtime/record_format.h"

#include <cassert>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "runtime/fixed_format.h"

namespace runtime {
namespace {

// Reads decimal digits from i on and leaves i at the first character that is not one. With no
// digit there it returns 0 and i stays put, so F.4 yields width 0, which the constructor rejects.
int parse_number(std::string_view descriptors, std::size_t& i) {
  int value = 0;
  while (i < descriptors.size() && std::isdigit(static_cast<unsigned char>(descriptors[i]))) {
    value = value * 10 + (descriptors[i] - '0');
    ++i;
  }
  return value;
}

// memcpy for the short layouts of the records: two overlapping fixed-size copies, which the
// compiler makes into plain moves, instead of a call.
void copy_layout(char* out, const char* from, std::size_t length) {
  // At 18 characters the two copies cover 0 to 15 and 2 to 17: the overlap gets the same bytes
  // twice, and nothing past length is touched.
  if (length >= 16 && length <= 32) {
    std::memcpy(out, from, 16);
    std::memcpy(out + length - 16, from + length - 16, 16);
  } else if (length >= 8 && length < 16) {
    std::memcpy(out, from, 8);
    std::memcpy(out + length - 8, from + length - 8, 8);
  } else {
    std::memcpy(out, from, length);
  }
}

[[noreturn]] void bad_format(std::string_view descriptors) {
  throw std::invalid_argument("bad format: " + std::string(descriptors));
}

}  // namespace

// One forward pass: i moves over descriptors while literals, blanks and line ends are appended to
// layout_, so layout_.size() is where the next item begins. (F8.4,2X,F8.4) gives 18 characters
// with fields at 0 and 10.
Format::Format(std::string_view descriptors) {
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < descriptors.size() && descriptors[i] == ' ') ++i;
  };
  skip_blanks();
  if (i >= descriptors.size() || descriptors[i] != '(') bad_format(descriptors);
  ++i;
  for (;;) {
    skip_blanks();
    if (i >= descriptors.size()) bad_format(descriptors);
    const char c = descriptors[i];
    if (c == ')') break;
    if (c == ',') {
      ++i;
    } else if (c == '/') {
      layout_ += '\n';
      ++i;
    } else if (c == '\'') {
      ++i;
      for (;;) {
        if (i >= descriptors.size()) bad_format(descriptors);
        if (descriptors[i] == '\'') {
          // Two quotes in a row inside a literal stand for one quote character; a single one ends
          // the literal.
          if (i + 1 < descriptors.size() && descriptors[i + 1] == '\'') {
            layout_ += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        layout_ += descriptors[i++];
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == 'F' || c == 'f') {
      // A bare F counts as one field. X has no such default: a lone X is rejected, and one blank
      // is written 1X.
      const int count =
          std::isdigit(static_cast<unsigned char>(c)) ? parse_number(descriptors, i) : 1;
      if (i >= descriptors.size()) bad_format(descriptors);
      if (descriptors[i] == 'X' || descriptors[i] == 'x') {
        ++i;
        layout_.append(static_cast<std::size_t>(count), ' ');
      } else if (descriptors[i] == 'F' || descriptors[i] == 'f') {
        ++i;
        const int w = parse_number(descriptors, i);
        if (i >= descriptors.size() || descriptors[i] != '.') bad_format(descriptors);
        ++i;
        const int d = parse_number(descriptors, i);
        if (w < 1 || w > 64 || d >= w) bad_format(descriptors);
        for (int k = 0; k < count; ++k) {
          // The offset has to be taken before the field's blanks are appended, or it would point
          // past the field.
          fields_.push_back({layout_.size(), w, d, w == 8 && d == 4});
          layout_.append(static_cast<std::size_t>(w), ' ');
        }
      } else {
        bad_format(descriptors);
      }
    } else {
      bad_format(descriptors);
    }
  }
}

char* Format::render(char* out, std::span<const double> values) const {
  assert(values.size() <= fields_.size());
  // Without a value for every field the record ends where the first field without one begins.
  const std::size_t filled = values.size() < fields_.size() ? values.size() : fields_.size();
  // One value for (F8.4,2X,F8.4) gives length 10: the first field and the two blanks, up to the
  // second field's offset.
  const std::size_t length = filled < fields_.size() ? fields_[filled].offset : layout_.size();
  // The layout goes first because its blanks would erase fields already written.
  copy_layout(out, layout_.data(), length);
  for (std::size_t k = 0; k < filled; ++k) {
    const Field& field = fields_[k];
    if (field.eightFour) {
      put_fixed_8_4(out + field.offset, values[k]);
    } else {
      put_fixed(out + field.offset, values[k], field.width, field.decimals);
    }
  }
  out += length;
  *out++ = '\n';
  return out;
}

}  // namespace runtime
