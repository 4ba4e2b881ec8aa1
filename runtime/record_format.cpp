// Parsing a format once into operations, and rendering a record from them.
#include "runtime/record_format.h"

#include <cassert>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "runtime/fixed_format.h"

namespace runtime {
namespace {

int parse_number(std::string_view descriptors, std::size_t& i) {
  int value = 0;
  while (i < descriptors.size() && std::isdigit(static_cast<unsigned char>(descriptors[i]))) {
    value = value * 10 + (descriptors[i] - '0');
    ++i;
  }
  return value;
}

[[noreturn]] void bad_format(std::string_view descriptors) {
  throw std::invalid_argument("bad format: " + std::string(descriptors));
}

}  // namespace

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
      ops_.push_back({Kind::new_line, 0, 0});
      max_length_ += 1;
      ++i;
    } else if (c == '\'') {
      ++i;
      const int offset = static_cast<int>(text_.size());
      for (;;) {
        if (i >= descriptors.size()) bad_format(descriptors);
        if (descriptors[i] == '\'') {
          if (i + 1 < descriptors.size() && descriptors[i + 1] == '\'') {
            text_ += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text_ += descriptors[i++];
      }
      const int length = static_cast<int>(text_.size()) - offset;
      ops_.push_back({Kind::literal, offset, length});
      max_length_ += static_cast<std::size_t>(length);
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == 'F' || c == 'f') {
      const int count = std::isdigit(static_cast<unsigned char>(c)) ? parse_number(descriptors, i) : 1;
      if (i >= descriptors.size()) bad_format(descriptors);
      if (descriptors[i] == 'X' || descriptors[i] == 'x') {
        ++i;
        ops_.push_back({Kind::blanks, count, 0});
        max_length_ += static_cast<std::size_t>(count);
      } else if (descriptors[i] == 'F' || descriptors[i] == 'f') {
        ++i;
        const int w = parse_number(descriptors, i);
        if (i >= descriptors.size() || descriptors[i] != '.') bad_format(descriptors);
        ++i;
        const int d = parse_number(descriptors, i);
        if (w < 1 || w > 64 || d >= w) bad_format(descriptors);
        for (int k = 0; k < count; ++k) ops_.push_back({Kind::fixed, w, d});
        field_count_ += count;
        max_length_ += static_cast<std::size_t>(count * w);
      } else {
        bad_format(descriptors);
      }
    } else {
      bad_format(descriptors);
    }
  }
}

char* Format::render(char* out, std::span<const double> values) const {
  std::size_t next = 0;
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::fixed:
        if (next == values.size()) goto done;
        out = put_fixed(out, values[next++], op.width, op.decimals);
        break;
      case Kind::blanks:
        std::memset(out, ' ', static_cast<std::size_t>(op.width));
        out += op.width;
        break;
      case Kind::literal:
        std::memcpy(out, text_.data() + op.width, static_cast<std::size_t>(op.decimals));
        out += op.decimals;
        break;
      case Kind::new_line:
        *out++ = '\n';
        break;
    }
  }
done:
  assert(next == values.size());
  *out++ = '\n';
  return out;
}

}  // namespace runtime
