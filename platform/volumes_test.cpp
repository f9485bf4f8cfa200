/*
 * Checks parsing, classification and path lookup against a made-up mount table and a sysfs tree
 * built in a temporary folder. The fixture writes both and points ORBALINE_MOUNTINFO and
 * ORBALINE_SYSFS at them, so every call inside a TEST_F reads these files and not the machine's
 * own. UseMountTable swaps the table in the middle of a test. MountInfoTest needs no files, and
 * VolumesRealTest reads the running system's table.
 */
#include "platform/volumes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Twelve well-formed lines and one garbage line. The device numbers match the links MakeSysfs
// makes, except 254:2 (root), 7:0 (loop) and the virtual devices, which have no link and fall
// through to the mount-point or "fixed" rules.
constexpr char kMountInfo[] =
    "22 1 254:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
    "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "24 22 0:30 / /tmp rw,nosuid shared:5 master:2 - tmpfs tmpfs rw,size=4g\n"
    "30 22 8:17 / /media/ana/LIBROS\\040USB rw,nosuid - vfat /dev/sdb1 rw\n"
    "31 22 8:33 / /mnt/disco rw - ext4 /dev/sdc1 rw\n"
    "32 22 11:0 / /media/ana/AUDIOLIBRO ro,nosuid - iso9660 /dev/sr0 ro\n"
    "33 22 0:50 / /mnt/biblioteca rw - nfs4 nas.local:/export/libros rw\n"
    "34 22 8:1 / /srv/datos rw - ext4 /dev/sda1 rw\n"
    "35 22 8:49 / /mnt/tarjeta rw - ext4 /dev/sdd1 rw\n"
    "36 22 0:60 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "37 22 7:0 / /media/ana/Viejo rw - ext2 /dev/loop0 rw\n"
    "this line is not a mount\n"
    "38 22 0:61 / /srv/datos/libros rw - cifs //servidor/daisy rw\n";

// A sysfs tree of the test's own: the block device links and removable flags.
void MakeSysfs(const fs::path& root) {
  // Each link is relative, as in a real sysfs tree, and only its text is parsed: sdb and sdc sit
  // under USB buses, sda under ATA, sdd under an MMC host, and sr0 is the optical disk.
  const std::pair<const char*, const char*> links[] = {
      {"8:17", "../../devices/pci0000:00/0000:00:14.0/usb1/1-1/host6/target6:0:0/6:0:0:0/block/sdb/sdb1"},
      {"8:33", "../../devices/pci0000:00/0000:00:14.0/usb2/2-1/host7/target7:0:0/7:0:0:0/block/sdc/sdc1"},
      {"8:1", "../../devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda1"},
      {"8:49", "../../devices/platform/mmc0/block/sdd/sdd1"},
      {"11:0", "../../devices/pci0000:00/ata2/host1/target1:0:0/1:0:0:0/block/sr0"},
  };
  fs::create_directories(root / "dev/block");
  for (const auto& [device, target] : links) fs::create_symlink(target, root / "dev/block" / device);
  // sr0 gets no removable file, since its "sr" name decides before the flag is read. sdc's "0"
  // shows that USB alone is enough.
  const std::pair<const char*, const char*> removable[] = {{"sda", "0"}, {"sdb", "1"}, {"sdc", "0"}, {"sdd", "1"}};
  for (const auto& [disk, flag] : removable) {
    fs::create_directories(root / "block" / disk);
    std::ofstream(root / "block" / disk / "removable") << flag << "\n";
  }
}

class VolumesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders. remove_all clears what a crashed run left behind.
    dir_ = fs::temp_directory_path() / ("volumes_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    // Must come before UseMountTable: create_directories also makes dir_, which the mountinfo file
    // is written into.
    MakeSysfs(dir_ / "sys");
    UseMountTable(kMountInfo);
    setenv("ORBALINE_SYSFS", (dir_ / "sys").c_str(), 1);
  }
  void TearDown() override {
    // Unsetting keeps later tests that are not fixtures from reading files that are about to be
    // deleted.
    unsetenv("ORBALINE_MOUNTINFO");
    unsetenv("ORBALINE_SYSFS");
    fs::remove_all(dir_);
  }
  void UseMountTable(const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, before any lookup
    // reads the file.
    std::ofstream(dir_ / "mountinfo") << text;
    setenv("ORBALINE_MOUNTINFO", (dir_ / "mountinfo").c_str(), 1);
  }

  fs::path dir_;
};

