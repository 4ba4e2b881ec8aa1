// Escaping of control bytes and invalid UTF-8 in messages.
#include "runtime/message_text.h"

#include <cstdint>

namespace runtime {
namespace {

// The high four bits come first and both digits are written even when zero, so byte 0x1b becomes
// \x1b and 0x07 becomes \x07.
void append_escaped(std::string& text, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  text += "\\x";
  text += kHex[byte >> 4];
  text += kHex[byte & 0xf];
}

// The length of the valid UTF-8 sequence of a printable character at text[at], or 0.
std::size_t printable_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // 0xc0 and 0xc1 could only start overlong forms, so leaving them out here spares two-byte
  // sequences the overlong check below.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a text cut off inside a
  // sequence.
  if (text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  // Well-formed but still a control: c2 9b decodes to 0x9b, so 0 is returned and the caller
  // escapes both bytes in turn.
  const bool c1 = code >= 0x80 && code <= 0x9f;
  if (overlong || surrogate || c1 || code > 0x10ffff) return 0;
  return length;
}

}  // namespace

std::string escaped_message(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\n' || (byte >= 0x20 && byte < 0x7f)) {
      escaped += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t length = byte >= 0x80 ? printable_sequence(text, at) : 0;
    // Only one byte is given up before the scan resumes, so a good character after a broken lead
    // survives: e2 41 becomes \xe2 followed by A.
    if (length == 0) {
      append_escaped(escaped, byte);
      ++at;
    } else {
      escaped.append(text, at, length);
      at += length;
    }
  }
  return escaped;
}

}  // namespace runtime
