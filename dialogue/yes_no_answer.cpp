// The Y/N field: the runtime cuts the answer to two characters or pads it with blanks; the
// comparison is with the blank-padded letter, exactly.
#include "dialogue/yes_no_answer.h"

namespace dialogue {

YesNo read_yes_no(runtime::Console& console, Remembered<std::string>& last,
                  std::string_view question) {
  if (std::optional<std::string> answer = console.read_text(2, question)) last = std::move(*answer);
  if (!last) return YesNo::neither;
  if (*last == "Y ") return YesNo::yes;
  if (*last == "N ") return YesNo::no;
  return YesNo::neither;
}

}  // namespace dialogue
