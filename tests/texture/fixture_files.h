// Small result files for the tests, written in the programs' exact record formats, in a
// fresh folder of their own that is removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace twinplot_test {

class FixtureFolder {
 public:
  FixtureFolder();
  ~FixtureFolder();
  FixtureFolder(const FixtureFolder&) = delete;
  FixtureFolder& operator=(const FixtureFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Each line is written followed by a line end.
  void write(const std::string& name, const std::vector<std::string>& lines) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// (F8.4,2X,F8.4): a pole-figure record.
std::string pole_record(double x, double y);
// (F8.4,2X,F8.4,2X,F8.4): an Euler-angle record (Phi, phi1, phi2) or a strain-surface record.
std::string triple_record(double a, double b, double c);
// (F16.9,2X,F16.9,2X,F16.9,2X,F16.9): a strain-file row.
std::string strain_record(double angle, double e1, double e2, double e3);

// The pole-figure files of one family for the given grain records, the same records in the
// matrix file and every twin file unless twinRecords is given.
void write_pole_files(const FixtureFolder& folder, int family,
                      const std::vector<std::string>& matrixRecords,
                      const std::vector<std::string>& twinRecords);

}  // namespace twinplot_test
