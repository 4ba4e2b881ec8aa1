// twinplot at the edges: values anywhere in the double range are drawn or left out and counted,
// never a failed or blank picture; its outputs are written all or none, under a file-size limit
// too, and --force replaces a symbolic link itself, never its target.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "canvas/output_file.h"
#include "canvas/render.h"
#include "fixture_files.h"
#include "texture/orientations.h"
#include "texture/pole_density.h"
#include "twinplot/density_figure.h"
#include "twinplot/euler_section.h"
#include "twinplot/pole_figure.h"
#include "twinplot/strain_surface.h"
#include "twinplot/strain_sweep.h"
#include "twinplot_runs.h"

namespace {

using twinplot_test::contains;
using twinplot_test::FixtureFolder;
using twinplot_test::Outcome;
using twinplot_test::run_in;
using twinplot_test::strain_record;
using twinplot_test::triple_record;

// The names in the folder but the runner's own .stdout and .stderr.
std::vector<std::string> names_in(const FixtureFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename();
    if (name != ".stdout" && name != ".stderr") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The texts of a picture, in order.
std::vector<std::string> texts_of(const canvas::Picture& picture) {
  std::vector<std::string> texts;
  for (const canvas::Shape* shape : canvas::select(picture, canvas::ShapeKind::text)) {
    texts.push_back(shape->text);
  }
  return texts;
}

bool has_text(const canvas::Picture& picture, const std::string& text) {
  const std::vector<std::string> texts = texts_of(picture);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The picture renders: cairo takes every shape.
void expect_renders(const canvas::Picture& picture) {
  EXPECT_NO_THROW(canvas::render_picture(picture, canvas::FileFormat::png));
}

// Fifty grains and their first twins, every weight times scale.
std::string orientations(const std::string& scale) {
  std::string text = "# grain variant system force weight phi1 Phi phi2\n";
  for (int grain = 1; grain <= 50; ++grain) {
    const std::string g = std::to_string(grain);
    text += g + " 0 0 0 0.8" + scale + " " + std::to_string(7 * grain % 360) + " 35.26 45\n";
    text += g + " 1 3 0.4 0.2" + scale + " " + std::to_string(11 * grain % 360) + " 74.2 45\n";
  }
  return text;
}

// Weights at the top of the range give the density of the same weights at scale 1, byte for
// byte in the grid (the weights are a ratio); three rows of 1e308 are not a blank "max 0.00".
TEST(TwinplotEdges, DensityOfWeightsAtAnyScale) {
  FixtureFolder folder;
  folder.write("ORIENTATIONS.TXT", {orientations("")});
  ASSERT_EQ(run_in(folder, "density --family 110 -o unit.png --data unit.txt").status, 0);
  for (const char* scale : {"e-300", "e300", "e308"}) {
    SCOPED_TRACE(scale);
    FixtureFolder scaled;
    scaled.write("ORIENTATIONS.TXT", {orientations(scale)});
    const Outcome outcome = run_in(scaled, "density --family 110 -o d.png --data d.txt");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The grid's lines after the header, which names the file.
    const auto grid = [](const std::string& text) { return text.substr(text.find("\n0 0 ")); };
    EXPECT_EQ(grid(scaled.read("d.txt")), grid(folder.read("unit.txt")));
  }
  FixtureFolder three;
  three.write("ORIENTATIONS.TXT",
              {"1 0 0 0 1e308 10 20 30", "2 0 0 0 1e308 40 50 60", "3 0 0 0 1e308 70 80 90"});
  FixtureFolder ones;
  ones.write("ORIENTATIONS.TXT",
             {"1 0 0 0 1 10 20 30", "2 0 0 0 1 40 50 60", "3 0 0 0 1 70 80 90"});
  const auto grid_of = [](const FixtureFolder& dir) {
    const texture::TexturePart all{};
    return texture::pole_density(
        texture::count_poles(texture::TextureInput(dir / "ORIENTATIONS.TXT"), 111, all, 1),
        texture::kDefaultHalfwidthDeg, all);
  };
  const texture::DensityGrid huge = grid_of(three);
  EXPECT_GT(huge.maximum(), 1.0);
  const texture::DensityGrid unit = grid_of(ones);
  ASSERT_EQ(huge.mrd.size(), unit.mrd.size());
  for (std::size_t k = 0; k < unit.mrd.size(); ++k) {
    ASSERT_NEAR(huge.mrd[k], unit.mrd[k], 1e-12 * unit.maximum()) << k;
  }
}

// A finite record too far out for any page (a pole point of 1e308) is left out and counted; a
// strain of 1e308 or of 1e100 puts no uninitialised byte in a label and no infinity in a cast.
TEST(TwinplotEdges, HugeFiniteRecordsAreDrawnOrCountedNeverAFailure) {
  FixtureFolder folder;
  std::vector<std::string> poles(6, twinplot_test::pole_record(0.5, 0.25));
  poles[2] = "1e308  0.5";
  twinplot_test::write_pole_files(folder, 100, poles, poles);
  const canvas::Picture pole =
      twinplot::draw_pole_figure(twinplot::load_pole_figure(folder.path(), 100, 0));
  EXPECT_TRUE(has_text(pole, "far off the disc, skipped: 13"));
  expect_renders(pole);

  folder.write("PHIS-MATRIX.TXT", {triple_record(30, 20, 42), "20  1e308  43"});
  for (int rank = 1; rank <= 12; ++rank) {
    folder.write("PHIS-TWIN-" + std::string(rank < 10 ? "0" : "") + std::to_string(rank) + ".TXT",
                 {triple_record(30, 20, 42)});
  }
  const canvas::Picture section =
      twinplot::draw_euler_section(twinplot::load_euler_section(folder.path(), 0));
  EXPECT_TRUE(has_text(section, "far off the square, skipped: 1"));
  expect_renders(section);

  struct Sweep {
    std::vector<std::string> rows;
    std::string note;
  };
  for (const Sweep& c : {
           Sweep{{strain_record(0, 0.1, 0.2, 0.3), "1  1e308  0.2  0.3",
                  strain_record(2, 0.1, 0.2, 0.3)},
                 "beyond 1e300, skipped: 1 value"},
           Sweep{{"0  1e100  -1e100  0", "1e100  0  1e99  -1e99"}, ""},
           Sweep{{"-1.7e308  1e-320  0  5e-324", "1.7e308  -1e-320  1e-310  0"},
                 "beyond 1e300, skipped: 6 values"},
           Sweep{{"0  5e-324  5e-324  5e-324", "5e-324  5e-324  5e-324  5e-324"}, ""},
       }) {
    SCOPED_TRACE(c.rows.front());
    FixtureFolder sweep;
    sweep.write("STRAIN-CUBE.TXT", c.rows);
    const canvas::Picture picture =
        twinplot::draw_strain_sweep(twinplot::load_strain_sweep(sweep / "STRAIN-CUBE.TXT"));
    if (!c.note.empty()) {
      EXPECT_TRUE(has_text(picture, c.note));
    }
    for (const std::string& text : texts_of(picture)) EXPECT_LE(text.size(), 60u) << text;
    expect_renders(picture);
  }

  FixtureFolder surface;
  surface.write("ALL-DIRECTION.TXT", {triple_record(0.1, 0.2, 0.3), "1e200  1e200  1e200",
                                      "1e308  0  0", "1e-200  2e-200  0", "1e308  1e308  0"});
  const canvas::Picture strain =
      twinplot::draw_strain_surface(twinplot::load_strain_surface(surface / "ALL-DIRECTION.TXT"));
  EXPECT_TRUE(has_text(strain, "beyond 1e300, skipped: 2"));
  expect_renders(strain);
}

// Under a file-size limit the picture cannot be written: twinplot says which file, exits with
// status 2, and leaves the folder as it was (an old picture kept under --force, no temporary
// file); a --data file that cannot be made stops the picture too.
TEST(TwinplotEdges, AllOutputsOrNone) {
  FixtureFolder folder;
  folder.write("ORIENTATIONS.TXT", {orientations("")});
  const std::vector<std::string> before = names_in(folder);
  const Outcome limited = run_in(folder, "density --family 110", "ulimit -f 4;");
  EXPECT_EQ(limited.status, 2);
  EXPECT_TRUE(contains(limited.err, "twinplot: cannot write density.png: File too large"))
      << limited.err;
  EXPECT_EQ(names_in(folder), before);

  folder.write("density.png", {"the old picture"});
  const Outcome forced = run_in(folder, "density --family 110 --force", "ulimit -f 4;");
  EXPECT_EQ(forced.status, 2);
  EXPECT_EQ(folder.read("density.png"), "the old picture\n");
  const Outcome data = run_in(folder, "density --family 110 --force --data nodir/grid.txt");
  EXPECT_EQ(data.status, 2);
  EXPECT_TRUE(contains(data.err, "cannot create nodir/grid.txt")) << data.err;
  EXPECT_EQ(folder.read("density.png"), "the old picture\n");
  std::filesystem::remove(folder / "density.png");
  EXPECT_EQ(run_in(folder, "density --family 110 --data nodir/grid.txt").status, 2);
  EXPECT_EQ(names_in(folder), before);
  for (const std::string& name : names_in(folder)) {
    EXPECT_EQ(name.find(canvas::kTemporaryMark), std::string::npos) << name;
  }
}

// A symbolic link at the output name: kept without --force (dangling or not); with --force the
// link itself is replaced by the picture and its target left as it was.
TEST(TwinplotEdges, ForceReplacesALinkNeverItsTarget) {
  FixtureFolder folder;
  folder.write("STRAIN-CUBE.TXT", {strain_record(0, 0.2027, -0.3466, 0.2027)});
  folder.write("target.txt", {"the link's target"});
  std::filesystem::create_symlink("target.txt", folder / "sweep.svg");
  std::filesystem::create_symlink("nowhere.svg", folder / "dangling.svg");
  EXPECT_EQ(run_in(folder, "sweep STRAIN-CUBE.TXT").status, 2);
  EXPECT_EQ(run_in(folder, "sweep STRAIN-CUBE.TXT -o dangling.svg").status, 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.svg"));

  const Outcome forced = run_in(folder, "sweep STRAIN-CUBE.TXT --force");
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "sweep.svg"));
  EXPECT_TRUE(contains(folder.read("sweep.svg"), "</svg>"));
  EXPECT_EQ(folder.read("target.txt"), "the link's target\n");
  ASSERT_EQ(run_in(folder, "sweep STRAIN-CUBE.TXT --force -o dangling.svg").status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.svg"));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "dangling.svg"));
  std::filesystem::create_directory(folder / "folder.svg");
  const Outcome intoFolder = run_in(folder, "sweep STRAIN-CUBE.TXT --force -o folder.svg");
  EXPECT_EQ(intoFolder.status, 2);
  EXPECT_TRUE(contains(intoFolder.err, "cannot replace folder.svg: it is a folder"))
      << intoFolder.err;
}

}  // namespace
