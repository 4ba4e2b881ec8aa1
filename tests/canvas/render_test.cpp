// The three file formats from one picture: the PNG decodes to the page size with the
// picture's colours where its shapes are, the PDF is one page of the page size to pdfinfo
// (skipped without it), the SVG is sized in pixels; PNG and SVG are the same bytes each time.
#include "canvas/render.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "fixture_files.h"
#include "png_image.h"
#include "runtime/plot_error.h"

namespace {

using canvas::FileFormat;
using canvas::Picture;
using twinplot_test::FixtureFolder;

// The shapes lie apart so that each can be probed by one pixel: the box spans 20 to 60 by 20 to
// 50, the raster 80 to 120 by 20 to 60.
Picture sample_picture() {
  Picture picture;
  picture.width = 200;
  picture.height = 120;
  picture.rect("box", 20, 20, 40, 30, "#d62728", "");
  auto& markers = picture.add(canvas::ShapeKind::markers, "dots");
  markers.points = {{150, 60}, {170, 90}};
  markers.r = 6;
  markers.fill = "#1f77b4";
  auto& raster = picture.add(canvas::ShapeKind::raster, "levels");
  raster.x = 80;
  raster.y = 20;
  raster.width = raster.height = 40;
  raster.rasterWidth = raster.rasterHeight = 4;
  // One 0xRRGGBB value for each of the 4 x 4 cells.
  raster.pixels.assign(16, 0x2ca02c);
  picture.text("title", "\u03c62 = 45\u00b0 {111}", 10, 110);
  return picture;
}

// The PDF checks come last because a missing pdfinfo skips the rest of the test; PNG and SVG have
// been checked by then.
TEST(TwinplotRender, EachFormatOpensAtThePageSize) {
  const Picture picture = sample_picture();
  const std::string png = canvas::render_picture(picture, FileFormat::png);
  twinplot_test::RgbImage image;
  std::string error;
  // Must be an ASSERT: pixel() below would read outside an image that was not decoded.
  ASSERT_TRUE(twinplot_test::decode_png(png, image, error)) << error;
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 120);
  const std::array<int, 3> red{0xd6, 0x27, 0x28}, blue{0x1f, 0x77, 0xb4}, green{0x2c, 0xa0, 0x2c},
      white{255, 255, 255};
  // The probes are the centres of the box, the first marker and the raster, away from blended
  // edges, so exact colours can be expected.
  EXPECT_EQ(image.pixel(40, 35), red);
  EXPECT_EQ(image.pixel(150, 60), blue);
  EXPECT_EQ(image.pixel(100, 40), green);
  EXPECT_EQ(image.pixel(190, 10), white);
  EXPECT_EQ(png, canvas::render_picture(picture, FileFormat::png)) << "same bytes each time";

  const std::string svg = canvas::render_picture(picture, FileFormat::svg);
  // rfind with position 0 matches only at the start of the text.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("width=\"200px\" height=\"120px\""), std::string::npos);

  FixtureFolder folder;
  folder.write("p.pdf", {canvas::render_picture(picture, FileFormat::pdf)});
  EXPECT_EQ(folder.read("p.pdf").rfind("%PDF-", 0), 0u);
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdfinfo is not installed (Debian: poppler-utils)";
  }
  // Error output goes to info.txt as well, so a failed run shows its reason in the assertion
  // message.
  const std::string command = "pdfinfo '" + (folder / "p.pdf").string() + "' >'" +
                              (folder / "info.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status; the exit code may be read only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.read("info.txt");
  const std::string info = folder.read("info.txt");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // Six is the length of "Pages:", and stoi skips the blanks that follow.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
  // One picture unit is one point here, while the SVG makes it one pixel.
  EXPECT_NE(info.find("200 x 120 pts"), std::string::npos) << info;
  EXPECT_EQ(info.find("CreationDate"), std::string::npos) << "no date: the same bytes each time";
}

TEST(TwinplotRender, TheExtensionNamesTheFormat) {
  EXPECT_EQ(canvas::format_of("a/b.png"), FileFormat::png);
  // Upper-case extensions count as well.
  EXPECT_EQ(canvas::format_of("B.PDF"), FileFormat::pdf);
  EXPECT_EQ(canvas::format_of("poles.svg"), FileFormat::svg);
  // The last name has no dot, so "svg" alone is a file name and not an extension.
  for (const char* name : {"poles.jpg", "poles", "svg"}) {
    EXPECT_THROW(canvas::format_of(name), runtime::PlotError) << name;
  }
}

}  // namespace