TEST(MountInfoTest, ParsesFieldsAroundTheOptionalOnes) {
  const std::vector<MountEntry> entries = ParseMountInfo(kMountInfo);
  // Twelve entries out of thirteen lines: the garbage line is dropped.
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(entries[0].mount_point, "/");
  EXPECT_EQ(entries[0].device, "254:2");
  EXPECT_EQ(entries[2].fs_type, "tmpfs");
  // The "\\040" in the source text reaches the parser as "\040" and comes out as a blank.
  EXPECT_EQ(entries[3].mount_point, "/media/ana/LIBROS USB");
  EXPECT_EQ(entries[3].source, "/dev/sdb1");
  EXPECT_TRUE(entries[5].read_only);
  EXPECT_FALSE(entries[4].read_only);
  EXPECT_EQ(entries[6].source, "nas.local:/export/libros");
  // The dash is present but is the last field, so the line is dropped.
  EXPECT_TRUE(ParseMountInfo("1 2 3:4 / /x rw -\n").empty());
}

// The expected list follows table order minus /proc, which MountedVolumes leaves out as a pseudo
// file system.
TEST_F(VolumesTest, ListsRealVolumesWithTheirTypes) {
  const std::pair<const char*, DriveType> expected[] = {
      {"/", kDriveFixed},
      {"/tmp", kDriveRamDisk},
      {"/media/ana/LIBROS USB", kDriveRemovable},  // USB and removable flag
      {"/mnt/disco", kDriveRemovable},             // USB disk without the flag
      {"/media/ana/AUDIOLIBRO", kDriveCdRom},
      {"/mnt/biblioteca", kDriveRemote},
      {"/srv/datos", kDriveFixed},
      {"/mnt/tarjeta", kDriveRemovable},  // card reader: removable flag only
      {"/run/user/1000/gvfs", kDriveRemote},
      {"/media/ana/Viejo", kDriveRemovable},  // unknown to sysfs, mounted as media
      {"/srv/datos/libros", kDriveRemote},
  };
  const std::vector<Volume> volumes = MountedVolumes();
  ASSERT_EQ(volumes.size(), std::size(expected));  // /proc left out
  for (size_t i = 0; i < volumes.size(); ++i) {
    EXPECT_EQ(volumes[i].mount.mount_point, expected[i].first);
    EXPECT_EQ(volumes[i].type, expected[i].second) << expected[i].first;
  }
}

TEST_F(VolumesTest, PathsBelongToTheLongestMountPoint) {
  // The lookups resolve ".." segments before matching, so "/tmp/x/../../mnt/tarjeta/y" lands on
  // /mnt/tarjeta, not /tmp. "/proc/1" shows VolumeOf keeps pseudo file systems that MountedVolumes
  // drops.
  const std::pair<const char*, DriveType> cases[] = {
      {"/home/ana/libros", kDriveFixed},
      {"/media/ana/LIBROS USB/quijote.txt", kDriveRemovable},
      {"/media/ana/LIBROS USB2/x", kDriveFixed},  // a longer name is another folder
      {"/media/ana/AUDIOLIBRO", kDriveCdRom},
      {"/media/ana/AUDIOLIBRO/", kDriveCdRom},
      {"/srv/datos/libros/a/../b", kDriveRemote},
      {"/srv/datos/otros", kDriveFixed},
      {"/tmp/x/../../mnt/tarjeta/y", kDriveRemovable},
      {"/proc/1", kDriveUnknown},
      {"libros/quijote.txt", kDriveNoRoot},
      {"", kDriveNoRoot},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(DriveTypeOf(path), type) << path;
}

TEST_F(VolumesTest, NoVolumeMeansNoRoot) {
  // A table without "/" leaves paths outside its one mount with no volume at all.
  UseMountTable("30 22 8:17 / /media/ana/USB rw - vfat /dev/sdb1 rw\n");
  EXPECT_EQ(DriveTypeOf("/home/ana"), kDriveNoRoot);
  EXPECT_EQ(DriveTypeOf("/media/ana/USB/a"), kDriveRemovable);
  UseMountTable("");
  EXPECT_TRUE(MountedVolumes().empty());
  EXPECT_EQ(DriveTypeOf("/"), kDriveNoRoot);
}

// A plain TEST, so ORBALINE_SYSFS is not set here and the real /sys is used. The mount table
// override is cleared and put back afterwards, so that the real /proc/self/mountinfo is read.
TEST(VolumesRealTest, ThisMachineHasARootVolume) {
  const char* forced = std::getenv("ORBALINE_MOUNTINFO");
  const std::string saved = forced ? forced : "";
  unsetenv("ORBALINE_MOUNTINFO");
  Volume root;
  EXPECT_TRUE(VolumeOf("/", root));
  EXPECT_EQ(root.mount.mount_point, "/");
  EXPECT_NE(DriveTypeOf("/"), kDriveNoRoot);
  if (forced) setenv("ORBALINE_MOUNTINFO", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform
