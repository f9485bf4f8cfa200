/*
 * Works out which mounted volume holds a path and what kind of drive it is, from the kernel mount
 * table and the sysfs tree. ParseMountInfo turns mountinfo text into MountEntry records.
 * ClassifyMount types an entry by file system name first, then by the sysfs link of its block
 * device, then by where it is mounted. MountedVolumes and VolumeOf reread the table and look up
 * the sysfs root through MountInfoPath and SysfsRoot on every call, so a changed environment
 * variable takes effect on the next call.
 */
#include "platform/volumes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/paths.h"

namespace platform {
namespace {

// Splits on any run of whitespace, so the optional fields of a mountinfo line, which vary in
// number, come out as separate entries. Escaped blanks stay inside their field until Unescape
// runs.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream in{std::string(line)};
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape needs exactly three octal digits after the backslash. A lone backslash, or one
    // followed by fewer digits or by non-octal characters, is copied as it is.
    if (s[i] == '\\' && i + 3 < s.size() &&
        std::all_of(s.begin() + i + 1, s.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
      // The three digits are read as base 8, e.g. "\040" gives 4*8+0 = 32, the blank the tests
      // expect in "LIBROS USB".
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      // Together with the loop's ++i, this skips the backslash and all three digits.
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool StartsWithAny(std::string_view s, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return s.starts_with(p); });
}

// The name must match an entry exactly, so a FUSE file system counts as network only under one of
// the listed "fuse.*" names.
bool IsNetworkFileSystem(std::string_view fs) {
  static constexpr std::string_view kNetwork[] = {
      "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs", "ncpfs", "davfs",
      "fuse.sshfs", "fuse.gvfsd-fuse", "fuse.rclone", "fuse.davfs2", "fuse.glusterfs", "fuse.s3fs"};
  return std::find(std::begin(kNetwork), std::end(kNetwork), fs) != std::end(kNetwork);
}

// Gives an empty string when the file is missing. getline drops the newline, so a sysfs flag
// written as "1\n" compares equal to "1".
std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The disk of a block device and whether it hangs on a USB bus, from the
// sysfs link /dev/block/<maj:min> -> .../usb1/.../block/<disk>/<partition>.
struct BlockDevice {
  std::string disk;
  bool on_usb = false;
};

// out may already have on_usb set when this returns false, so callers use it only after a true
// result.
bool FindBlockDevice(const std::string& sysfs_root, const std::string& device, BlockDevice& out) {
  std::string link = JoinPath(sysfs_root, "dev/block/" + device);
  std::vector<char> buf(4096);
  // One byte is held back, and n is the exact length; readlink writes no terminator.
  const ssize_t n = readlink(link.c_str(), buf.data(), buf.size() - 1);
  // A missing link, as for loop or mapper devices without a sysfs node, ends the lookup.
  if (n <= 0) return false;
  std::istringstream parts{std::string(buf.data(), static_cast<size_t>(n))};
  bool after_block = false;
  for (std::string part; std::getline(parts, part, '/');) {
    // Every component before the disk name is checked, e.g. ".../usb1/1-1/.../block/sdb/sdb1" sets
    // on_usb and gives disk "sdb".
    if (part.starts_with("usb")) out.on_usb = true;
    if (after_block) {
      out.disk = part;
      return true;
    }
    // Only the component right after "block" is taken, so a partition below it, like "sdb1", is
    // never read.
    after_block = part == "block";
  }
  // A link with no component after "block" gives no disk.
  return false;
}

bool UnderMediaFolder(const std::string& mount_point) {
  return StartsWithAny(mount_point, {"/media/", "/run/media/"});
}

}  // namespace

// Lines that fail the shape check are dropped silently, so a garbled line costs only its own
// entry.
std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = SplitFields(line);
    const auto dash = std::find(f.begin(), f.end(), "-");
    // The "-" must come at field 6 or later, after the six fixed fields, and be followed by at
    // least a type and a source, e.g. "1 2 3:4 / /x rw -" is dropped because nothing follows the
    // dash.
    if (f.size() < 6 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3) continue;
    MountEntry e;
    e.device = f[2];
    e.mount_point = Unescape(f[4]);
    // Only the per-mount options in field 5 are read. The super-block options after the source are
    // not.
    e.read_only = f[5] == "ro" || f[5].starts_with("ro,");
    // Type and source are counted from the dash, because the optional fields before it vary in
    // number: one on most lines, two on the /tmp line of the tests.
    e.fs_type = *(dash + 1);
    e.source = Unescape(*(dash + 2));
    entries.push_back(std::move(e));
  }
  return entries;
}

