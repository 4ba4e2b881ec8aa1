// Small result files for the tests. snprintf's %8.4f is the F8.4 field for every value these
// tests write (finite, below 1000, and no negative value that rounds to zero); non-finite
// fields are written as literal text in the tests themselves.
#include "fixture_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace twinplot_test {

FixtureFolder::FixtureFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "twinplot-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
  path_ = pattern;
}

FixtureFolder::~FixtureFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void FixtureFolder::write(const std::string& name, const std::vector<std::string>& lines) const {
  std::ofstream out(path_ / name, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  if (!out) ADD_FAILURE() << "cannot write " << name;
}

std::string FixtureFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string pole_record(double x, double y) {
  char line[64];
  std::snprintf(line, sizeof line, "%8.4f  %8.4f", x, y);
  return line;
}

std::string triple_record(double a, double b, double c) {
  char line[64];
  std::snprintf(line, sizeof line, "%8.4f  %8.4f  %8.4f", a, b, c);
  return line;
}

std::string strain_record(double angle, double e1, double e2, double e3) {
  char line[128];
  std::snprintf(line, sizeof line, "%16.9f  %16.9f  %16.9f  %16.9f", angle, e1, e2, e3);
  return line;
}

void write_pole_files(const FixtureFolder& folder, int family,
                      const std::vector<std::string>& matrixRecords,
                      const std::vector<std::string>& twinRecords) {
  const std::string prefix = std::to_string(family);
  folder.write(prefix + "-MATRIX.TXT", matrixRecords);
  for (int rank = 1; rank <= 12; ++rank) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-TWIN-%02d.TXT", prefix.c_str(), rank);
    folder.write(name, twinRecords);
  }
}

}  // namespace twinplot_test
