// The odf, components and ipf commands run whole, in-process: what standard output and --data
// say, the before and after of a hand-made file whose fractions are known, and the same bytes
// for every thread count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "canvas/label_placement.h"
#include "fixture_files.h"
#include "kernel/bunge.h"
#include "orientation_fixtures.h"
#include "twinplot/odf_figure.h"
#include "twinplot/run.h"

namespace {

using twinplot_test::FixtureFolder;
using twinplot_test::FixtureRow;

// Drives whole twinplot commands on files written to a fixture folder and checks exit status,
// console text, data files and picture bytes. Each test writes ORIENTATIONS.TXT first, passes its
// arguments through run, and reads the results back from the same folder, splitting text with
// lines_of. The expected numbers follow from hand-chosen orientations and weights. The test of the
// component marks stands apart: it asks the figure code for the marks directly and needs no
// folder.
struct Ran {
  int status;
  std::string out, err;
};

// Puts the folder right after the command name, so {"odf", "-o", ...} becomes {"odf", folder,
// "-o", ...}. args must therefore hold at least the command; it is a copy, so the caller's list
// stays as it was.
Ran run(const FixtureFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin() + 1, folder.path().string());
  std::ostringstream out, err;
  const int status = twinplot::run_twinplot(args, out, err);
  return {status, out.str(), err.str()};
}

// A newline at the end of the text adds no empty last line, so the size is the true number of
// lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Grain 1 Copper, 0.7 of it left and 0.3 twinned on (1 1 1), into the Copper twin; grain 2 at
// (30, 30, 30), far from every component, whole. Before: Copper 50 %, none 50 %; after:
// Copper 35 %, Copper twin 15 %, none 50 %.
void write_copper_and_stranger(const FixtureFolder& folder) {
  const kernel::Mat3 copper = twinplot_test::ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  const kernel::Mat3 stranger = kernel::bunge_matrix({30.0, 30.0, 30.0});
  // The weights of each grain add up to 1 and the two grains count equally, so 0.7 / 2 gives the
  // 35 % and 0.3 / 2 the 15 %. The rows of weight 0 are twins that took nothing and must not
  // change the shares.
  std::vector<FixtureRow> rows = {{1, 0, 0.7, copper},
                                  {1, 1, 0.3, twinplot_test::twin_of(copper, {{1, 1, 1}})},
                                  {1, 2, 0.0, twinplot_test::twin_of(copper, {{1, -1, -1}})},
                                  {2, 0, 1.0, stranger},
                                  {2, 1, 0.0, twinplot_test::twin_of(stranger, {{1, 1, 1}})}};
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
}