bool IsPseudoFileSystem(std::string_view fs) {
  static constexpr std::string_view kPseudo[] = {
      "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "mqueue", "debugfs", "tracefs",
      "securityfs", "pstore", "bpf", "configfs", "fusectl", "hugetlbfs", "autofs", "binfmt_misc",
      "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "nfsd", "fuse.portal"};
  return std::find(std::begin(kPseudo), std::end(kPseudo), fs) != std::end(kPseudo);
}

// Order matters: file system names decide first, so an iso9660 volume is a CD-ROM before sysfs is
// asked. Pseudo file systems stop before the sysfs lookup, and mount location is the last hint
// before "fixed".
DriveType ClassifyMount(const MountEntry& e, const std::string& sysfs_root) {
  if (e.fs_type == "iso9660" || e.fs_type == "udf" || e.source.starts_with("/dev/sr")) return kDriveCdRom;
  if (IsNetworkFileSystem(e.fs_type)) return kDriveRemote;
  if (e.fs_type == "tmpfs" || e.fs_type == "ramfs") return kDriveRamDisk;
  if (IsPseudoFileSystem(e.fs_type)) return kDriveUnknown;
  BlockDevice block;
  if (FindBlockDevice(sysfs_root, e.device, block)) {
    // Optical drives show up as "sr" disks even when their file system is not iso9660 or udf.
    if (block.disk.starts_with("sr")) return kDriveCdRom;
    // A USB path counts without the flag, e.g. a USB disk whose removable file reads "0". A card
    // reader outside USB counts through the flag alone.
    if (block.on_usb || ReadFirstLine(JoinPath(sysfs_root, "block/" + block.disk + "/removable")) == "1")
      return kDriveRemovable;
  }
  // Devices sysfs does not know, such as loop devices mounted under /media, are still taken as
  // removable.
  if (UnderMediaFolder(e.mount_point)) return kDriveRemovable;
  return kDriveFixed;
}

std::string MountInfoPath() {
  const char* forced = std::getenv("ORBALINE_MOUNTINFO");
  // An empty variable counts as unset.
  return forced && *forced ? forced : "/proc/self/mountinfo";
}

std::string SysfsRoot() {
  const char* forced = std::getenv("ORBALINE_SYSFS");
  return forced && *forced ? forced : "/sys";
}

namespace {

std::vector<MountEntry> ReadMountTable() {
  std::ifstream in(MountInfoPath());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMountInfo(text.str());
}

bool Contains(const std::string& mount_point, const std::string& path) {
  // The root contains every absolute path. Without this case the boundary test below would demand
  // a second slash.
  if (mount_point == "/") return true;
  // The character after the prefix must end the path or be a slash, so "/media/a/USB2/x" does not
  // belong to "/media/a/USB".
  return path.starts_with(mount_point) &&
         (path.size() == mount_point.size() || path[mount_point.size()] == '/');
}

}  // namespace

std::vector<Volume> MountedVolumes() {
  const std::string sysfs = SysfsRoot();
  std::vector<Volume> volumes;
  // The temporary table lives until the loop ends, so its entries can be moved out.
  for (MountEntry& e : ReadMountTable()) {
    if (IsPseudoFileSystem(e.fs_type)) continue;
    Volume v{std::move(e), kDriveUnknown};
    v.type = ClassifyMount(v.mount, sysfs);
    volumes.push_back(std::move(v));
  }
  return volumes;
}

bool VolumeOf(const std::string& path, Volume& out) {
  // Relative and empty paths are refused before MakeAbsolute is called.
  if (path.empty() || path[0] != '/') return false;
  const std::string absolute = MakeAbsolute(path);
  const MountEntry* best = nullptr;
  // The table is held in a local so that best can point into it. The entry is copied to out before
  // the table goes away.
  std::vector<MountEntry> table = ReadMountTable();
  for (const MountEntry& e : table) {
    // A later mount on the same point hides the earlier one.
    if (Contains(e.mount_point, absolute) && (!best || e.mount_point.size() >= best->mount_point.size()))
      best = &e;
  }
  if (!best) return false;
  out.mount = *best;
  out.type = ClassifyMount(out.mount, SysfsRoot());
  return true;
}

// Maps "no volume" and "not absolute" alike to kDriveNoRoot. A pseudo file system that holds the
// path gives kDriveUnknown.
DriveType DriveTypeOf(const std::string& path) {
  Volume v;
  return VolumeOf(path, v) ? v.type : kDriveNoRoot;
}

}  // namespace platform
