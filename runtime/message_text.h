// Messages that are safe to print: the text of a file or a name shown in a message cannot send
// a terminal control sequence or a byte that is not UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The text with every byte a terminal could act on written out as "\xHH": the control bytes
// (C0 but the line end, DEL, and the C1 controls U+0080 to U+009F) and every byte that is not
// part of a valid UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// included). Printable ASCII, '\n' and valid UTF-8 of printable characters are kept as they are.
std::string escaped_message(std::string_view text);

}  // namespace runtime