TEST(TexturePictures, ComponentsBeforeAndAfterOfAKnownFile) {
  FixtureFolder folder;
  write_copper_and_stranger(folder);
  // Each orientation counted once: the twin on (1 1 1) is Copper's first twin orientation.
  const Ran once = run(folder, {"components", "-o", (folder / "n.png").string(), "--data",
                                (folder / "n.txt").string()});
  ASSERT_EQ(once.status, 0) << once.err;
  const auto rows = lines_of(folder.read("n.txt"));
  ASSERT_EQ(rows.size(), 28u);  // a header, 13 centres, 13 rows and none
  EXPECT_EQ(rows[13], "# centre of Copper twin 2 {721}<115>: (39.23, 17.72, 63.43)");
  EXPECT_EQ(rows[17], "Copper\t50.000\t35.000");
  EXPECT_EQ(rows[25], "Copper twin 1 {552}<115>\t0.000\t15.000");
  EXPECT_EQ(rows[26], "Copper twin 2 {721}<115>\t0.000\t0.000");
  EXPECT_EQ(rows[27], "none\t50.000\t50.000");
  // --overlap: the table of earlier versions, every ball on its own.
  const Ran ran = run(folder, {"components", "-o", (folder / "c.png").string(), "--data",
                               (folder / "c.txt").string(), "--overlap"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto data = lines_of(folder.read("c.txt"));
  ASSERT_EQ(data.size(), 12u);
  EXPECT_EQ(data[0].rfind("# ", 0), 0u);
  EXPECT_EQ(data[4], "Copper\t50.000\t35.000");
  EXPECT_EQ(data[10], "Copper twin\t0.000\t15.000");
  EXPECT_EQ(data[11], "none\t50.000\t50.000");
  EXPECT_EQ(data[1], "Cube\t0.000\t0.000");
  const auto out = lines_of(ran.out);
  ASSERT_GE(out.size(), 13u);
  EXPECT_NE(out[0].find("before %"), std::string::npos) << out[0];
  EXPECT_NE(out[4].find("-15.000"), std::string::npos) << out[4];
  EXPECT_NE(out[10].find("+15.000"), std::string::npos) << out[10];
  EXPECT_EQ(out.back(), "twinplot: wrote " + (folder / "c.txt").string());
}

TEST(TexturePictures, OdfAndIpfDataAndTheirConsole) {
  FixtureFolder folder;
  write_copper_and_stranger(folder);
  const Ran odf = run(folder, {"odf", "-o", (folder / "o.png").string(), "--data",
                               (folder / "o.txt").string(), "--sections", "45,65"});
  ASSERT_EQ(odf.status, 0) << odf.err;
  // Copper's peak, found off the grid of the sections: (90, 35.26, 45).
  EXPECT_EQ(lines_of(odf.out)[0].rfind("maximum f = ", 0), 0u) << odf.out;
  EXPECT_NE(odf.out.find("at (90.0, 35.3, 45.0)"), std::string::npos) << odf.out;
  EXPECT_NE(odf.out.find("texture index J = "), std::string::npos);
  std::size_t header = 0, points = 0;
  for (const std::string& line : lines_of(folder.read("o.txt"))) {
    if (line.rfind("#", 0) == 0) {
      ++header;
      continue;
    }
    double phi1, phi, phi2, f;
    std::istringstream fields(line);
    ASSERT_TRUE(static_cast<bool>(fields >> phi1 >> phi >> phi2 >> f)) << line;
    EXPECT_TRUE(phi2 == 45.0 || phi2 == 65.0);
    EXPECT_GE(f, 0.0);
    ++points;
  }
  EXPECT_GE(header, 3u);
  EXPECT_EQ(points, 2u * 37u * 37u);

  const Ran ipf = run(folder, {"ipf", "-o", (folder / "i.png").string(), "--data",
                               (folder / "i.txt").string(), "--axis", "ND", "--matrix"});
  ASSERT_EQ(ipf.status, 0) << ipf.err;
  for (const std::string& line : lines_of(folder.read("i.txt"))) {
    if (line.rfind("#", 0) == 0) continue;
    double x, y, z, mrd;
    std::istringstream fields(line);
    ASSERT_TRUE(static_cast<bool>(fields >> x >> y >> z >> mrd)) << line;
    EXPECT_NEAR(x * x + y * y + z * z, 1.0, 1e-5);
    EXPECT_TRUE(z >= x - 1e-6 && x >= y - 1e-6 && y >= -1e-6) << line;
  }
}

TEST(TexturePictures, SameBytesForEveryThreadCount) {
  FixtureFolder folder;
  // A fixed seed, so a failure can be repeated with the same file.
  std::mt19937 engine(4);
  std::vector<FixtureRow> rows;
  const kernel::Mat3 goss = twinplot_test::ideal_orientation({{0, 0, 1}}, {{1, 1, 0}});
  // 40000 rows, about 3 MB: several blocks of the reader, merged in file order.
  for (int grain = 1; grain <= 20000; ++grain) {
    const kernel::Mat3 g = twinplot_test::scattered(goss, 15.0, engine);
    rows.push_back({grain, 0, 0.8, g});
    rows.push_back({grain, 1, 0.2, twinplot_test::twin_of(g, {{1, 1, 1}})});
  }
  folder.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  for (const char* picture : {"odf", "components", "ipf"}) {
    // Fresh for each picture: the run on one thread fills it, and those on 3 and 8 threads are
    // compared with it.
    std::string first;
    for (const char* threads : {"1", "3", "8"}) {
      const std::string name = std::string(picture) + threads;
      const Ran ran =
          run(folder, {picture, "--threads", threads, "-o", (folder / (name + ".png")).string(),
                       "--data", (folder / (name + ".txt")).string()});
      ASSERT_EQ(ran.status, 0) << ran.err;
      const std::string bytes = folder.read(name + ".png") + folder.read(name + ".txt");
      if (first.empty()) {
        first = bytes;
      } else {
        // Compared inside EXPECT_TRUE so that a failure does not print the binary content of two
        // PNG files.
        EXPECT_TRUE(bytes == first) << picture << " on " << threads << " threads";
      }
    }
  }
}

// The rows of an ORIENTATIONS.TXT text with every weight times scale, to 17 digits.
std::string weights_scaled(const std::string& text, double scale) {
  std::string out;
  for (const std::string& line : lines_of(text)) {
    if (line.empty() || line[0] == '#') {
      out += line + "\n";
      continue;
    }
    std::istringstream fields(line);
    std::vector<std::string> field;
    for (std::string f; fields >> f;) field.push_back(f);
    char weight[40];
    std::snprintf(weight, sizeof weight, "%.17g", std::strtod(field[4].c_str(), nullptr) * scale);
    field[4] = weight;
    for (const std::string& f : field) out += f + " ";
    out += "\n";
  }
  return out;
}

// The weights at any finite scale: the same console and data (and picture) for every power of
// two from 2^-1000 to 2^1000, the same console for decimal scales, 1e-300 to 1e300.
TEST(TexturePictures, EveryWeightScaleGivesTheSameNumbers) {
  std::mt19937 engine(9);
  std::vector<FixtureRow> rows;
  const kernel::Mat3 copper = twinplot_test::ideal_orientation({{1, 1, -1}}, {{1, 1, 2}});
  for (int grain = 1; grain <= 200; ++grain) {
    const kernel::Mat3 g = twinplot_test::scattered(copper, 12.0, engine);
    rows.push_back({grain, 0, 0.7, g});
    rows.push_back({grain, 1, 0.3, twinplot_test::twin_of(g, {{1, 1, 1}})});
  }
  const std::string text = twinplot_test::orientations_text(rows);
  for (const char* picture : {"odf", "components", "ipf"}) {
    SCOPED_TRACE(picture);
    FixtureFolder folder;  // one folder: the pictures name their file
    const auto drawn = [&](double scale) {
      folder.write("ORIENTATIONS.TXT", {weights_scaled(text, scale)});
      const Ran ran = run(folder, {picture, "--force", "-o", (folder / "p.png").string(), "--data",
                                   (folder / "p.txt").string()});
      EXPECT_EQ(ran.status, 0) << scale << ": " << ran.err;
      const std::string console = ran.out.substr(0, ran.out.find("twinplot: wrote"));
      return std::pair{console, folder.read("p.png") + folder.read("p.txt")};
    };
    const auto plain = drawn(1.0);
    for (const double scale : {0x1p-1000, 0x1p-540, 0x1p600, 0x1p1000}) {
      EXPECT_TRUE(drawn(scale) == plain) << scale;
    }
    for (const double scale : {1e-300, 1e-170, 1e-160, 1e160, 1e300}) {
      EXPECT_EQ(drawn(scale).first, plain.first) << scale;
    }
  }
  // Two grains of the largest weights: the components drawn, not cairo's error.
  FixtureFolder largest;
  largest.write("ORIENTATIONS.TXT",
                {twinplot_test::orientations_text({{1, 0, 1.0, copper}, {2, 0, 1.0, copper}})});
  largest.write("ORIENTATIONS.TXT", {weights_scaled(largest.read("ORIENTATIONS.TXT"), 1e308)});
  const Ran components = run(largest, {"components", "-o", (largest / "c.png").string()});
  EXPECT_EQ(components.status, 0) << components.err;
  EXPECT_NE(components.out.find("Copper                      100.000    100.000"),
            std::string::npos)
      << components.out;
}

// Rows left out are counted, and why, on the picture and on standard error, by every picture
// of ORIENTATIONS.TXT.
TEST(TexturePictures, EveryPictureSaysWhatItSkippedAndWhy) {
  FixtureFolder folder;
  std::mt19937 engine(5);
  std::vector<FixtureRow> rows;
  for (int grain = 1; grain <= 30; ++grain) {
    const kernel::Mat3 g = twinplot_test::random_orientation(engine);
    rows.push_back({grain, 0, 0.8, g});
    rows.push_back({grain, 1, 0.2, twinplot_test::twin_of(g, {{1, 1, 1}})});
  }
  std::string text;
  int row = 0;
  for (const std::string& line : lines_of(twinplot_test::orientations_text(rows))) {
    if (line.empty() || line[0] == '#' || ++row > 3) {
      text += line + "\n";
      continue;
    }
    // Rows 1 and 2 with an angle not finite, row 3 with a weight below 0.
    std::istringstream fields(line);
    std::vector<std::string> field;
    for (std::string f; fields >> f;) field.push_back(f);
    if (row < 3) field[6] = row == 1 ? "nan" : "-inf";
    if (row == 3) field[4] = "-0.5";
    for (const std::string& f : field) text += f + " ";
    text += "\n";
  }
  folder.write("ORIENTATIONS.TXT", {text});
  const std::string why =
      "ORIENTATIONS.TXT: 3 rows skipped: 2 with an angle not finite, 1 with "
      "a weight below 0 or not finite";
  FixtureFolder clean;
  clean.write("ORIENTATIONS.TXT", {twinplot_test::orientations_text(rows)});
  const auto height = [](const std::string& svg) {
    const std::size_t at = svg.find("height=\"");
    return at == std::string::npos ? std::string() : svg.substr(at, svg.find('"', at + 8) - at);
  };
  for (const char* picture : {"density", "odf", "components", "ipf", "section45"}) {
    SCOPED_TRACE(picture);
    const Ran ran = run(folder, {picture, "--force", "-o", (folder / "p.svg").string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.err.find(why), std::string::npos) << ran.err;
    // On the picture: a line the page grows by (section45 counts them in its legend).
    const Ran plain = run(clean, {picture, "--force", "-o", (clean / "p.svg").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    if (std::string(picture) != "section45") {
      EXPECT_NE(height(folder.read("p.svg")), height(clean.read("p.svg")));
    }
  }
}

// The marks where a texture scientist looks for the components in the three sections.
TEST(TexturePictures, ComponentMarksWhereTheSectionsShowThem) {
  // A label may stand at several symmetrically equivalent places, as "C" does at (0, 0) and (90,
  // 90) in the section at 0, so each case asks for one mark at its place and allows others. The
  // angles are rounded to two decimals, which the tolerance of 0.05 covers.
  const struct {
    double section;
    const char* label;
    double phi1, Phi;
  } cases[] = {
      {45.0, "Cu", 90.0, 35.26}, {45.0, "G", 90.0, 90.0},     {45.0, "B", 54.74, 90.0},
      {45.0, "C", 45.0, 0.0},    {45.0, "Cu T", 90.0, 74.21}, {0.0, "G", 0.0, 45.0},
      {0.0, "B", 35.26, 45.0},   {0.0, "C", 0.0, 0.0},        {0.0, "RC", 45.0, 0.0},
      {65.0, "S", 58.98, 36.70}, {0.0, "C", 90.0, 90.0},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const twinplot::ComponentMark& mark : twinplot::component_marks(c.section, 90.0)) {
      found = found || (mark.label == c.label && std::abs(mark.angles.phi1 - c.phi1) < 0.05 &&
                        std::abs(mark.angles.Phi - c.Phi) < 0.05);
    }
    EXPECT_TRUE(found) << c.label << " at (" << c.phi1 << ", " << c.Phi
                       << ") in phi2 = " << c.section;
  }
  // Every mark of a section lies within 2.5 degrees of its phi2, inside the box.
  for (double section : {0.0, 20.0, 45.0, 65.0, 90.0}) {
    for (const twinplot::ComponentMark& mark : twinplot::component_marks(section, 90.0)) {
      // A component need not lie exactly on a section: S has phi2 = 63.43 and is shown at 65, 1.57
      // degrees away.
      EXPECT_LE(std::abs(mark.angles.phi2 - section), 2.5) << mark.label;
      EXPECT_TRUE(mark.angles.phi1 >= 0.0 && mark.angles.phi1 <= 90.0) << mark.label;
      EXPECT_TRUE(mark.angles.Phi >= 0.0 && mark.angles.Phi <= 90.0) << mark.label;
    }
  }
}

// The fibres of a run's folder: before and after, the beta lines with the positions found; of a
// list file read whole: one part, one f column; a part word with a file is refused.
TEST(TexturePictures, FibresOfAFolderAndOfAList) {
  FixtureFolder folder;
  write_copper_and_stranger(folder);
  const auto columns = [](const std::string& text, const std::string& fibre) {
    std::size_t most = 0;
    for (const std::string& line : lines_of(text)) {
      if (line.rfind(fibre + " ", 0) != 0) continue;
      std::istringstream in(line);
      std::size_t count = 0;
      for (std::string field; in >> field;) ++count;
      most = std::max(most, count);
    }
    return most;
  };
  const Ran both = run(
      folder, {"fibres", "-o", (folder / "f.png").string(), "--data", (folder / "f.txt").string()});
  ASSERT_EQ(both.status, 0) << both.err;
  const std::string data = folder.read("f.txt");
  EXPECT_EQ(columns(data, "alpha"), 4u);
  EXPECT_EQ(columns(data, "beta"), 8u);
  EXPECT_EQ(columns(data, "tau"), 4u);
  // Copper whole before, 0.7 of it after, at the start of the beta fibre.
  const auto beta45 = data.find("beta 45.0 ");
  ASSERT_NE(beta45, std::string::npos);
  double before = 0.0, after = 0.0;
  std::istringstream(data.substr(beta45 + 10)) >> before >> after;
  EXPECT_NEAR(after / before, 0.7, 0.01);

  folder.write("list.txt", {"90 35.26 45", "30 30 30"});
  const std::string list = (folder / "list.txt").string();
  twinplot_test::FixtureFolder other;
  std::ostringstream out, err;
  const int status = twinplot::run_twinplot(
      {"fibres", list, "-o", (other / "l.png").string(), "--data", (other / "l.txt").string()}, out,
      err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(columns(other.read("l.txt"), "tau"), 3u);
  EXPECT_EQ(columns(other.read("l.txt"), "beta"), 5u);
  std::ostringstream out2, err2;
  EXPECT_EQ(twinplot::run_twinplot({"fibres", list, "--before", "-o", (other / "x.png").string()},
                                   out2, err2),
            2);
  EXPECT_NE(err2.str().find("is a measured texture, drawn as it is"), std::string::npos)
      << err2.str();
}

// No label of a component mark covers a tick label, a title or another label, in the sections
// of the default, of others, and of the sample without symmetry (phi1 to 360 degrees).
TEST(TexturePictures, MarkLabelsCoverNoOtherText) {
  const std::vector<texture::WeightedOrientation> one = {{1.0, {10.0, 20.0, 30.0}}};
  const struct {
    std::vector<double> sections;
    texture::SampleSymmetry symmetry;
  } cases[] = {{{0.0, 45.0, 65.0}, texture::SampleSymmetry::orthorhombic},
               {{0.0, 30.0, 90.0}, texture::SampleSymmetry::orthorhombic},
               {{20.0, 45.0, 70.0, 80.0}, texture::SampleSymmetry::orthorhombic},
               {{0.0, 45.0, 65.0}, texture::SampleSymmetry::none}};
  for (const auto& c : cases) {
    twinplot::OdfFigure figure;
    figure.estimate =
        texture::estimate_odf(texture::fill_histogram(one, 10.0, c.symmetry, 1),
                              texture::odf_kernel(10.0, texture::kOdfKernelCut), c.sections, 1);
    const canvas::Picture picture = twinplot::draw_odf_figure(figure);
    const auto labels = canvas::select(picture, canvas::ShapeKind::text, {"component-label"});
    ASSERT_FALSE(labels.empty());
    for (const canvas::Shape* label : labels) {
      const canvas::TextBox box = canvas::text_box(*label);
      EXPECT_TRUE(box.left >= 0.0 && box.right <= picture.width) << label->text;
      for (const canvas::Shape& other : picture.shapes) {
        if (other.kind != canvas::ShapeKind::text || &other == label) continue;
        EXPECT_FALSE(canvas::boxes_overlap(box, canvas::text_box(other)))
            << "'" << label->text << "' at (" << label->points[0][0] << ", " << label->points[0][1]
            << ") covers '" << other.text << "' at (" << other.points[0][0] << ", "
            << other.points[0][1] << "), sections " << c.sections.front() << "...";
      }
    }
  }
}

TEST(TexturePictures, AFileWithoutThePartOrWithABadLineIsRefused) {
  FixtureFolder folder;
  const kernel::Mat3 g = kernel::bunge_matrix({10.0, 20.0, 30.0});
  // All the weight is on the untwinned row, so asking for the twins alone leaves nothing to draw.
  folder.write("ORIENTATIONS.TXT",
               {twinplot_test::orientations_text({{1, 0, 1.0, g}, {1, 1, 0.0, g}})});
  const Ran ran = run(folder, {"odf", "--twins", "-o", (folder / "t.png").string()});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("no orientation with weight in the twins"), std::string::npos) << ran.err;
  // A refused run must not leave a picture behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "t.png"));

  // A line that is not a row is named with its line, by each of the three.
  folder.write("ORIENTATIONS.TXT",
               {twinplot_test::orientations_text({{1, 0, 1.0, g}}), "1 1 2 0.3 0.2 x 3 4"});
  // The bad row is the last one, so the line count is its number, however many heading lines the
  // fixture writes.
  const std::size_t badLine = lines_of(folder.read("ORIENTATIONS.TXT")).size();
  for (const char* picture : {"odf", "components", "ipf"}) {
    const Ran bad = run(folder, {picture, "-o", (folder / "b.png").string()});
    EXPECT_EQ(bad.status, 2) << picture;
    EXPECT_NE(bad.err.find("ORIENTATIONS.TXT:" + std::to_string(badLine) + ": "), std::string::npos)
        << picture << ": " << bad.err;
  }
}

}  // namespace
