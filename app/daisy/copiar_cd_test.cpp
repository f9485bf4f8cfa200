/*
 * Tests the CD copy against a mount table written into the test folder, whose volumes are
 * subfolders holding small fake books. Environment variables point the cue log, the audio device,
 * the mount table and an empty sysfs at that folder. The copy runs with scripted dialogs, a
 * joining waiter and no progress display. The tests check which book is copied, that the origin
 * field may name a file, the cases that only give the negative cue, and the refusal to copy a CD
 * into itself.
 */
#include "app/daisy/copiar_cd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/background_wait.h"
#include "app/core/orbaline_error.h"
#include "app/dialogs/scripted_dialogs.h"
#include "app/files/file_progress.h"
#include "app/files/test_folder.h"
#include "audio/cue_service.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A small book at the root of a volume: the names the copy looks at.
void WriteBook(const fs::path& root, const std::string& ncc = "ncc.html") {
  fs::create_directories(root);
  std::ofstream(root / ncc) << "<html>ncc</html>";
  std::ofstream(root / "cap01.smil") << "<smil/>";
  std::ofstream(root / "cap01.mp3") << "sound";
}

class CopiarCdTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ORBALINE_CUE_LOG", (folder_ / "cues.log").c_str(), 1);
    setenv("ORBALINE_ALSA_DEVICE", "null", 1);
    setenv("ORBALINE_MOUNTINFO", (folder_ / "mountinfo").c_str(), 1);
    setenv("ORBALINE_SYSFS", (folder_ / "sys").c_str(), 1);  // empty: ext4 is a fixed disk
    fs::create_directories(folder_ / "origen");
  }
  void TearDown() override {
    for (const char* name : {"ORBALINE_CUE_LOG", "ORBALINE_ALSA_DEVICE", "ORBALINE_MOUNTINFO", "ORBALINE_SYSFS"})
      unsetenv(name);
  }

  // The mount table: the root file system, then `lines` ("<type> <folder>").
  void Mounts(const std::vector<std::pair<std::string, std::string>>& volumes) {
    std::ofstream out(folder_ / "mountinfo");
    // The root file system comes first and is an ext4 fixed disk, so it never qualifies.
    out << "22 1 254:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n";
    int id = 40;
    for (const auto& [type, folder] : volumes) {
      // Each mount line points at a subfolder of the test folder with its file system type; only
      // iso9660 gets a device name.
      out << id << " 22 0:" << id << " / " << (folder_ / folder) << " ro - " << type << " "
          << (type == "iso9660" ? "/dev/sr0" : "none") << " ro\n";
      ++id;
    }
  }

  CopiaCd Run(const std::string& origen) {
    // No volumes function is passed, so the copy reads the mount table through
    // platform::MountedVolumes.
    return CopiarCDDaisyEnOrigen({cues_, operaciones_, {}}, origen);
  }

  std::vector<std::string> Cues() const {
    std::ifstream in(folder_ / "cues.log");
    std::vector<std::string> kinds;
    for (std::string line; std::getline(in, line);) kinds.push_back(line.substr(0, line.find(' ')));
    return kinds;
  }

  std::vector<std::string> OriginNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "origen")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TestFolder folder_;
  audio::CueService cues_{audio::CueSettings{}};
  ScriptedDialogs dialogs_{{}};
  JoiningWaiter waiter_;
  NoProgress progress_;
  FileOperationServices operaciones_{dialogs_, waiter_, progress_};
};

TEST_F(CopiarCdTest, TheBookOfTheLastVolumeThatHoldsOneIsCopied) {
  WriteBook(folder_ / "cd1");
  // cd1 and red both qualify; red comes later, so only its files, leeme.txt included, reach the
  // origin, and ram has no ncc.html.
  WriteBook(folder_ / "red", "NCC.HTML");  // names without regard to case
  fs::create_directories(folder_ / "ram");
  std::ofstream(folder_ / "ram/suelto.mp3") << "no book here";
  std::ofstream(folder_ / "red/leeme.txt") << "copied too";
  Mounts({{"iso9660", "cd1"}, {"nfs4", "red"}, {"tmpfs", "ram"}});

  EXPECT_EQ(Run(folder_ / "origen"), CopiaCd::kCopiado);
  // Names sort by byte value, so the upper-case NCC.HTML comes first.
  EXPECT_EQ(OriginNames(), (std::vector<std::string>{"NCC.HTML", "cap01.mp3", "cap01.smil", "leeme.txt"}));
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(CopiarCdTest, AnOriginFieldNamingAFileCopiesIntoItsFolder) {
  WriteBook(folder_ / "cd");
  Mounts({{"iso9660", "cd"}});
  std::ofstream(folder_ / "origen/libro.txt") << "text";
  EXPECT_EQ(Run(folder_ / "origen/libro.txt"), CopiaCd::kCopiado);
  EXPECT_TRUE(fs::exists(folder_ / "origen/cap01.smil"));
}

TEST_F(CopiarCdTest, NothingToCopyGivesTheNegativeCue) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> mounts;
    std::string origen;  // relative to the test folder; "" is the empty field
  };
  // A book on a fixed disk and one on the CD, for the cases that need one.
  WriteBook(folder_ / "disco");
  WriteBook(folder_ / "cd");
  fs::create_directories(folder_ / "sin_smil");
  std::ofstream(folder_ / "sin_smil/ncc.html") << "ncc";
  // Fixed disks are filtered out; sin_smil has ncc.html but no *.smil, and the origen tmpfs holds
  // no book; the empty and missing origins stop before any volume is looked at.
  const Case cases[] = {
      {"only fixed disks", {{"ext4", "disco"}}, "origen"},
      {"no volume holds a book", {{"iso9660", "sin_smil"}, {"tmpfs", "origen"}}, "origen"},
      {"empty origin field", {{"iso9660", "cd"}}, ""},
      {"origin folder missing", {{"iso9660", "cd"}}, "no_existe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder_ / "cues.log");
    Mounts(c.mounts);
    EXPECT_EQ(Run(c.origen.empty() ? "" : folder_ / c.origen), CopiaCd::kNegativo);
    EXPECT_EQ(Cues(), std::vector<std::string>{"negative"});
    EXPECT_TRUE(OriginNames().empty());
    // A missing origin folder must not be created by the copy.
    EXPECT_FALSE(fs::exists(folder_ / "no_existe"));
  }
}

TEST_F(CopiarCdTest, TheCdItselfAsOriginIsRefused) {
  WriteBook(folder_ / "cd");
  Mounts({{"iso9660", "cd"}});
  // The origin is the CD's own root, which holds cap01.mp3 and cap01.smil, so the copy throws
  // before any cue or file operation.
  try {
    Run(folder_ / "cd");
    FAIL() << "no error";
  } catch (const OrbalineError& error) {
    EXPECT_STREQ(error.what(), "No puedo copiar archivos en Origen actual");
  }
  EXPECT_TRUE(Cues().empty());
}

}  // namespace
}  // namespace app
