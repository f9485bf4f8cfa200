// A test's own folder and, on demand, a fake mount table naming folders in
// it as volumes (ORBALINE_MOUNTINFO / ORBALINE_SYSFS), so sticks and CDs
// appear without root (tests only).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace app {

class PlacesFolder {
 public:
  PlacesFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(testing::TempDir()) /
            (std::string("places_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~PlacesFolder() {
    unsetenv("ORBALINE_MOUNTINFO");
    unsetenv("ORBALINE_SYSFS");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PlacesFolder(const PlacesFolder&) = delete;
  PlacesFolder& operator=(const PlacesFolder&) = delete;

  std::string Path(const std::string& name = "") const { return name.empty() ? root_.string() : (root_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return Path(name);
  }
  std::string Folder(const std::string& name) const {
    std::filesystem::create_directories(root_ / name);
    return Path(name);
  }

  // The mount table: "/" as a fixed disk plus `extra` lines. Helpers below
  // make the lines of a USB stick and of a CD mounted at folders of ours.
  void Mounts(const std::string& extra) {
    const std::string table = "20 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n" + extra;
    std::ofstream(root_ / "mountinfo") << table;
    std::filesystem::create_directories(root_ / "sys/dev/block");
    std::error_code ec;
    std::filesystem::create_symlink("../../devices/pci0000:00/usb1/1-1/block/sdb/sdb1", root_ / "sys/dev/block/8:17", ec);
    setenv("ORBALINE_MOUNTINFO", (root_ / "mountinfo").c_str(), 1);
    setenv("ORBALINE_SYSFS", (root_ / "sys").c_str(), 1);
  }
  // Mount points are written as the kernel writes them: blanks as "\040".
  static std::string Escaped(const std::string& path) {
    std::string out;
    for (char c : path) out += c == ' ' ? std::string("\\040") : std::string(1, c);
    return out;
  }
  std::string StickLine(const std::string& folder) const {
    return "30 20 8:17 / " + Escaped(Path(folder)) + " rw - vfat /dev/sdb1 rw\n";
  }
  std::string CdLine(const std::string& folder) const {
    return "31 20 11:0 / " + Escaped(Path(folder)) + " ro - iso9660 /dev/sr0 ro\n";
  }

 private:
  std::filesystem::path root_;
};

}  // namespace app
