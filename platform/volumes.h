// Mounted volumes play the part of drives: the volume holding a path is its
// drive, and the drive types keep the numbers programs already store and
// compare against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum DriveType : int {
  kDriveUnknown = 0,
  kDriveNoRoot = 1,  // no volume holds the path (or it is not absolute)
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdRom = 5,
  kDriveRamDisk = 6,
};

struct MountEntry {
  std::string device;       // "major:minor"
  std::string mount_point;  // unescaped
  std::string fs_type;
  std::string source;
  bool read_only = false;
};

struct Volume {
  MountEntry mount;
  DriveType type = kDriveUnknown;
};

// Parses the kernel's mountinfo format, one entry per well-formed line, in
// table order.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// Virtual file systems of the kernel (proc, sysfs, cgroup ...): no volume a
// reader keeps books on.
bool IsPseudoFileSystem(std::string_view fs_type);

// The drive type of a mount. Block devices are looked up in the sysfs tree
// rooted at `sysfs_root` (removable flag, USB bus, optical drive).
DriveType ClassifyMount(const MountEntry& entry, const std::string& sysfs_root);

// The mount table and sysfs tree in use: /proc/self/mountinfo and /sys, or
// the files named by ORBALINE_MOUNTINFO and ORBALINE_SYSFS.
std::string MountInfoPath();
std::string SysfsRoot();

// The mounted volumes other than pseudo file systems, in mount-table order.
std::vector<Volume> MountedVolumes();

// The volume holding `path` (longest mount point that contains it; pseudo
// file systems included); false when there is none or the path is not
// absolute.
bool VolumeOf(const std::string& path, Volume& out);

// The drive type of the volume holding `path`; kDriveNoRoot when none does.
DriveType DriveTypeOf(const std::string& path);

}  // namespace platform
