// The loops whose count is an answer (grains, rows, directions): exactly that many passes for
// every count the answer's type holds, its largest included, with a counter that never steps
// past the count (`for (k = 1; k <= count; ++k)` overflows once k reaches the largest count).
#pragma once

#include <concepts>

namespace runtime {

// Calls f(1), f(2), ..., f(count) in order; a count below 1 calls nothing. The counter is of
// the count's own type and is only stepped while it is below the count.
template <std::integral Count, class F>
void for_each_count(Count count, F&& f) {
  for (Count k = 0; k < count;) {
    ++k;
    f(k);
  }
}

}  // namespace runtime
