// The start-up banner that texpole and strainsweep print once, before their first menu.
#pragma once

#include "runtime/console.h"

namespace dialogue {

void show_banner(runtime::Console& console);

}  // namespace dialogue
