// A small file system of its own for a test (a tmpfs of a given size mounted on a fresh
// folder), so that a run can fill its disk. Mounting needs root (CI runs as root); where it
// cannot be mounted, why() says so and the test skips itself.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/program_runner.h"

namespace test_support {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) ==
        0) {
      mounted_ = true;
    } else {
      why_ = std::string("a tmpfs cannot be mounted here (") + std::strerror(errno) +
             "): the full disk is not tried";
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const fs::path& path() const { return folder_.path(); }
  fs::path operator/(const std::string& name) const { return folder_.path() / name; }

 private:
  TempDir folder_;  // unmounted before it is removed
  bool mounted_ = false;
  std::string why_;
};

}  // namespace test_support
