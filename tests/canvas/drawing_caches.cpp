// After the last test of a binary that draws, the caches of cairo and fontconfig are freed.
#include <gtest/gtest.h>

#include "canvas/render.h"

namespace {

// After the last test, what cairo and fontconfig keep for the process is freed, so that the
// leak checker of a sanitizer build reports only leaks of our own.
class DrawingCaches : public testing::Environment {
 public:
  void TearDown() override { canvas::release_drawing_caches(); }
};

[[maybe_unused]] testing::Environment* const kDrawingCaches =
    testing::AddGlobalTestEnvironment(new DrawingCaches);

}  // namespace
