// A pole figure rendered by a real browser (headless Chromium, screenshot): the marker of a
// twin pole shows its colour at the pixel where the pole belongs. Skipped without chromium.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "canvas/palette.h"
#include "canvas/render.h"
#include "fixture_files.h"
#include "picture_scan.h"
#include "png_image.h"
#include "twinplot/pole_figure.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::pole_record;

// Splits PATH at the colons and asks access() whether folder/program may be executed. An unset
// PATH is read as an empty list, so the answer is false and the test skips instead of failing.
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry is passed over, since joined with the slash it would look for the program in
    // the root folder.
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Reads two hex digits each from offsets 1, 3 and 5, so the text must have the form #rrggbb:
// "#ff8000" gives 255, 128, 0. std::stoi throws on a pair that does not start with a hex digit.
std::array<int, 3> hex_colour(std::string_view hex) {
  return {std::stoi(std::string(hex.substr(1, 2)), nullptr, 16),
          std::stoi(std::string(hex.substr(3, 2)), nullptr, 16),
          std::stoi(std::string(hex.substr(5, 2)), nullptr, 16)};
}

// The coordinates are truncated to whole pixels, and each channel may be off by 24 of 255, which
// leaves room for antialiasing. A mismatch does not stop the test, so the remaining points are
// still checked.
void expect_colour_near(const twinplot_test::RgbImage& image, double x, double y,
                        std::array<int, 3> expected, const char* what) {
  const auto seen = image.pixel(static_cast<int>(x), static_cast<int>(y));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(seen[k], expected[k], 24) << what << " at (" << x << ", " << y << "): " << seen[0]
                                          << "," << seen[1] << "," << seen[2];
  }
}

TEST(TwinplotBrowser, TheMarkerColourIsAtThePixelOfItsPole) {
  if (!on_path("chromium")) GTEST_SKIP() << "chromium is not installed";
  FixtureFolder folder;
  folder.write("100-MATRIX.TXT", {pole_record(1, 0), pole_record(0, -1), pole_record(0, 0),
                                  pole_record(-1, 0), pole_record(0, 1), pole_record(0, 0)});
  // The twin pole lies off both axes and has unequal coordinates, so a swapped or mirrored axis
  // would move its marker away from the pixel checked below.
  folder.write("100-TWIN-01.TXT", std::vector<std::string>(6, pole_record(0.5, -0.25)));
  const canvas::Picture picture =
      twinplot::draw_pole_figure(twinplot::load_pole_figure(folder.path(), 100, 1));
  folder.write("poles.svg", {canvas::render_picture(picture, canvas::FileFormat::svg)});

  const int width = picture.width;
  const int height = picture.height;
  // Centre and radius come from the circle actually drawn, so the expected pixels follow a change
  // of layout.
  const auto& circle =
      twinplot_test::only_shape(picture, canvas::ShapeKind::circle, {"unit-circle"});
  const double cx = circle.points[0][0];
  const double cy = circle.points[0][1];
  const double r = circle.r;

  const std::string png = (folder / "poles.png").string();
  // The scale factor of 1 keeps one picture unit equal to one pixel, on which the size checks and
  // pixel positions rely. The timeout turns a hanging browser into a failed status.
  std::string command =
      "timeout 120 chromium --headless --disable-gpu --no-first-run "
      "--disable-background-networking --disable-component-update "
      "--disable-sync --hide-scrollbars --force-device-scale-factor=1";
  if (::geteuid() == 0) command += " --no-sandbox";  // the sandbox refuses to run as root
  command += " --user-data-dir='" + (folder / "profile").string() + "' --screenshot='" + png +
             "' --window-size=" + std::to_string(width) + "," + std::to_string(height) +
             " 'file://" + (folder / "poles.svg").string() + "' >'" +
             (folder / "chromium.log").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "chromium failed:\n"
                                                             << folder.read("chromium.log");

  twinplot_test::RgbImage image;
  std::string error;
  ASSERT_TRUE(twinplot_test::decode_png(folder.read("poles.png"), image, error)) << error;
  ASSERT_EQ(image.width, width);
  // Both sizes must match before pixels are read: on a scaled or cropped screenshot the positions
  // below would mean other places.
  ASSERT_EQ(image.height, height);

  // Twin pole (0.5, -0.25): right of the centre and below it, in the colour of variant 1.
  expect_colour_near(image, cx + 0.5 * r, cy + 0.25 * r, hex_colour(canvas::variant_colour(1)),
                     "variant 1 marker");
  expect_colour_near(image, cx, cy, {0, 0, 0}, "matrix marker at ND");
  expect_colour_near(image, cx - 0.5 * r, cy - 0.5 * r, {255, 255, 255}, "empty disc");
  // Same height as the twin but left of the centre: a flipped x axis would put the marker here.
  expect_colour_near(image, cx - 0.5 * r, cy + 0.25 * r, {255, 255, 255}, "mirror of the twin");
}

}  // namespace
