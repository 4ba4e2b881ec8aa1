// The Y/N answers of the dialogues: a two-character text field compared with "Y " and "N ",
// so that only a capital letter given alone (or quoted, or followed by a blank) counts.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/remembered_answer.h"

namespace dialogue {

enum class YesNo { yes, no, neither };

// Reads one answer into the two-character field. A null answer keeps the field's last
// answer; with none yet it is neither "Y " nor "N ".
YesNo read_yes_no(runtime::Console& console, Remembered<std::string>& last,
                  std::string_view question);

}  // namespace dialogue
