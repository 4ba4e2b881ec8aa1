// Messages escaped for the terminal: control bytes and bytes that are not valid UTF-8 as \xHH,
// printable text (UTF-8 included) and line ends as they are.
#include "runtime/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

TEST(MessageText, ControlBytesAndInvalidUtf8AreEscapedPrintableTextKept) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text, line 1\n", "plain text, line 1\n"},
      {"Ni\x1b[31mRED\a", "Ni\\x1b[31mRED\\x07"},
      {std::string("a\0b\tc\rd\x7f", 8), "a\\x00b\\x09c\\x0dd\\x7f"},
      {"\xcf\x86 = 45\xc2\xb0, \xe2\x88\x9a, \xf0\x9f\x98\x80",
       "\xcf\x86 = 45\xc2\xb0, \xe2\x88\x9a, \xf0\x9f\x98\x80"},
      {"\xef\xbb\xbf#", "\xef\xbb\xbf#"},  // a byte-order mark is a character
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},                                        // C1 control (CSI)
      {"\xff\xfe", "\\xff\\xfe"},                               // never UTF-8
      {"\xc3(", "\\xc3("},                                      // a lead byte without its tail
      {"cut \xe2\x88", "cut \\xe2\\x88"},                       // a sequence cut short at the end
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(escaped_message(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace runtime
